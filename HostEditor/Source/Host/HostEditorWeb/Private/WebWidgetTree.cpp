#include "WebWidgetTree.h"

#include "Framework/Application/SlateApplication.h"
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
#include <memory>
#include <unicode/regex.h>

using nlohmann::json;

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

		json MarginJson(const FMargin& Margin)
		{
			return json::array({ Margin.Left, Margin.Top, Margin.Right, Margin.Bottom });
		}

		bool IsZeroMargin(const FMargin& Margin)
		{
			return Margin.Left == 0.f && Margin.Top == 0.f && Margin.Right == 0.f && Margin.Bottom == 0.f;
		}

		void AddOptionalSize(json& Props, const char* Name, const FOptionalSize& Size)
		{
			if (Size.IsSet())
			{
				Props[Name] = Size.Get();
			}
		}

		/** The few kinds the front end draws differently; the most derived class decides. */
		const char* KindOf(SWidget& Widget)
		{
			if (dynamic_cast<SWindow*>(&Widget))
			{
				return "window";
			}
			if (dynamic_cast<STextBlock*>(&Widget))
			{
				return "text";
			}
			if (dynamic_cast<SSearchBox*>(&Widget))
			{
				return "searchbox";
			}
			if (dynamic_cast<SEditableTextBox*>(&Widget))
			{
				return "textbox";
			}
			if (dynamic_cast<SCheckBox*>(&Widget))
			{
				return "checkbox";
			}
			if (dynamic_cast<SComboButton*>(&Widget))
			{
				return WidgetQueries::IsOfType(Widget, TEXT("SComboBox")) ? "combobox" : "combobutton";
			}
			if (dynamic_cast<SMenuAnchor*>(&Widget))
			{
				return "menuanchor";
			}
			if (dynamic_cast<SButton*>(&Widget))
			{
				return "button";
			}
			if (dynamic_cast<ITableRow*>(&Widget))
			{
				return "row";
			}
			if (dynamic_cast<STableViewBase*>(&Widget))
			{
				return "list";
			}
			if (dynamic_cast<SSeparator*>(&Widget))
			{
				return "separator";
			}
			if (dynamic_cast<SBox*>(&Widget))
			{
				return "box";
			}
			if (SBoxPanel* Panel = dynamic_cast<SBoxPanel*>(&Widget))
			{
				return Panel->GetOrientation() == Orient_Horizontal ? "hbox" : "vbox";
			}
			if (dynamic_cast<SSplitter*>(&Widget))
			{
				return "splitter";
			}
			if (dynamic_cast<SBorder*>(&Widget))
			{
				return "border";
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
			const icu::UnicodeString Pattern(false, reinterpret_cast<const UChar*>(*Lower), Lower.Len());
			std::unique_ptr<icu::RegexPattern> Compiled(icu::RegexPattern::compile(Pattern, 0, ParseError, Status));
			return U_SUCCESS(Status);
		}

		void AddKindProperties(SWidget& Widget, const std::string& Kind, json& Node)
		{
			json Props = json::object();
			if (SWindow* Window = dynamic_cast<SWindow*>(&Widget))
			{
				Node["text"] = ToUtf8(Window->GetTitle().ToString());
			}
			else if (STextBlock* TextBlock = dynamic_cast<STextBlock*>(&Widget))
			{
				Node["text"] = ToUtf8(TextBlock->GetText().ToString());
				const FSlateFontInfo Font = TextBlock->GetFont();
				Props["font"] = { { "family", ToUtf8(Font.FontName.ToString()) }, { "typeface", ToUtf8(Font.TypefaceFontName.ToString()) }, { "size", Font.Size } };
			}
			else if (SEditableTextBox* TextBox = dynamic_cast<SEditableTextBox*>(&Widget))
			{
				const FString Text = TextBox->GetText().ToString();
				Node["text"] = ToUtf8(Text);
				if (dynamic_cast<SSearchBox*>(&Widget) && !Text.IsEmpty() && !IsValidPattern(Text))
				{
					Node["invalidPattern"] = true;
				}
				Node["hint"] = ToUtf8(TextBox->GetHintText().ToString());
				if (TextBox->IsTextReadOnly())
				{
					Node["readOnly"] = true;
				}
				if (TextBox->IsTextPassword())
				{
					Node["password"] = true;
				}
				if (TextBox->HasKeyboardFocus())
				{
					const FEditableTextInspection::FSelection Selection = FEditableTextInspection::GetSelection(*TextBox);
					Node["selection"] = json::array({ Selection.Anchor, Selection.Caret });
				}
				if (TextBox->GetMinimumDesiredWidth() > 0.f)
				{
					Props["minWidth"] = TextBox->GetMinimumDesiredWidth();
				}
			}
			else if (SCheckBox* CheckBox = dynamic_cast<SCheckBox*>(&Widget))
			{
				const ECheckBoxState State = CheckBox->GetCheckedState();
				Node["checked"] = State == ECheckBoxState::Checked ? "true" : State == ECheckBoxState::Unchecked ? "false"
																												 : "mixed";
				if (CheckBox->GetCheckBoxType() != ESlateCheckBoxType::CheckBox)
				{
					Props["toggleButton"] = true;
				}
			}
			else if (SMenuAnchor* Anchor = dynamic_cast<SMenuAnchor*>(&Widget))
			{
				Node["open"] = Anchor->IsOpen();
				if (SComboButton* Combo = dynamic_cast<SComboButton*>(&Widget))
				{
					Props["downArrow"] = Combo->HasDownArrow();
				}
			}
			else if (SButton* Button = dynamic_cast<SButton*>(&Widget))
			{
				const FString Text = Button->GetText().ToString();
				if (!Text.IsEmpty())
				{
					Node["text"] = ToUtf8(Text);
				}
			}
			else if (ITableRow* Row = dynamic_cast<ITableRow*>(&Widget))
			{
				Node["selected"] = Row->IsItemSelected();
				Node["index"] = Row->GetIndexInList();
			}
			else if (STableViewBase* List = dynamic_cast<STableViewBase*>(&Widget))
			{
				// Only the rows in view are made and described: the page places them in a view as long as all the items.
				if (const SListPanel* Panel = FindListPanel(*List))
				{
					Props["items"] = Panel->GetNumListItems();
					Props["itemHeight"] = Panel->GetItemHeight();
					Props["lines"] = Panel->GetLinesInView();
					Props["offset"] = List->GetScrollOffset();
				}
			}
			else if (SSeparator* Separator = dynamic_cast<SSeparator*>(&Widget))
			{
				Props["orientation"] = Separator->GetOrientation() == Orient_Horizontal ? "horizontal" : "vertical";
				Props["thickness"] = Separator->GetThickness();
			}
			else if (SBox* Box = dynamic_cast<SBox*>(&Widget))
			{
				AddOptionalSize(Props, "widthOverride", Box->GetWidthOverride());
				AddOptionalSize(Props, "heightOverride", Box->GetHeightOverride());
				AddOptionalSize(Props, "minWidth", Box->GetMinDesiredWidth());
				AddOptionalSize(Props, "minHeight", Box->GetMinDesiredHeight());
				AddOptionalSize(Props, "maxWidth", Box->GetMaxDesiredWidth());
				AddOptionalSize(Props, "maxHeight", Box->GetMaxDesiredHeight());
			}
			else if (SSplitter* Splitter = dynamic_cast<SSplitter*>(&Widget))
			{
				Props["orientation"] = Splitter->GetOrientation() == Orient_Horizontal ? "horizontal" : "vertical";
			}
			// A tag names a widget the page draws in its own way (the Content Browser's file chooser).
			if (!Widget.GetTag().IsNone())
			{
				Node["tag"] = ToUtf8(Widget.GetTag().ToString());
			}
			const FString ToolTip = Widget.GetToolTipText().ToString();
			if (!ToolTip.IsEmpty())
			{
				Node["toolTip"] = ToUtf8(ToolTip);
			}
			if (!Props.empty())
			{
				Node["props"] = std::move(Props);
			}
		}

		/** How the parent lays out its child at Index: a box panel's or splitter's slot, or the one child's alignment and padding. */
		json DescribeSlot(SWidget& Parent, FChildren& Children, int32 Index)
		{
			json Slot = json::object();
			if (SBoxPanel* Panel = dynamic_cast<SBoxPanel*>(&Parent))
			{
				const SBoxPanel::FSlot& BoxSlot = Panel->GetSlot(Index);
				if (BoxSlot.GetSizeRule() == FSizeParam::SizeRule_Auto)
				{
					Slot["auto"] = true;
				}
				else
				{
					Slot["fill"] = BoxSlot.GetSizeValue();
				}
				if (BoxSlot.GetMaxSize() > 0.f)
				{
					Slot["maxSize"] = BoxSlot.GetMaxSize();
				}
				Slot["hAlign"] = HAlignName(BoxSlot.GetHorizontalAlignment());
				Slot["vAlign"] = VAlignName(BoxSlot.GetVerticalAlignment());
				if (!IsZeroMargin(BoxSlot.GetPadding()))
				{
					Slot["padding"] = MarginJson(BoxSlot.GetPadding());
				}
			}
			else if (SSplitter* Splitter = dynamic_cast<SSplitter*>(&Parent))
			{
				const SSplitter::FSlot& SplitterSlot = Splitter->SlotAt(Index);
				if (SplitterSlot.GetSizingRule() == SSplitter::SizeToContent)
				{
					Slot["auto"] = true;
				}
				else
				{
					Slot["fill"] = SplitterSlot.GetSizeValue();
				}
			}
			else if (FSingleWidgetChildrenWithBasicLayoutSlot* OneChild = dynamic_cast<FSingleWidgetChildrenWithBasicLayoutSlot*>(&Children))
			{
				Slot["hAlign"] = HAlignName(OneChild->GetHorizontalAlignment());
				Slot["vAlign"] = VAlignName(OneChild->GetVerticalAlignment());
				if (!IsZeroMargin(OneChild->GetPadding()))
				{
					Slot["padding"] = MarginJson(OneChild->GetPadding());
				}
			}
			return Slot;
		}

		json DescribeNode(const TSharedRef<SWidget>& Widget)
		{
			json Node = json::object();
			const uint64 Id = Widget->GetId();
			MaxServedId = std::max(MaxServedId, Id);
			Node["id"] = Id;
			Node["type"] = ToUtf8(Widget->GetTypeAsString());
			const std::string Kind = KindOf(Widget.Get());
			Node["kind"] = Kind;
			if (!Widget->IsEnabled())
			{
				Node["disabled"] = true;
			}
			if (Widget->HasKeyboardFocus())
			{
				Node["focused"] = true;
			}
			if (Widget->SupportsKeyboardFocus())
			{
				Node["focusable"] = true;
			}
			if (Widget->GetVisibility() == EVisibility::Hidden)
			{
				Node["hidden"] = true;
			}
			AddKindProperties(Widget.Get(), Kind, Node);

			FChildren* Children = Widget->GetChildren();
			if (Children == nullptr || Children->Num() == 0)
			{
				return Node;
			}
			json ChildNodes = json::array();
			for (int32 Index = 0; Index < Children->Num(); ++Index)
			{
				TSharedRef<SWidget> Child = Children->GetChildAt(Index);
				if (Child == SNullWidget::NullWidget || Child->GetVisibility() == EVisibility::Collapsed)
				{
					continue;
				}
				json ChildNode = DescribeNode(Child);
				json Slot = DescribeSlot(Widget.Get(), *Children, Index);
				if (!Slot.empty())
				{
					ChildNode["slot"] = std::move(Slot);
				}
				ChildNodes.push_back(std::move(ChildNode));
			}
			Node["children"] = std::move(ChildNodes);
			return Node;
		}
	}

	std::string ToUtf8(const FString& Text)
	{
		const FTCHARToUTF8 Converted(*Text, Text.Len());
		return std::string(Converted.Get(), Converted.Length());
	}

	FString FromUtf8(const std::string& Text)
	{
		const FUTF8ToTCHAR Converted(Text.data(), int32(Text.size()));
		return FString(Converted.Length(), Converted.Get());
	}

	json DescribeOpenWindows()
	{
		json Windows = json::array();
		if (!FSlateApplication::IsInitialized())
		{
			return Windows;
		}
		FSlateApplication& Application = FSlateApplication::Get();
		TArray<TSharedRef<IMenu>> Menus = Application.GetOpenMenus();
		for (const TSharedRef<SWindow>& Window : Application.GetInteractiveTopLevelWindows())
		{
			json Entry = json::object();
			Entry["id"] = Window->GetId();
			Entry["title"] = ToUtf8(Window->GetTitle().ToString());
			const bool bIsMenu = Window->GetWindowType() == EWindowType::Menu;
			Entry["isMenu"] = bIsMenu;
			for (const TSharedRef<IMenu>& Menu : Menus)
			{
				TSharedPtr<SWidget> Anchor = Menu->GetParentWidget();
				if (Menu->GetOwnedWindow() == Window && Anchor.IsValid())
				{
					Entry["anchor"] = Anchor->GetId();
				}
			}
			Entry["root"] = DescribeNode(Window);
			Windows.push_back(std::move(Entry));
		}
		return Windows;
	}

	TSharedPtr<SWidget> FindOpenWidget(uint64 Id)
	{
		const TArray<TSharedRef<SWidget>> Found = WidgetQueries::FindWidgetsAnywhere([Id](const TSharedRef<SWidget>& Widget)
			{ return Widget->GetId() == Id; });
		return Found.Num() > 0 ? TSharedPtr<SWidget>(Found[0]) : nullptr;
	}

	const SListPanel* FindListPanel(STableViewBase& List)
	{
		FChildren* Children = List.GetChildren();
		return Children != nullptr && Children->Num() == 1 ? dynamic_cast<const SListPanel*>(&Children->GetChildAt(0).Get()) : nullptr;
	}

	bool WasIdServed(uint64 Id)
	{
		return Id != 0 && Id <= MaxServedId;
	}

	FString DescribeWidget(const SWidget& Widget)
	{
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
