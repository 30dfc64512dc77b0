/*
 * Walks Slate widget trees: collects a root and all its descendants depth-first, matches widgets
 * by type name or shown text, searches across the interactive top-level windows, and prints a tree
 * as indented text. Every search goes through GetDescendants, so results come in pre-order with
 * the root first, and "first" in the single-result finders means first in that order. Null widgets
 * are skipped everywhere.
 */
#include "WidgetQueries.h"

#include "Framework/Application/SlateApplication.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SMenuAnchor.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/Text/STextBlock.h"

namespace WidgetQueries
{
	namespace
	{
		// Pre-order: a widget is added before its children, so parents always come before their
		// descendants.
		void CollectDescendants(const TSharedRef<SWidget>& Widget, TArray<TSharedRef<SWidget>>& OutWidgets)
		{
			OutWidgets.Add(Widget);
			FChildren* Children = Widget->GetChildren();
			if (Children == nullptr)
			{
				return;
			}
			for (int32 Index = 0; Index < Children->Num(); ++Index)
			{
				TSharedRef<SWidget> Child = Children->GetChildAt(Index);
				if (Child != SNullWidget::NullWidget)
				{
					CollectDescendants(Child, OutWidgets);
				}
			}
		}

		void DescribeWidget(const TSharedRef<SWidget>& Widget, int32 Depth, FString& OutText)
		{
			// Two spaces per level. A checkbox one level down prints as "  SCheckBox [unchecked]",
			// and a text block adds its text in quotes after the type.
			OutText += FString::ChrN(Depth * 2, TEXT(' ')) + Widget->GetTypeAsString();
			const TOptional<FString> Text = GetWidgetText(*Widget);
			if (Text.IsSet())
			{
				OutText += FString(TEXT(" \"")) + Text.GetValue() + TEXT("\"");
			}
			if (const SCheckBox* CheckBox = dynamic_cast<const SCheckBox*>(&Widget.Get()))
			{
				OutText += CheckBox->IsChecked() ? TEXT(" [checked]") : TEXT(" [unchecked]");
			}
			if (!Widget->IsEnabled())
			{
				OutText += TEXT(" (disabled)");
			}
			if (Widget->HasKeyboardFocus())
			{
				OutText += TEXT(" (focused)");
			}
			OutText += TEXT("\n");
			FChildren* Children = Widget->GetChildren();
			for (int32 Index = 0; Children != nullptr && Index < Children->Num(); ++Index)
			{
				TSharedRef<SWidget> Child = Children->GetChildAt(Index);
				if (Child != SNullWidget::NullWidget)
				{
					DescribeWidget(Child, Depth + 1, OutText);
				}
			}
		}
	}

	TArray<TSharedRef<SWidget>> GetOpenWindowRoots()
	{
		TArray<TSharedRef<SWidget>> Roots;
		// Returns nothing before Slate is initialised, so the Anywhere searches then find nothing.
		if (FSlateApplication::IsInitialized())
		{
			for (const TSharedRef<SWindow>& Window : FSlateApplication::Get().GetInteractiveTopLevelWindows())
			{
				Roots.Add(Window);
			}
		}
		return Roots;
	}

	TArray<TSharedRef<SWidget>> GetDescendants(const TSharedRef<SWidget>& Root)
	{
		TArray<TSharedRef<SWidget>> Widgets;
		CollectDescendants(Root, Widgets);
		return Widgets;
	}

	// Matches the exact type name, or the name before a template argument list, so
	// "SListView<TSharedPtr<FString>>" matches "SListView".
	bool IsOfType(const SWidget& Widget, const FString& TypeName)
	{
		const FString Type = Widget.GetTypeAsString();
		if (Type.Equals(TypeName, ESearchCase::CaseSensitive))
		{
			return true;
		}
		int32 TemplateStart = INDEX_NONE;
		return Type.FindChar(TEXT('<'), TemplateStart) && Type.Left(TemplateStart).TrimEnd().Equals(TypeName, ESearchCase::CaseSensitive);
	}

	// Only text blocks and editable text boxes have text here. A button matches by text only
	// through a text block inside it.
	TOptional<FString> GetWidgetText(const SWidget& Widget)
	{
		if (const STextBlock* TextBlock = dynamic_cast<const STextBlock*>(&Widget))
		{
			return TextBlock->GetText().ToString();
		}
		if (const SEditableTextBox* TextBox = dynamic_cast<const SEditableTextBox*>(&Widget))
		{
			return TextBox->GetText().ToString();
		}
		return TOptional<FString>();
	}

	TArray<TSharedRef<SWidget>> FindWidgets(const TSharedRef<SWidget>& Root, const FWidgetPredicate& Predicate)
	{
		return GetDescendants(Root).FilterByPredicate([&Predicate](const TSharedRef<SWidget>& Widget)
			{ return Predicate(Widget); });
	}

	TArray<TSharedRef<SWidget>> FindWidgetsOfType(const TSharedRef<SWidget>& Root, const FString& TypeName)
	{
		return FindWidgets(Root, [&TypeName](const TSharedRef<SWidget>& Widget)
			{ return IsOfType(*Widget, TypeName); });
	}

	TSharedPtr<SWidget> FindWidgetOfType(const TSharedRef<SWidget>& Root, const FString& TypeName)
	{
		TArray<TSharedRef<SWidget>> Found = FindWidgetsOfType(Root, TypeName);
		// The first match in pre-order, or null when there is none.
		return Found.Num() > 0 ? TSharedPtr<SWidget>(Found[0]) : nullptr;
	}

	TArray<TSharedRef<SWidget>> FindWidgetsByText(const TSharedRef<SWidget>& Root, const FString& Text)
	{
		return FindWidgets(Root, [&Text](const TSharedRef<SWidget>& Widget)
			{
			const TOptional<FString> Shown = GetWidgetText(*Widget);
			return Shown.IsSet() && Shown.GetValue().Equals(Text, ESearchCase::CaseSensitive); });
	}

	TSharedPtr<SWidget> FindWidgetByText(const TSharedRef<SWidget>& Root, const FString& Text)
	{
		TArray<TSharedRef<SWidget>> Found = FindWidgetsByText(Root, Text);
		return Found.Num() > 0 ? TSharedPtr<SWidget>(Found[0]) : nullptr;
	}

	// Results follow the window order Slate returns, then pre-order within each window.
	TArray<TSharedRef<SWidget>> FindWidgetsAnywhere(const FWidgetPredicate& Predicate)
	{
		TArray<TSharedRef<SWidget>> Found;
		for (const TSharedRef<SWidget>& Root : GetOpenWindowRoots())
		{
			Found.Append(FindWidgets(Root, Predicate));
		}
		return Found;
	}

	TSharedPtr<SWidget> FindWidgetOfTypeAnywhere(const FString& TypeName)
	{
		TArray<TSharedRef<SWidget>> Found = FindWidgetsAnywhere([&TypeName](const TSharedRef<SWidget>& Widget)
			{ return IsOfType(*Widget, TypeName); });
		return Found.Num() > 0 ? TSharedPtr<SWidget>(Found[0]) : nullptr;
	}

	TSharedPtr<SWidget> FindWidgetByTextAnywhere(const FString& Text)
	{
		TArray<TSharedRef<SWidget>> Found = FindWidgetsAnywhere([&Text](const TSharedRef<SWidget>& Widget)
			{
			const TOptional<FString> Shown = GetWidgetText(*Widget);
			return Shown.IsSet() && Shown.GetValue().Equals(Text, ESearchCase::CaseSensitive); });
		return Found.Num() > 0 ? TSharedPtr<SWidget>(Found[0]) : nullptr;
	}

	TSharedPtr<SWindow> GetOpenMenuWindow(const TSharedRef<SWidget>& MenuAnchor)
	{
		const SMenuAnchor* Anchor = dynamic_cast<const SMenuAnchor*>(&MenuAnchor.Get());
		// Null when the widget is not an SMenuAnchor.
		return Anchor ? Anchor->GetMenuWindow() : nullptr;
	}

	FString DescribeWidgetTree(const TSharedRef<SWidget>& Root)
	{
		FString Text;
		DescribeWidget(Root, 0, Text);
		return Text;
	}
}
