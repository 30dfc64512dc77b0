#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Framework/SlateDelegates.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"

/**
 * A one-line text editor with a caret and a selection, edited as the engine's editable text is: typed
 * characters replace the selection or go in at the caret; Backspace and Delete erase the selection or
 * the character before or after the caret (Ctrl: up to the word boundary); Left and Right move the caret
 * by a character (Ctrl: to the previous or next word's start) or, without Shift, collapse a selection to
 * its start or end; Home and End go to the text's ends; Shift with any of these extends the selection
 * from where it began; Ctrl+A selects everything; Up and Down are left to navigation. Focus given other
 * than by the mouse puts the caret at the end and, with SelectAllTextWhenFocused, selects the text; a
 * click puts the caret where it lands (the host has no text layout: at the end) and, on the click that
 * gives focus, selects all with SelectAllTextWhenFocused. Losing focus clears the selection.
 *
 * Every change of the text is reported to OnTextChanged: each typed or removed character, and a text
 * set from code (SetText) that differs from the current one, which moves the caret to the end. The text
 * is committed (OnTextCommitted) on Enter, with ETextCommit::OnEnter, and whenever the box loses keyboard
 * focus, with the kind that matches the cause: OnUserMovedFocus for a click or Tab elsewhere, OnCleared
 * when focus is cleared, Default otherwise. After an Enter commit the box gives up focus unless
 * ClearKeyboardFocusOnCommit is false. The engine edits in an inner SEditableText; here the box itself
 * takes focus.
 */
class SLATE_API SEditableTextBox : public SBorder
{
public:
	SLATE_BEGIN_ARGS(SEditableTextBox)
		: _IsReadOnly(false)
		, _IsPassword(false)
		, _IsCaretMovedWhenGainFocus(true)
		, _SelectAllTextWhenFocused(false)
		, _RevertTextOnEscape(false)
		, _ClearKeyboardFocusOnCommit(true)
		, _SelectAllTextOnCommit(false)
		, _MinDesiredWidth(0.f)
	{
	}
	SLATE_ATTRIBUTE(FText, Text)
	SLATE_ATTRIBUTE(FText, HintText)
	SLATE_ATTRIBUTE(FSlateFontInfo, Font)
	SLATE_ATTRIBUTE(bool, IsReadOnly)
	SLATE_ATTRIBUTE(bool, IsPassword)
	SLATE_ATTRIBUTE(bool, IsCaretMovedWhenGainFocus)
	SLATE_ATTRIBUTE(bool, SelectAllTextWhenFocused)
	SLATE_ATTRIBUTE(bool, RevertTextOnEscape)
	SLATE_ATTRIBUTE(bool, ClearKeyboardFocusOnCommit)
	SLATE_ATTRIBUTE(bool, SelectAllTextOnCommit)
	SLATE_ATTRIBUTE(float, MinDesiredWidth)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_EVENT(FOnTextChanged, OnTextChanged)
	SLATE_EVENT(FOnTextCommitted, OnTextCommitted)
	SLATE_EVENT(FOnVerifyTextChanged, OnVerifyTextChanged)
	SLATE_EVENT(FOnKeyDown, OnKeyDownHandler)
	SLATE_END_ARGS()

	SEditableTextBox();
	void Construct(const FArguments& InArgs);

	/** The text as it stands, edits included. */
	FText GetText() const;
	/** Replaces the text; a text that differs from the current one is reported to OnTextChanged. */
	void SetText(const TAttribute<FText>& InNewText);
	FText GetHintText() const { return HintText.Get(FText::GetEmpty()); }
	void SetHintText(const TAttribute<FText>& InHintText) { HintText = InHintText; }
	void SetIsReadOnly(TAttribute<bool> InIsReadOnly) { ReadOnlyState = InIsReadOnly; }
	bool IsTextReadOnly() const { return ReadOnlyState.Get(); }
	void SetIsPassword(TAttribute<bool> InIsPassword) { PasswordState = InIsPassword; }
	bool IsTextPassword() const { return PasswordState.Get(); }
	void SetFont(const TAttribute<FSlateFontInfo>& InFont) { Font = InFont; }
	void SetSelectAllTextWhenFocused(const TAttribute<bool>& InSelectAllTextWhenFocused) { SelectAllTextWhenFocused = InSelectAllTextWhenFocused; }
	void SetClearKeyboardFocusOnCommit(const TAttribute<bool>& InClearKeyboardFocusOnCommit) { ClearKeyboardFocusOnCommit = InClearKeyboardFocusOnCommit; }
	void SetMinimumDesiredWidth(const TAttribute<float>& InMinimumDesiredWidth) { MinDesiredWidth = InMinimumDesiredWidth; }
	float GetMinimumDesiredWidth() const { return MinDesiredWidth.Get(); }
	bool GetSelectAllTextWhenFocused() const { return SelectAllTextWhenFocused.Get(); }

	void SelectAllText();
	void ClearSelection();
	bool AnyTextSelected() const;
	FText GetSelectedText() const;

	virtual bool SupportsKeyboardFocus() const override { return true; }
	virtual FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent) override;
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent) override;
	virtual FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent) override;
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;

protected:
	friend struct FEditableTextInspection;

	/** Puts the caret at Offset; with bSelect the selection runs from where it began (or the old caret) to there. */
	void MoveCaretTo(int32 Offset, bool bSelect);
	/** Replaces the selection (or nothing, at the caret) with Insert; false when the box is read-only. */
	bool ReplaceSelection(const FString& Insert);
	/** Applies an edit made by the user and leaves the caret at NewCaret; false when the box is read-only or nothing changed. */
	bool ApplyEdit(const FString& NewString, int32 NewCaret);
	/** Left or Right, as the engine's cursor moves: by a character or to a word's start, collapsing a selection first. */
	void MoveHorizontally(int32 Direction, bool bByWord, bool bSelect);
	/** Backspace or Delete: the selection, else the character (Ctrl: up to the word boundary) before or after the caret. */
	void Erase(int32 Direction, bool bByWord);
	void CommitText(ETextCommit::Type CommitType);
	/** Takes a new text from a bound Text attribute, while the user is not editing unless forced. */
	void SyncFromBoundText(bool bEvenWhileEditing = false) const;

	TAttribute<FText> BoundText;
	TAttribute<FText> HintText;
	TAttribute<FSlateFontInfo> Font;
	TAttribute<bool> ReadOnlyState;
	TAttribute<bool> PasswordState;
	TAttribute<bool> CaretMovedWhenGainFocus;
	TAttribute<bool> SelectAllTextWhenFocused;
	TAttribute<bool> RevertTextOnEscape;
	TAttribute<bool> ClearKeyboardFocusOnCommit;
	TAttribute<bool> SelectAllTextOnCommit;
	TAttribute<float> MinDesiredWidth;
	FOnTextChanged OnTextChanged;
	FOnTextCommitted OnTextCommitted;
	FOnVerifyTextChanged OnVerifyTextChanged;
	FOnKeyDown OnKeyDownHandler;

	mutable FText EditedText;
	/** What the text was when the box took focus, for Escape with RevertTextOnEscape. */
	FText TextBeforeEditing;
	/** Offsets in the text, in UTF-16 code units. */
	mutable int32 CaretOffset;
	/** Where the selection began; the caret is its other end. Unset, or at the caret, when nothing is selected. */
	TOptional<int32> SelectionStart;
	/** The press that gave the box focus selects all on its release, with SelectAllTextWhenFocused. */
	bool bWasFocusedByLastMouseDown;
};
