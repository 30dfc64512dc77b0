#include "Widgets/Input/SMenuAnchor.h"

#include "Framework/Application/SlateApplication.h"

SMenuAnchor::SMenuAnchor()
	: Children(this)
{
}

SMenuAnchor::~SMenuAnchor()
{
	// A menu outlives nothing that opened it.
	TSharedPtr<IMenu> Menu = PopupMenuPtr.Pin();
	if (Menu.IsValid())
	{
		Menu->Dismiss();
	}
}

void SMenuAnchor::Construct(const FArguments& InArgs)
{
	Children[InArgs._Content.Widget];
	if (InArgs._MenuContent.Widget != SNullWidget::NullWidget)
	{
		MenuContent = InArgs._MenuContent.Widget;
	}
	OnGetMenuContent = InArgs._OnGetMenuContent;
	OnMenuOpenChanged = InArgs._OnMenuOpenChanged;
	Placement = InArgs._Placement;
}

bool SMenuAnchor::IsOpen() const
{
	TSharedPtr<IMenu> Menu = PopupMenuPtr.Pin();
	return Menu.IsValid() && !Menu->IsDismissed();
}

TSharedPtr<SWindow> SMenuAnchor::GetMenuWindow() const
{
	TSharedPtr<IMenu> Menu = PopupMenuPtr.Pin();
	return Menu.IsValid() && !Menu->IsDismissed() ? Menu->GetOwnedWindow() : nullptr;
}

void SMenuAnchor::SetIsOpen(bool InIsOpen, const bool bFocusMenu, const int32 FocusUserIndex)
{
	if (IsOpen() == InIsOpen || !FSlateApplication::IsInitialized())
	{
		return;
	}
	if (InIsOpen)
	{
		if (OnGetMenuContent.IsBound())
		{
			SetMenuContent(OnGetMenuContent.Execute());
		}
		if (!MenuContent.IsValid())
		{
			return;
		}
		FSlateApplication& Application = FSlateApplication::Get();
		FWidgetPath PathToAnchor;
		Application.FindPathToWidget(AsShared(), PathToAnchor);
		TSharedPtr<IMenu> Menu = Application.PushMenu(AsShared(), PathToAnchor, MenuContent.ToSharedRef(), FVector2D(0, 0), FPopupTransitionEffect(FPopupTransitionEffect::ComboButton), bFocusMenu);
		PopupMenuPtr = Menu;
		Menu->GetOnMenuDismissed().AddSP(this, &SMenuAnchor::OnMenuDismissed);
		OnMenuOpenChanged.ExecuteIfBound(true);
	}
	else
	{
		// Closing is reported by OnMenuDismissed, whoever closes the menu.
		TSharedPtr<IMenu> Menu = PopupMenuPtr.Pin();
		Menu->Dismiss();
	}
}

void SMenuAnchor::OnMenuDismissed(TSharedRef<IMenu> InMenu)
{
	if (PopupMenuPtr.Pin() == InMenu)
	{
		PopupMenuPtr.Reset();
		OnMenuOpenChanged.ExecuteIfBound(false);
	}
}
