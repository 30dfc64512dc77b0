#include "Widgets/SWindow.h"

#include "Application/SlateApplicationBase.h"

SWindow::SWindow()
	: Type(EWindowType::Normal)
	, bIsPopupWindow(false)
{
}

void SWindow::Construct(const FArguments& InArgs)
{
	Title = InArgs._Title;
	ClientSize = InArgs._ClientSize;
	Type = InArgs._Type;
	bIsPopupWindow = InArgs._IsPopupWindow;
	ChildSlot[InArgs._Content.Widget];
}

void SWindow::SetContent(TSharedRef<SWidget> InContent)
{
	ChildSlot[InContent];
}

void SWindow::NotifyWindowBeingDestroyed()
{
	OnWindowClosed.ExecuteIfBound(SharedThis(this));
}

void SWindow::RequestDestroyWindow()
{
	if (FSlateApplicationBase::IsInitialized())
	{
		FSlateApplicationBase::Get().RequestDestroyWindow(SharedThis(this));
	}
}
