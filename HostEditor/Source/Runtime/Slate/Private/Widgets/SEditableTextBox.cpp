#include "Widgets/Input/SEditableTextBox.h"

#include "Framework/Application/SlateApplication.h"
#include "InputCoreTypes.h"
#include "Misc/CString.h"
#include "Widgets/Input/EditableTextInspection.h"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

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

	/**
	 * ICU's boundaries in a text, as the engine's break iterators find them: between user-perceived
	 * characters, or between words (a word boundary may sit inside a run of spaces or punctuation).
	 */
	class FTextBoundaries
	{
	public:
		FTextBoundaries(const FString& InText, bool bWords)
			: Text(InText)
			, String(false, reinterpret_cast<const UChar*>(*Text), Text.Len())
		{
			UErrorCode Status = U_ZERO_ERROR;
			Iterator.reset(bWords ? icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), Status) : icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), Status));
			if (U_FAILURE(Status))
			{
				Iterator.reset();
			}
			if (Iterator)
			{
				Iterator->setText(String);
			}
		}

		/** The first boundary after Offset, or the end. */
		int32 After(int32 Offset) const
		{
			const int32 Next = Iterator ? Iterator->following(Offset) : Offset + 1;
			return Next == icu::BreakIterator::DONE ? Text.Len() : FMath::Min(Next, Text.Len());
		}

		/** The last boundary before Offset, or the start. */
		int32 Before(int32 Offset) const
		{
			const int32 Previous = Iterator ? Iterator->preceding(Offset) : Offset - 1;
			return Previous == icu::BreakIterator::DONE ? 0 : FMath::Max(Previous, 0);
		}

		bool IsBoundary(int32 Offset) const { return Iterator ? Iterator->isBoundary(Offset) != 0 : true; }

	private:
		const FString& Text;
		icu::UnicodeString String;
		std::unique_ptr<icu::BreakIterator> Iterator;
	};

	/** A word starts at Offset when a word boundary is there and the piece it opens holds more than white space. */
	bool IsAtWordStart(const FString& Text, const FTextBoundaries& Words, int32 Offset)
	{
		if (Offset >= Text.Len() || !Words.IsBoundary(Offset))
		{
			return false;
		}
		const int32 End = Words.After(Offset);
		for (int32 Index = Offset; Index < End; ++Index)
		{
			if (!FChar::IsWhitespace(Text[Index]))
			{
				return true;
			}
		}
		return false;
	}

	/** From Offset, character by character in Direction, to the next word's start or the text's end. */
	int32 ScanForWordBoundary(const FString& Text, int32 Offset, int32 Direction)
	{
		const FTextBoundaries Characters(Text, false);
		const FTextBoundaries Words(Text, true);
		int32 Location = Direction > 0 ? Characters.After(Offset) : Characters.Before(Offset);
		while (Location > 0 && Location < Text.Len() && !IsAtWordStart(Text, Words, Location))
		{
			Location = Direction > 0 ? Characters.After(Location) : Characters.Before(Location);
		}
		return Location;
	}
}

FEditableTextInspection::FSelection FEditableTextInspection::GetSelection(const SEditableTextBox& TextBox)
{
	TextBox.SyncFromBoundText();
	FSelection Selection;
	Selection.Caret = TextBox.CaretOffset;
	Selection.Anchor = TextBox.SelectionStart.Get(TextBox.CaretOffset);
	return Selection;
}

SEditableTextBox::SEditableTextBox()
	: CaretOffset(0)
	, bWasFocusedByLastMouseDown(false)
{
}

void SEditableTextBox::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	HintText = InArgs._HintText;
	Font = InArgs._Font;
	ReadOnlyState = InArgs._IsReadOnly;
	PasswordState = InArgs._IsPassword;
	CaretMovedWhenGainFocus = InArgs._IsCaretMovedWhenGainFocus;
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
	CaretOffset = EditedText.ToString().Len();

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
			CaretOffset = FMath::Min(CaretOffset, EditedText.ToString().Len());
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
		SelectionStart.Reset();
		CaretOffset = EditedText.ToString().Len();
		OnTextChanged.ExecuteIfBound(EditedText);
	}
}

void SEditableTextBox::SelectAllText()
{
	const int32 Length = EditedText.ToString().Len();
	if (Length == 0)
	{
		return;
	}
	SelectionStart = 0;
	CaretOffset = Length;
}

void SEditableTextBox::ClearSelection()
{
	SelectionStart.Reset();
}

bool SEditableTextBox::AnyTextSelected() const
{
	return SelectionStart.IsSet() && SelectionStart.GetValue() != CaretOffset;
}

FText SEditableTextBox::GetSelectedText() const
{
	if (!AnyTextSelected())
	{
		return FText::GetEmpty();
	}
	const int32 Start = FMath::Min(SelectionStart.GetValue(), CaretOffset);
	const int32 End = FMath::Max(SelectionStart.GetValue(), CaretOffset);
	return FText::FromString(EditedText.ToString().Mid(Start, End - Start));
}

void SEditableTextBox::MoveCaretTo(int32 Offset, bool bSelect)
{
	if (bSelect)
	{
		if (!SelectionStart.IsSet())
		{
			SelectionStart = CaretOffset;
		}
	}
	else
	{
		SelectionStart.Reset();
	}
	CaretOffset = FMath::Clamp(Offset, 0, EditedText.ToString().Len());
}

bool SEditableTextBox::ApplyEdit(const FString& NewString, int32 NewCaret)
{
	if (ReadOnlyState.Get())
	{
		return false;
	}
	SelectionStart.Reset();
	CaretOffset = FMath::Clamp(NewCaret, 0, NewString.Len());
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

bool SEditableTextBox::ReplaceSelection(const FString& Insert)
{
	if (ReadOnlyState.Get())
	{
		return false;
	}
	const FString Current = EditedText.ToString();
	const int32 Start = AnyTextSelected() ? FMath::Min(SelectionStart.GetValue(), CaretOffset) : CaretOffset;
	const int32 End = AnyTextSelected() ? FMath::Max(SelectionStart.GetValue(), CaretOffset) : CaretOffset;
	ApplyEdit(Current.Left(Start) + Insert + Current.RightChop(End), Start + Insert.Len());
	return true;
}

void SEditableTextBox::MoveHorizontally(int32 Direction, bool bByWord, bool bSelect)
{
	const FString Text = EditedText.ToString();
	if (bByWord && IsTextPassword())
	{
		// A password gives away no word breaks: Ctrl goes to the end.
		MoveCaretTo(Direction < 0 ? 0 : Text.Len(), bSelect);
		return;
	}
	int32 From = CaretOffset;
	if (!bSelect && AnyTextSelected())
	{
		// A selection collapses to its start (going left) or end (going right); a character move stops there.
		From = Direction < 0 ? FMath::Min(SelectionStart.GetValue(), CaretOffset) : FMath::Max(SelectionStart.GetValue(), CaretOffset);
		if (!bByWord || IsAtWordStart(Text, FTextBoundaries(Text, true), From))
		{
			MoveCaretTo(From, false);
			return;
		}
	}
	const int32 To = bByWord ? ScanForWordBoundary(Text, From, Direction) : (Direction < 0 ? FTextBoundaries(Text, false).Before(From) : FTextBoundaries(Text, false).After(From));
	MoveCaretTo(To, bSelect);
}

void SEditableTextBox::Erase(int32 Direction, bool bByWord)
{
	if (ReadOnlyState.Get())
	{
		return;
	}
	if (bByWord && !AnyTextSelected())
	{
		MoveHorizontally(Direction, true, true);
	}
	if (AnyTextSelected())
	{
		ReplaceSelection(FString());
		return;
	}
	const FString Text = EditedText.ToString();
	const FTextBoundaries Characters(Text, false);
	const int32 Start = Direction < 0 ? (CaretOffset > 0 ? Characters.Before(CaretOffset) : 0) : CaretOffset;
	const int32 End = Direction < 0 ? CaretOffset : (CaretOffset < Text.Len() ? Characters.After(CaretOffset) : Text.Len());
	SelectionStart.Reset();
	if (Start < End)
	{
		ApplyEdit(Text.Left(Start) + Text.RightChop(End), Start);
	}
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
	const EFocusCause Cause = InFocusEvent.GetCause();
	if (Cause != EFocusCause::Mouse && Cause != EFocusCause::OtherWidgetLostFocus && CaretMovedWhenGainFocus.Get())
	{
		MoveCaretTo(EditedText.ToString().Len(), false);
	}
	// A focusing click selects all when the button is released.
	if (Cause != EFocusCause::Mouse && SelectAllTextWhenFocused.Get())
	{
		SelectAllText();
	}
	return FReply::Handled();
}

void SEditableTextBox::OnFocusLost(const FFocusEvent& InFocusEvent)
{
	if (InFocusEvent.GetCause() != EFocusCause::WindowActivate)
	{
		ClearSelection();
	}
	bWasFocusedByLastMouseDown = false;
	CommitText(CommitTypeForFocusLoss(InFocusEvent.GetCause()));
}

FReply SEditableTextBox::OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent)
{
	const TCHAR Character = InCharacterEvent.GetCharacter();
	switch (Character)
	{
		case TCHAR(8):
			if (!ReadOnlyState.Get())
			{
				Erase(-1, false);
				return FReply::Handled();
			}
			return FReply::Unhandled();
		// Enter, Escape and the Ctrl letters are keys, handled by OnKeyDown.
		case TCHAR('\n'):
		case 1:
		case 3:
		case 13:
		case 22:
		case 24:
		case 25:
		case 26:
		case 27:
		case 127:
			return FReply::Handled();
		default:
			break;
	}
	if (ReadOnlyState.Get() || Character <= 0x1F)
	{
		return FReply::Unhandled();
	}
	ReplaceSelection(FString(1, &Character));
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
	const bool bShift = InKeyEvent.IsShiftDown();
	const bool bControl = InKeyEvent.IsControlDown();
	if (Key == EKeys::Left || Key == EKeys::Right)
	{
		MoveHorizontally(Key == EKeys::Left ? -1 : 1, bControl, bShift);
		return FReply::Handled();
	}
	if (Key == EKeys::Home || Key == EKeys::End)
	{
		MoveCaretTo(Key == EKeys::Home ? 0 : EditedText.ToString().Len(), bShift);
		return FReply::Handled();
	}
	if (Key == EKeys::PageUp || Key == EKeys::PageDown)
	{
		// One line: a page up or down is the same place.
		MoveCaretTo(CaretOffset, bShift);
		return FReply::Handled();
	}
	if (Key == EKeys::Enter && !ReadOnlyState.Get())
	{
		if (InKeyEvent.IsRepeat())
		{
			return FReply::Handled();
		}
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
	if (Key == EKeys::Escape)
	{
		if (AnyTextSelected())
		{
			ClearSelection();
			return FReply::Handled();
		}
		if (!ReadOnlyState.Get() && RevertTextOnEscape.Get() && !EditedText.EqualTo(TextBeforeEditing))
		{
			const FString Original = TextBeforeEditing.ToString();
			ApplyEdit(Original, Original.Len());
			return FReply::Handled();
		}
		return SBorder::OnKeyDown(MyGeometry, InKeyEvent);
	}
	if (Key == EKeys::Delete && !ReadOnlyState.Get())
	{
		// Shift+Delete cuts; the host has no clipboard, so the selection just goes.
		Erase(1, bControl && !bShift && !InKeyEvent.IsAltDown());
		return FReply::Handled();
	}
	// The platform sends Backspace as a character too; the host's keyboard presses the key alone.
	if (Key == EKeys::BackSpace && !ReadOnlyState.Get() && !InKeyEvent.IsAltDown())
	{
		Erase(-1, bControl && !bShift);
		return FReply::Handled();
	}
	if (Key == EKeys::A && bControl && !bShift && !InKeyEvent.IsAltDown())
	{
		SelectAllText();
		return FReply::Handled();
	}
	return SBorder::OnKeyDown(MyGeometry, InKeyEvent);
}

FReply SEditableTextBox::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	if (!HasKeyboardFocus())
	{
		SyncFromBoundText(true);
		bWasFocusedByLastMouseDown = true;
	}
	// With no text layout to hit, a click lands past the text's end.
	MoveCaretTo(EditedText.ToString().Len(), MouseEvent.IsShiftDown());
	return FReply::Handled().SetUserFocus(AsShared(), EFocusCause::Mouse);
}

FReply SEditableTextBox::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	if (bWasFocusedByLastMouseDown)
	{
		bWasFocusedByLastMouseDown = false;
		if (SelectAllTextWhenFocused.Get())
		{
			MoveCaretTo(EditedText.ToString().Len(), false);
			SelectAllText();
		}
	}
	return FReply::Handled();
}

void SEditableTextBox::Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime)
{
	SyncFromBoundText();
}
