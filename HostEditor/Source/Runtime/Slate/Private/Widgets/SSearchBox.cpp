#include "Widgets/Input/SSearchBox.h"

#include "InputCoreTypes.h"

SSearchBox::SSearchBox() = default;

void SSearchBox::Construct(const FArguments& InArgs)
{
	SEditableTextBox::Construct(SEditableTextBox::FArguments()
									.Text(InArgs._InitialText)
									.HintText(InArgs._HintText)
									.SelectAllTextWhenFocused(InArgs._SelectAllTextWhenFocused)
									.MinDesiredWidth(InArgs._MinDesiredWidth)
									.OnTextChanged(InArgs._OnTextChanged)
									.OnTextCommitted(InArgs._OnTextCommitted)
									.OnVerifyTextChanged(InArgs._OnVerifyTextChanged)
									.OnKeyDownHandler(InArgs._OnKeyDownHandler)
									.ClearKeyboardFocusOnCommit(false));
}

FReply SSearchBox::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (InKeyEvent.GetKey() == EKeys::Escape && !GetText().IsEmpty() && !IsTextReadOnly())
	{
		SetText(FText::GetEmpty());
		return FReply::Handled();
	}
	return SEditableTextBox::OnKeyDown(MyGeometry, InKeyEvent);
}
