/*
 * Walks every interactive top-level Slate window and writes each widget as a JSON node for the web
 * page. DescribeOpenWindows builds one FWindowText per window: first a header, then DescribeNode
 * fills Nodes depth first, so the window itself is node 0 and each node lists its visible
 * children's ids. A node's fields come from its class kind (found once per class by ClassKindOf),
 * from AddKindProperties, and from the slot its parent gives it. The text is left for
 * WebStateTracker to join and diff, while the remaining functions find widgets by id or describe
 * one for messages.
 */
#include "WebWidgetTree.h"

#include "Framework/Application/SlateApplication.h"
#include "WebJsonText.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/EditableTextInspection.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SMenuAnchor.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SSeparator.h"
#include "Widgets/Layout/SSplitter.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/SListPanel.h"
#include "Widgets/Views/STableViewBase.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <memory>
#include <unicode/regex.h>

namespace WebWidgetTree
{
	namespace
	{
		/** Main thread only, as every function here. */
		uint64 MaxServedId = 0;

		const char* HAlignName(EHorizontalAlignment Alignment)
		{
			switch (Alignment)
			{
				case HAlign_Left:
					return "left";
				case HAlign_Center:
					return "center";
				case HAlign_Right:
					return "right";
				default:
					// HAlign_Fill and any other value are named "fill".
					return "fill";
			}
		}

		const char* VAlignName(EVerticalAlignment Alignment)
		{
			switch (Alignment)
			{
				case VAlign_Top:
					return "top";
				case VAlign_Center:
					return "center";
				case VAlign_Bottom:
					return "bottom";
				default:
					return "fill";
			}
		}

		std::string MarginJson(const FMargin& Margin)
		{
			// Sides go in Left, Top, Right, Bottom order, so a margin of 1, 2, 3, 4 gives
			// [1,2,3,4]. Each float widens to double before printing, so 0.1f prints as
			// 0.10000000149011612.
			std::string Text = "[";
			for (const float Side : { Margin.Left, Margin.Top, Margin.Right, Margin.Bottom })
			{
				if (Text.size() > 1)
				{
					Text += ',';
				}
				WebJsonText::AppendNumber(Text, Side);
			}
			return Text + "]";
		}

		bool IsZeroMargin(const FMargin& Margin)
		{
			// Exact comparison: padding is left out only when every side is exactly zero.
			return Margin.Left == 0.f && Margin.Top == 0.f && Margin.Right == 0.f && Margin.Bottom == 0.f;
		}

		void AddOptionalSize(FWebJsonObject& Props, const char* Name, const FOptionalSize& Size)
		{
			// An unset size is left out rather than written as zero.
			if (Size.IsSet())
			{
				Props.Number(Name, Size.Get());
			}
		}

		/** Which of the classes the page draws differently a widget is: the first of them it derives from. */
		enum class EClassKind : uint8
		{
			Window,
			Text,
			SearchBox,
			TextBox,
			CheckBox,
			ComboButton,
			MenuAnchor,
			Button,
			Row,
			List,
			Separator,
			Box,
			BoxPanel,
			Splitter,
			Border,
			Other,
		};

		// The first cast that succeeds wins, so each class must be checked before any class it
		// derives from. Moving a base class up would give its subclasses the base's kind.
		EClassKind FindClassKind(SWidget& Widget)
		{
			if (dynamic_cast<SWindow*>(&Widget))
			{
				return EClassKind::Window;
			}
			if (dynamic_cast<STextBlock*>(&Widget))
			{
				return EClassKind::Text;
			}
			if (dynamic_cast<SSearchBox*>(&Widget))
			{
				return EClassKind::SearchBox;
			}
			if (dynamic_cast<SEditableTextBox*>(&Widget))
			{
				return EClassKind::TextBox;
			}
			if (dynamic_cast<SCheckBox*>(&Widget))
			{
				return EClassKind::CheckBox;
			}
			if (dynamic_cast<SComboButton*>(&Widget))
			{
				return EClassKind::ComboButton;
			}
			if (dynamic_cast<SMenuAnchor*>(&Widget))
			{
				return EClassKind::MenuAnchor;
			}
			if (dynamic_cast<SButton*>(&Widget))
			{
				return EClassKind::Button;
			}
			if (dynamic_cast<ITableRow*>(&Widget))
			{
				return EClassKind::Row;
			}
			if (dynamic_cast<STableViewBase*>(&Widget))
			{
				return EClassKind::List;
			}
			if (dynamic_cast<SSeparator*>(&Widget))
			{
				return EClassKind::Separator;
			}
			if (dynamic_cast<SBox*>(&Widget))
			{
				return EClassKind::Box;
			}
			if (dynamic_cast<SBoxPanel*>(&Widget))
			{
				return EClassKind::BoxPanel;
			}
			if (dynamic_cast<SSplitter*>(&Widget))
			{
				return EClassKind::Splitter;
			}
			if (dynamic_cast<SBorder*>(&Widget))
			{
				return EClassKind::Border;
			}
			return EClassKind::Other;
		}

		/** A class's kind is looked up once: the casts that find it are most of describing a widget otherwise. */
		EClassKind ClassKindOf(SWidget& Widget)
		{
			// typeid of a polymorphic reference names the widget's most derived class, so all
			// widgets of one class share one entry. The map is never cleared and must be used from
			// the main thread alone.
			static std::unordered_map<std::type_index, EClassKind> KindsByClass;
			const std::type_index Class(typeid(Widget));
			const auto Found = KindsByClass.find(Class);
			if (Found != KindsByClass.end())
			{
				return Found->second;
			}
			// A class seen for the first time goes through FindClassKind's casts once and is then
			// remembered.
			return KindsByClass.emplace(Class, FindClassKind(Widget)).first->second;
		}

		/** The few kinds the front end draws differently; the most derived class decides, and for a few what the widget is set up as. */
		const char* KindOf(SWidget& Widget, EClassKind ClassKind)
		{
			switch (ClassKind)
			{
				case EClassKind::Window:
					return "window";
				case EClassKind::Text:
					return "text";
				case EClassKind::SearchBox:
					return "searchbox";
				case EClassKind::TextBox:
					return "textbox";
				case EClassKind::CheckBox:
					return "checkbox";
				case EClassKind::ComboButton:
					// Both combo kinds share one class kind, so this type-name check runs for
					// every combo button described.
					return WidgetQueries::IsOfType(Widget, TEXT("SComboBox")) ? "combobox" : "combobutton";
				case EClassKind::MenuAnchor:
					return "menuanchor";
				case EClassKind::Button:
					return "button";
				case EClassKind::Row:
					return "row";
				case EClassKind::List:
					return "list";
				case EClassKind::Separator:
					return "separator";
				case EClassKind::Box:
					return "box";
				case EClassKind::BoxPanel:
					// One class kind covers both orientations; the orientation is read from the
					// widget each time.
					return dynamic_cast<SBoxPanel&>(Widget).GetOrientation() == Orient_Horizontal ? "hbox" : "vbox";
				case EClassKind::Splitter:
					return "splitter";
				case EClassKind::Border:
					return "border";
				case EClassKind::Other:
					// Leaves the switch for the type-name check below.
					break;
			}
			// The Viewport window's drawing area, which the page fills with its 3D view; the host's program
			// that declares it is out of this module's sight, so its type name tells it.
			if (WidgetQueries::IsOfType(Widget, TEXT("SHostViewportCanvas")))
			{
				return "viewport";
			}
			return "widget";
		}

		/**
		 * Whether a filter is a regular expression ICU reads, taken as the bone picker takes it: lower-cased.
		 * The page tells a user of a picker when it is not, rather than show an empty list as if nothing matched.
		 */
		bool IsValidPattern(const FString& Filter)
		{
			const FString Lower = Filter.ToLower();
			UErrorCode Status = U_ZERO_ERROR;
			UParseError ParseError;
			// This UnicodeString aliases Lower's characters read-only without copying, so Lower
			// must outlive the compile.
			const icu::UnicodeString Pattern(false, reinterpret_cast<const UChar*>(*Lower), Lower.Len());
			std::unique_ptr<icu::RegexPattern> Compiled(icu::RegexPattern::compile(Pattern, 0, ParseError, Status));
			// Only the status matters; the compiled pattern is freed as soon as it goes out of
			// scope.
			return U_SUCCESS(Status);
		}

		void AddKindProperties(SWidget& Widget, EClassKind ClassKind, FWebJsonObject& Node)
		{
			std::string PropsText;
			// Values go to two places: Node receives state fields such as text, checked, open and
			// selected, while Props gathers layout details into one nested "props" object.
			FWebJsonObject Props(PropsText);
			// Only the cast the class's kind names: each widget pays for one, not for every kind before its own.
			const auto As = [&Widget, ClassKind](std::initializer_list<EClassKind> Kinds, auto* Typed)
			{
				using FTyped = std::remove_pointer_t<decltype(Typed)>;
				for (const EClassKind Kind : Kinds)
				{
					if (Kind == ClassKind)
					{
						// Typed carries only the type. The cast is made only when the widget's
						// class kind is one of Kinds, so at most one branch below matches a
						// widget.
						return dynamic_cast<FTyped*>(&Widget);
					}
				}
				return static_cast<FTyped*>(nullptr);
			};
			if (SWindow* Window = As({ EClassKind::Window }, (SWindow*)nullptr))
			{
				// A window node's text is its title.
				Node.String("text", Window->GetTitle().ToString());
			}
			else if (STextBlock* TextBlock = As({ EClassKind::Text }, (STextBlock*)nullptr))
			{
				Node.String("text", TextBlock->GetText().ToString());
				const FSlateFontInfo Font = TextBlock->GetFont();
				std::string FontText;
				FWebJsonObject FontObject(FontText);
				FontObject.String("family", Font.FontName.ToString());
				FontObject.String("typeface", Font.TypefaceFontName.ToString());
				FontObject.Integer("size", Font.Size);
				FontObject.Close();
				Props.Raw("font", FontText);
			}
			else if (SEditableTextBox* TextBox = As({ EClassKind::SearchBox, EClassKind::TextBox }, (SEditableTextBox*)nullptr))
			{
				const FString Text = TextBox->GetText().ToString();
				Node.String("text", Text);
				// Only search boxes are checked, and only when they hold text, since an empty
				// filter is not tested as a pattern.
				if (ClassKind == EClassKind::SearchBox && !Text.IsEmpty() && !IsValidPattern(Text))
				{
					Node.Bool("invalidPattern", true);
				}
				// The hint is sent even when empty.
				Node.String("hint", TextBox->GetHintText().ToString());
				if (TextBox->IsTextReadOnly())
				{
					Node.Bool("readOnly", true);
				}
				if (TextBox->IsTextPassword())
				{
					Node.Bool("password", true);
				}
				// The selection is sent only for the focused box, as [anchor, caret].
				if (TextBox->HasKeyboardFocus())
				{
					const FEditableTextInspection::FSelection Selection = FEditableTextInspection::GetSelection(*TextBox);
					std::string Range = "[";
					WebJsonText::AppendInteger(Range, Selection.Anchor);
					Range += ',';
					WebJsonText::AppendInteger(Range, Selection.Caret);
					Node.Raw("selection", Range + "]");
				}
				if (TextBox->GetMinimumDesiredWidth() > 0.f)
				{
					Props.Number("minWidth", TextBox->GetMinimumDesiredWidth());
				}
			}
			else if (SCheckBox* CheckBox = As({ EClassKind::CheckBox }, (SCheckBox*)nullptr))
			{
				const ECheckBoxState State = CheckBox->GetCheckedState();
				// Literal writes a JSON string, so "checked" is the string "true", "false" or
				// "mixed", not a boolean. Any state other than checked or unchecked counts as
				// mixed.
				Node.Literal("checked", State == ECheckBoxState::Checked ? "true" : State == ECheckBoxState::Unchecked ? "false"
																													   : "mixed");
				if (CheckBox->GetCheckBoxType() != ESlateCheckBoxType::CheckBox)
				{
					Props.Bool("toggleButton", true);
				}
			}
			else if (SMenuAnchor* Anchor = As({ EClassKind::ComboButton, EClassKind::MenuAnchor }, (SMenuAnchor*)nullptr))
			{
				Node.Bool("open", Anchor->IsOpen());
				// Only a combo button reports a down arrow; a plain menu anchor adds no props
				// here.
				if (SComboButton* Combo = dynamic_cast<SComboButton*>(&Widget))
				{
					Props.Bool("downArrow", Combo->HasDownArrow());
				}
			}
			else if (SButton* Button = As({ EClassKind::Button }, (SButton*)nullptr))
			{
				const FString Text = Button->GetText().ToString();
				if (!Text.IsEmpty())
				{
					Node.String("text", Text);
				}
			}
			else if (ITableRow* Row = As({ EClassKind::Row }, (ITableRow*)nullptr))
			{
				Node.Bool("selected", Row->IsItemSelected());
				Node.Integer("index", Row->GetIndexInList());
			}
			else if (STableViewBase* List = As({ EClassKind::List }, (STableViewBase*)nullptr))
			{
				// Only the rows in view are made and described: the page places them in a view as long as all the items.
				if (const SListPanel* Panel = FindListPanel(*List))
				{
					// A list whose only child is not an SListPanel, as FindListPanel requires,
					// gets no props.
					Props.Integer("items", Panel->GetNumListItems());
					Props.Number("itemHeight", Panel->GetItemHeight());
					Props.Number("lines", Panel->GetLinesInView());
					Props.Number("offset", List->GetScrollOffset());
				}
			}
			else if (SSeparator* Separator = As({ EClassKind::Separator }, (SSeparator*)nullptr))
			{
				Props.Literal("orientation", Separator->GetOrientation() == Orient_Horizontal ? "horizontal" : "vertical");
				Props.Number("thickness", Separator->GetThickness());
			}
			else if (SBox* Box = As({ EClassKind::Box }, (SBox*)nullptr))
			{
				AddOptionalSize(Props, "widthOverride", Box->GetWidthOverride());
				AddOptionalSize(Props, "heightOverride", Box->GetHeightOverride());
				AddOptionalSize(Props, "minWidth", Box->GetMinDesiredWidth());
				AddOptionalSize(Props, "minHeight", Box->GetMinDesiredHeight());
				AddOptionalSize(Props, "maxWidth", Box->GetMaxDesiredWidth());
				AddOptionalSize(Props, "maxHeight", Box->GetMaxDesiredHeight());
			}
			else if (SSplitter* Splitter = As({ EClassKind::Splitter }, (SSplitter*)nullptr))
			{
				Props.Literal("orientation", Splitter->GetOrientation() == Orient_Horizontal ? "horizontal" : "vertical");
			}
			// A tag names a widget the page draws in its own way (the Content Browser's file chooser).
			if (!Widget.GetTag().IsNone())
			{
				// Tag and tool tip are added for every kind, after the kind's own fields.
				Node.String("tag", Widget.GetTag().ToString());
			}
			const FString ToolTip = Widget.GetToolTipText().ToString();
			if (!ToolTip.IsEmpty())
			{
				Node.String("toolTip", ToolTip);
			}
			// Props already holds "{". When nothing was added, that text is dropped and no "props"
			// field is written.
			if (!Props.IsEmpty())
			{
				Props.Close();
				Node.Raw("props", PropsText);
			}
		}

		/** How the parent lays out its child at Index: a box panel's or splitter's slot, or the one child's alignment and padding; empty for none. */
		std::string DescribeSlot(SWidget& Parent, FChildren& Children, int32 Index)
		{
			std::string Text;
			FWebJsonObject Slot(Text);
			// The parent's class decides the slot. The box panel and splitter branches read the
			// slot at the child's index among the parent's children.
			if (SBoxPanel* Panel = dynamic_cast<SBoxPanel*>(&Parent))
			{
				const SBoxPanel::FSlot& BoxSlot = Panel->GetSlot(Index);
				if (BoxSlot.GetSizeRule() == FSizeParam::SizeRule_Auto)
				{
					Slot.Bool("auto", true);
				}
				else
				{
					// A stretch size writes its value; for example, a stretch of 2 gives "fill":2.
					Slot.Number("fill", BoxSlot.GetSizeValue());
				}
				if (BoxSlot.GetMaxSize() > 0.f)
				{
					Slot.Number("maxSize", BoxSlot.GetMaxSize());
				}
				Slot.Literal("hAlign", HAlignName(BoxSlot.GetHorizontalAlignment()));
				Slot.Literal("vAlign", VAlignName(BoxSlot.GetVerticalAlignment()));
				if (!IsZeroMargin(BoxSlot.GetPadding()))
				{
					Slot.Raw("padding", MarginJson(BoxSlot.GetPadding()));
				}
			}
			else if (SSplitter* Splitter = dynamic_cast<SSplitter*>(&Parent))
			{
				const SSplitter::FSlot& SplitterSlot = Splitter->SlotAt(Index);
				if (SplitterSlot.GetSizingRule() == SSplitter::SizeToContent)
				{
					Slot.Bool("auto", true);
				}
				else
				{
					Slot.Number("fill", SplitterSlot.GetSizeValue());
				}
			}
			else if (FSingleWidgetChildrenWithBasicLayoutSlot* OneChild = dynamic_cast<FSingleWidgetChildrenWithBasicLayoutSlot*>(&Children))
			{
				Slot.Literal("hAlign", HAlignName(OneChild->GetHorizontalAlignment()));
				Slot.Literal("vAlign", VAlignName(OneChild->GetVerticalAlignment()));
				if (!IsZeroMargin(OneChild->GetPadding()))
				{
					Slot.Raw("padding", MarginJson(OneChild->GetPadding()));
				}
			}
			// Each branch always writes at least one field, so an empty object means a parent none
			// of them handles; the lone "{" is then discarded.
			if (Slot.IsEmpty())
			{
				return std::string();
			}
			Slot.Close();
			return Text;
		}

		/** Appends the widget and, after it, its subtree to the window's nodes in depth-first order. */
		void DescribeNode(const TSharedRef<SWidget>& Widget, const std::string& SlotText, FWindowText& Window)
		{
			// Kept as an index because the recursion below appends to Nodes, which can move the
			// nodes. The reference Node is used only before that recursion.
			const size_t Index = Window.Nodes.size();
			Window.Nodes.emplace_back();
			FNodeText& Node = Window.Nodes.back();
			Node.Id = Widget->GetId();
			// Every id described raises this high mark, which WasIdServed reads.
			MaxServedId = std::max(MaxServedId, Node.Id);
			// Fields is never closed: the node's text stays an open object so that WebStateTracker
			// can append the children and the closing brace.
			FWebJsonObject Fields(Node.Fields);
			Fields.Unsigned("id", Node.Id);
			Fields.String("type", Widget->GetTypeAsString());
			const EClassKind ClassKind = ClassKindOf(Widget.Get());
			Fields.Literal("kind", KindOf(Widget.Get(), ClassKind));
			if (!Widget->IsEnabled())
			{
				Fields.Bool("disabled", true);
			}
			if (Widget->HasKeyboardFocus())
			{
				Fields.Bool("focused", true);
			}
			if (Widget->SupportsKeyboardFocus())
			{
				Fields.Bool("focusable", true);
			}
			// Hidden widgets are still described, with a flag; collapsed children are skipped
			// below.
			if (Widget->GetVisibility() == EVisibility::Hidden)
			{
				Fields.Bool("hidden", true);
			}
			AddKindProperties(Widget.Get(), ClassKind, Fields);
			if (!SlotText.empty())
			{
				Fields.Raw("slot", SlotText);
			}

			FChildren* Children = Widget->GetChildren();
			if (Children == nullptr)
			{
				return;
			}
			for (int32 ChildIndex = 0; ChildIndex < Children->Num(); ++ChildIndex)
			{
				TSharedRef<SWidget> Child = Children->GetChildAt(ChildIndex);
				// The null widget and any collapsed child become neither a node nor a child id.
				if (Child == SNullWidget::NullWidget || Child->GetVisibility() == EVisibility::Collapsed)
				{
					continue;
				}
				// The child's id goes in before its subtree is described, so the id list and the
				// node order agree.
				Window.Nodes[Index].Children.push_back(Child->GetId());
				// The slot is described from the parent's side and handed to the child's node.
				DescribeNode(Child, DescribeSlot(Widget.Get(), *Children, ChildIndex), Window);
			}
		}
	}

	std::string ToUtf8(const FString& Text)
	{
		// The length is passed explicitly instead of relying on a terminator.
		const FTCHARToUTF8 Converted(*Text, Text.Len());
		return std::string(Converted.Get(), Converted.Length());
	}

	FString FromUtf8(const std::string& Text)
	{
		const FUTF8ToTCHAR Converted(Text.data(), int32(Text.size()));
		return FString(Converted.Length(), Converted.Get());
	}

	std::vector<FWindowText> DescribeOpenWindows()
	{
		std::vector<FWindowText> Windows;
		// Before Slate is initialized there are no windows to describe.
		if (!FSlateApplication::IsInitialized())
		{
			return Windows;
		}
		FSlateApplication& Application = FSlateApplication::Get();
		// Fetched once for all windows, to find which menu owns each one.
		TArray<TSharedRef<IMenu>> Menus = Application.GetOpenMenus();
		for (const TSharedRef<SWindow>& Window : Application.GetInteractiveTopLevelWindows())
		{
			Windows.emplace_back();
			FWindowText& Entry = Windows.back();
			Entry.Id = Window->GetId();
			// Header holds the window object's fields without braces: "title", "isMenu", and an
			// optional "anchor".
			WebJsonText::AppendString(Entry.Header.append("\"title\":"), Window->GetTitle().ToString());
			const bool bIsMenu = Window->GetWindowType() == EWindowType::Menu;
			Entry.Header += bIsMenu ? ",\"isMenu\":true" : ",\"isMenu\":false";
			for (const TSharedRef<IMenu>& Menu : Menus)
			{
				TSharedPtr<SWidget> Anchor = Menu->GetParentWidget();
				// Only the first menu that owns this window and has a parent widget supplies the
				// anchor id.
				if (Menu->GetOwnedWindow() == Window && Anchor.IsValid())
				{
					WebJsonText::AppendUnsigned(Entry.Header.append(",\"anchor\":"), Anchor->GetId());
					break;
				}
			}
			// The window widget goes in first with no slot, which makes it node 0.
			DescribeNode(Window, std::string(), Entry);
		}
		return Windows;
	}

	TSharedPtr<SWidget> FindOpenWidget(uint64 Id)
	{
		const TArray<TSharedRef<SWidget>> Found = WidgetQueries::FindWidgetsAnywhere([Id](const TSharedRef<SWidget>& Widget)
			{ return Widget->GetId() == Id; });
		// If several widgets carry this id, the first one found is returned; if none does, null.
		return Found.Num() > 0 ? TSharedPtr<SWidget>(Found[0]) : nullptr;
	}

	const SListPanel* FindListPanel(STableViewBase& List)
	{
		FChildren* Children = List.GetChildren();
		// Only a list with exactly one child, which is an SListPanel, has a panel; any other shape
		// gives null.
		return Children != nullptr && Children->Num() == 1 ? dynamic_cast<const SListPanel*>(&Children->GetChildAt(0).Get()) : nullptr;
	}

	bool WasIdServed(uint64 Id)
	{
		// Id 0 never counts. Any other id counts if it is no larger than the largest id described,
		// so after ids 5 and 9, id 7 counts too.
		return Id != 0 && Id <= MaxServedId;
	}

	FString DescribeWidget(const SWidget& Widget)
	{
		// The widget's type, then its text in quotes when WidgetQueries finds some; for example,
		// STextBlock "Save".
		FString Description = Widget.GetTypeAsString();
		const TOptional<FString> Text = WidgetQueries::GetWidgetText(Widget);
		if (Text.IsSet())
		{
			Description += FString(TEXT(" \"")) + Text.GetValue() + TEXT("\"");
		}
		return Description;
	}
}

const TArray<FString>& WebWidgetTree::GetWidgetKinds()
{
	// As KindOf names them; the page's WidgetKind type lists the same.
	static const TArray<FString> Kinds = { TEXT("window"), TEXT("text"), TEXT("searchbox"), TEXT("textbox"), TEXT("checkbox"), TEXT("combobox"),
		TEXT("combobutton"), TEXT("menuanchor"), TEXT("button"), TEXT("row"), TEXT("list"), TEXT("separator"), TEXT("box"), TEXT("hbox"),
		TEXT("vbox"), TEXT("splitter"), TEXT("border"), TEXT("viewport"), TEXT("widget") };
	return Kinds;
}
