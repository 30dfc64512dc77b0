#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

enum class EWindowType
{
	Normal,
	Menu,
	ToolTip,
	Notification,
	CursorDecorator,
	GameWindow
};

class SWindow;
DECLARE_DELEGATE_OneParam(FOnWindowClosed, const TSharedRef<SWindow>&);

/** A top-level window; the application holds the open ones, and menus open in windows of their own. */
class SLATECORE_API SWindow : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SWindow)
		: _Type(EWindowType::Normal)
		, _ClientSize(FVector2D(0, 0))
		, _IsPopupWindow(false)
		, _SupportsMaximize(true)
		, _SupportsMinimize(true)
	{
	}
	SLATE_ARGUMENT(EWindowType, Type)
	SLATE_ATTRIBUTE(FText, Title)
	SLATE_ARGUMENT(FVector2D, ClientSize)
	SLATE_ARGUMENT(bool, IsPopupWindow)
	SLATE_ARGUMENT(bool, SupportsMaximize)
	SLATE_ARGUMENT(bool, SupportsMinimize)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SWindow();
	void Construct(const FArguments& InArgs);

	FText GetTitle() const { return Title.Get(); }
	void SetTitle(const FText& InTitle) { Title = InTitle; }
	void SetContent(TSharedRef<SWidget> InContent);
	TSharedRef<const SWidget> GetContent() const { return ChildSlot.GetWidget(); }
	FVector2D GetClientSizeInScreen() const { return ClientSize; }
	void Resize(FVector2D NewClientSize) { ClientSize = NewClientSize; }

	bool IsRegularWindow() const { return Type == EWindowType::Normal || Type == EWindowType::GameWindow; }
	EWindowType GetWindowType() const { return Type; }
	bool IsPopupWindow() const { return bIsPopupWindow; }

	void SetOnWindowClosed(const FOnWindowClosed& InDelegate) { OnWindowClosed = InDelegate; }
	/** Called by the application as the window is removed. */
	void NotifyWindowBeingDestroyed();
	void RequestDestroyWindow();

	/** A window takes keyboard focus where nothing in it does, so that clicks on empty space end text editing. */
	virtual bool SupportsKeyboardFocus() const override { return true; }

private:
	TAttribute<FText> Title;
	FVector2D ClientSize;
	EWindowType Type;
	bool bIsPopupWindow;
	FOnWindowClosed OnWindowClosed;
};
