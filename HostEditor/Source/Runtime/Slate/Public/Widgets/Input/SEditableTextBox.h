#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Framework/SlateDelegates.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"

/**
 * A one-line text editor. Typed characters go in at the caret, which stays at the end of the text;
 * Backspace removes the character before it. With the whole text selected (SelectAllTextWhenFocused,
 * Ctrl+A) typing replaces it and Backspace or Delete clears it.
 *
 * Every change of the text is reported to OnTextChanged: each typed or removed character, and a text
 * set from code (SetText) that differs from the current one. The text is committed (OnTextCommitted)
 * on Enter, with ETextCommit::OnEnter, and whenever the box loses keyboard focus, with the kind that
 * matches the cause: OnUserMovedFocus for a click or Tab elsewhere, OnCleared when focus is cleared,
 * Default otherwise. After an Enter commit the box gives up focus unless ClearKeyboardFocusOnCommit
 * is false. The engine edits in an inner SEditableText; here the box itself takes focus.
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
	bool AnyTextSelected() const { return bAllTextSelected && !EditedText.IsEmpty(); }
	FText GetSelectedText() const { return AnyTextSelected() ? EditedText : FText::GetEmpty(); }

	virtual bool SupportsKeyboardFocus() const override { return true; }
	virtual FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent) override;
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent) override;
	virtual FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent) override;
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;

protected:
	/** Applies an edit made by the user; false when the box is read-only or the verifier refuses it. */
	bool ApplyEdit(const FString& NewString);
	void CommitText(ETextCommit::Type CommitType);
	/** Takes a new text from a bound Text attribute, while the user is not editing unless forced. */
	void SyncFromBoundText(bool bEvenWhileEditing = false) const;

	TAttribute<FText> BoundText;
	TAttribute<FText> HintText;
	TAttribute<FSlateFontInfo> Font;
	TAttribute<bool> ReadOnlyState;
	TAttribute<bool> PasswordState;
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
	bool bAllTextSelected;
};
