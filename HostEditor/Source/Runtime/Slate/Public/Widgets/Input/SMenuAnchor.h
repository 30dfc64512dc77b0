#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/IMenu.h"
#include "Framework/SlateDelegates.h"
#include "Layout/Children.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

class SWindow;

/**
 * A widget that opens a menu next to itself. The menu is shown in a pop-up window that the application
 * owns; its content is built by OnGetMenuContent each time it opens, or is the fixed MenuContent.
 */
class SLATE_API SMenuAnchor : public SPanel
{
public:
	SLATE_BEGIN_ARGS(SMenuAnchor)
		: _Placement(MenuPlacement_BelowAnchor)
	{
	}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_NAMED_SLOT(FArguments, MenuContent)
	SLATE_EVENT(FOnGetContent, OnGetMenuContent)
	SLATE_EVENT(FOnIsOpenChanged, OnMenuOpenChanged)
	SLATE_ATTRIBUTE(EMenuPlacement, Placement)
	SLATE_END_ARGS()

	SMenuAnchor();
	virtual ~SMenuAnchor();
	void Construct(const FArguments& InArgs);

	virtual FChildren* GetChildren() override { return &Children; }

	void SetContent(TSharedRef<SWidget> InContent) { Children[InContent]; }
	virtual void SetMenuContent(TSharedRef<SWidget> InMenuContent) { MenuContent = InMenuContent; }
	void SetOnGetMenuContent(FOnGetContent InOnGetMenuContent) { OnGetMenuContent = InOnGetMenuContent; }

	/** Opens or closes the menu; opening builds its content first. bFocusMenu gives the menu content keyboard focus. */
	virtual void SetIsOpen(bool InIsOpen, const bool bFocusMenu = true, const int32 FocusUserIndex = 0);
	bool IsOpen() const;
	/** Whether a click on the anchor should open the menu (rather than close it). */
	bool ShouldOpenDueToClick() const { return !IsOpen(); }
	/** The pop-up window of the open menu. */
	TSharedPtr<SWindow> GetMenuWindow() const;
	/** The content of the open menu, or the content the next opening shows when it is fixed. */
	TSharedPtr<SWidget> GetMenuContent() const { return MenuContent; }

protected:
	void OnMenuDismissed(TSharedRef<IMenu> InMenu);

	FSingleWidgetChildrenWithBasicLayoutSlot Children;
	TSharedPtr<SWidget> MenuContent;
	FOnGetContent OnGetMenuContent;
	FOnIsOpenChanged OnMenuOpenChanged;
	TAttribute<EMenuPlacement> Placement;
	TWeakPtr<IMenu> PopupMenuPtr;
};
