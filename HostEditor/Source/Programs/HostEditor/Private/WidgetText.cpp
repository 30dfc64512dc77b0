#include "WidgetText.h"

#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	void AppendParts(const TSharedRef<SWidget>& Widget, TArray<FString>& OutParts)
	{
		const FString Type = Widget->GetTypeAsString();
		if (Type == TEXT("STextBlock"))
		{
			const FString Text = StaticCastSharedRef<STextBlock>(Widget)->GetText().ToString();
			if (!Text.IsEmpty())
			{
				OutParts.Add(FString::Printf(TEXT("\"%s\""), *Text));
			}
		}
		else if (Type == TEXT("SEditableTextBox"))
		{
			TSharedRef<SEditableTextBox> Box = StaticCastSharedRef<SEditableTextBox>(Widget);
			OutParts.Add(FString::Printf(TEXT("[%s]%s"), *Box->GetText().ToString(), Box->IsEnabled() ? TEXT("") : TEXT("(disabled)")));
			return;
		}
		else if (Type == TEXT("SCheckBox"))
		{
			TSharedRef<SCheckBox> CheckBox = StaticCastSharedRef<SCheckBox>(Widget);
			OutParts.Add(FString::Printf(TEXT("%s%s"), CheckBox->IsChecked() ? TEXT("[x]") : TEXT("[ ]"), CheckBox->IsEnabled() ? TEXT("") : TEXT("(disabled)")));
		}
		else if (Type == TEXT("SComboButton"))
		{
			OutParts.Add(Widget->IsEnabled() ? TEXT("<button") : TEXT("<button(disabled)"));
		}
		FChildren* Children = Widget->GetChildren();
		for (int32 Index = 0; Children && Index < Children->Num(); ++Index)
		{
			TSharedRef<SWidget> Child = Children->GetChildAt(Index);
			if (Child != SNullWidget::NullWidget)
			{
				AppendParts(Child, OutParts);
			}
		}
		if (Type == TEXT("SComboButton"))
		{
			OutParts.Add(TEXT(">"));
		}
	}
}

FString WidgetText::DescribeInline(const TSharedRef<SWidget>& Root)
{
	TArray<FString> Parts;
	AppendParts(Root, Parts);
	return FString::Join(Parts, TEXT(" "));
}
