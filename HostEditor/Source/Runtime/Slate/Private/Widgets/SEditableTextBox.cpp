#include "Widgets/Input/SEditableTextBox.h"

#include "Framework/Application/SlateApplication.h"
#include "InputCoreTypes.h"

namespace
{
	ETextCommit::Type CommitTypeForFocusLoss(EFocusCause Cause)
	{
		switch (Cause)
		{
			case EFocusCause::Mouse:
			case EFocusCause::Navigation:
				return ETextCommit::OnUserMovedFocus;
			case EFocusCause::Cleared:
				return ETextCommit::OnCleared;
			default:
				return ETextCommit::Default;
		}
	}
}

SEditableTextBox::SEditableTextBox()
	: bAllTextSelected(false)
{
}

void SEditableTextBox::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	HintText = InArgs._HintText;
	Font = InArgs._Font;
	ReadOnlyState = InArgs._IsReadOnly;
	PasswordState = InArgs._IsPassword;
	SelectAllTextWhenFocused = InArgs._SelectAllTextWhenFocused;
	RevertTextOnEscape = InArgs._RevertTextOnEscape;
	ClearKeyboardFocusOnCommit = InArgs._ClearKeyboardFocusOnCommit;
	SelectAllTextOnCommit = InArgs._SelectAllTextOnCommit;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	OnTextChanged = InArgs._OnTextChanged;
	OnTextCommitted = InArgs._OnTextCommitted;
	OnVerifyTextChanged = InArgs._OnVerifyTextChanged;
	OnKeyDownHandler = InArgs._OnKeyDownHandler;
	EditedText = BoundText.Get(FText::GetEmpty());

	SBorder::Construct(SBorder::FArguments().Padding(InArgs._Padding.IsSet() ? InArgs._Padding : TAttribute<FMargin>(FMargin(4.f, 2.f))));
}

void SEditableTextBox::SyncFromBoundText(bool bEvenWhileEditing) const
{
	if (BoundText.IsBound() && (bEvenWhileEditing || !HasKeyboardFocus()))
	{
		const FText& NewText = BoundText.Get();
		if (!NewText.EqualTo(EditedText))
		{
			EditedText = NewText;
		}
	}
}

FText SEditableTextBox::GetText() const
{
	SyncFromBoundText();
	return EditedText;
}

void SEditableTextBox::SetText(const TAttribute<FText>& InNewText)
{
	BoundText = InNewText;
	const FText NewText = BoundText.Get(FText::GetEmpty());
	if (!NewText.EqualTo(EditedText))
	{
		EditedText = NewText;
		bAllTextSelected = false;
		OnTextChanged.ExecuteIfBound(EditedText);
	}
}

void SEditableTextBox::SelectAllText()
{
	bAllTextSelected = true;
}

void SEditableTextBox::ClearSelection()
{
	bAllTextSelected = false;
}

bool SEditableTextBox::ApplyEdit(const FString& NewString)
{
	if (ReadOnlyState.Get())
	{
		return false;
	}
	bAllTextSelected = false;
	if (NewString.Equals(EditedText.ToString(), ESearchCase::CaseSensitive))
	{
		return false;
	}
	EditedText = FText::FromString(NewString);
	if (OnVerifyTextChanged.IsBound())
	{
		// The engine shows a refused text's error beside the box and keeps the text; the host shows nothing.
		FText ErrorText;
		OnVerifyTextChanged.Execute(EditedText, ErrorText);
	}
	const FText ChangedText = EditedText;
	OnTextChanged.ExecuteIfBound(ChangedText);
	return true;
}

void SEditableTextBox::CommitText(ETextCommit::Type CommitType)
{
	const FText CommittedText = EditedText;
	OnTextCommitted.ExecuteIfBound(CommittedText, CommitType);
}

FReply SEditableTextBox::OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent)
{
	SyncFromBoundText(true);
	TextBeforeEditing = EditedText;
	bAllTextSelected = SelectAllTextWhenFocused.Get();
	return FReply::Handled();
}

void SEditableTextBox::OnFocusLost(const FFocusEvent& InFocusEvent)
{
	bAllTextSelected = false;
	CommitText(CommitTypeForFocusLoss(InFocusEvent.GetCause()));
}

FReply SEditableTextBox::OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent)
{
	const TCHAR Character = InCharacterEvent.GetCharacter();
	if (Character < 0x20 || Character == 0x7F || ReadOnlyState.Get())
	{
		return FReply::Unhandled();
	}
	FString NewString = bAllTextSelected ? FString() : EditedText.ToString();
	NewString.AppendChar(Character);
	ApplyEdit(NewString);
	return FReply::Handled();
}

FReply SEditableTextBox::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (OnKeyDownHandler.IsBound())
	{
		FReply Reply = OnKeyDownHandler.Execute(MyGeometry, InKeyEvent);
		if (Reply.IsEventHandled())
		{
			return Reply;
		}
	}

	const FKey Key = InKeyEvent.GetKey();
	if (Key == EKeys::Enter)
	{
		CommitText(ETextCommit::OnEnter);
		if (SelectAllTextOnCommit.Get())
		{
			SelectAllText();
		}
		// The commit handler may have moved focus on already; then there is nothing to give up.
		if (ClearKeyboardFocusOnCommit.Get() && HasKeyboardFocus() && FSlateApplication::IsInitialized())
		{
			FSlateApplication::Get().ClearKeyboardFocus(EFocusCause::Cleared);
		}
		return FReply::Handled();
	}
	if (Key == EKeys::BackSpace)
	{
		const FString Current = EditedText.ToString();
		if (AnyTextSelected())
		{
			ApplyEdit(FString());
		}
		else if (!Current.IsEmpty())
		{
			ApplyEdit(Current.LeftChop(1));
		}
		return FReply::Handled();
	}
	if (Key == EKeys::Delete)
	{
		if (AnyTextSelected())
		{
			ApplyEdit(FString());
		}
		return FReply::Handled();
	}
	if (Key == EKeys::A && InKeyEvent.IsControlDown())
	{
		SelectAllText();
		return FReply::Handled();
	}
	if (Key == EKeys::Left || Key == EKeys::Right || Key == EKeys::Home || Key == EKeys::End)
	{
		ClearSelection();
		return FReply::Handled();
	}
	if (Key == EKeys::Escape)
	{
		if (AnyTextSelected())
		{
			ClearSelection();
			return FReply::Handled();
		}
		if (RevertTextOnEscape.Get() && !EditedText.EqualTo(TextBeforeEditing))
		{
			ApplyEdit(TextBeforeEditing.ToString());
			return FReply::Handled();
		}
	}
	return SBorder::OnKeyDown(MyGeometry, InKeyEvent);
}

FReply SEditableTextBox::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	return FReply::Handled().SetUserFocus(AsShared(), EFocusCause::Mouse);
}

void SEditableTextBox::Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime)
{
	SyncFromBoundText();
}
