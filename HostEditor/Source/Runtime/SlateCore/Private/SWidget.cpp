#include "Widgets/SWidget.h"

#include "Application/SlateApplicationBase.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SNullWidget.h"

#include <atomic>
#include <cstring>
#include <string>
#include <unordered_map>

namespace
{
	std::atomic<uint64> NextWidgetId(1);

	/**
	 * The name of a declaration's spelling (a widget type, a source file), made once per spelling: every
	 * widget is declared by one of a few literals, and making a name from text is most of what a widget costs
	 * to make. A literal's address can come back in another library after its own was unloaded, so a hit
	 * counts only when the text matches too.
	 */
	FName NameOfLiteral(const ANSICHAR* Literal)
	{
		struct FEntry
		{
			std::string Text;
			FName Name;
		};
		thread_local std::unordered_map<const ANSICHAR*, FEntry> Names;
		FEntry& Entry = Names[Literal];
		if (Entry.Name.IsNone() || std::strcmp(Entry.Text.c_str(), Literal) != 0)
		{
			Entry.Text = Literal;
			Entry.Name = FName(Literal);
		}
		return Entry.Name;
	}
}

SWidget::SWidget()
	: EnabledState(true)
	, Visibility(EVisibility::Visible)
	, TypeOfWidget(TEXT("SWidget"))
	, CreatedOnLine(0)
	, ParentWidgetRaw(nullptr)
	, Id(NextWidgetId++)
{
}

SWidget::~SWidget() = default;

void SWidget::SWidgetConstruct(const FSlateBaseNamedArgs& Args)
{
	EnabledState = Args._IsEnabled;
	Visibility = Args._Visibility;
	ToolTipText = Args._ToolTipText;
	Tag = Args._Tag;
}

void SWidget::SetDebugInfo(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine, size_t InAllocSize)
{
	TypeOfWidget = NameOfLiteral(InType);
	CreatedInFile = NameOfLiteral(InFile);
	CreatedOnLine = OnLine;
}

FReply SWidget::OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent)
{
	return FReply::Unhandled();
}

void SWidget::OnFocusLost(const FFocusEvent& InFocusEvent)
{
}

FReply SWidget::OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (SupportsKeyboardFocus() && FSlateApplicationBase::IsInitialized())
	{
		const EUINavigation Direction = FSlateApplicationBase::Get().GetNavigationDirectionFromKey(InKeyEvent);
		if (Direction != EUINavigation::Invalid)
		{
			return FReply::Handled().SetNavigation(Direction, ENavigationGenesis::Keyboard);
		}
	}
	return FReply::Unhandled();
}

FReply SWidget::OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent)
{
	return FReply::Unhandled();
}

void SWidget::Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime)
{
}

FNavigationReply SWidget::OnNavigation(const FGeometry& MyGeometry, const FNavigationEvent& InNavigationEvent)
{
	return FNavigationReply::Escape();
}

bool SWidget::SupportsKeyboardFocus() const
{
	return false;
}

bool SWidget::HasKeyboardFocus() const
{
	return FSlateApplicationBase::IsInitialized() && FSlateApplicationBase::Get().GetKeyboardFocusedWidget().Get() == this;
}

bool SWidget::HasFocusedDescendants() const
{
	if (!FSlateApplicationBase::IsInitialized())
	{
		return false;
	}
	TSharedPtr<SWidget> Focused = FSlateApplicationBase::Get().GetKeyboardFocusedWidget();
	for (TSharedPtr<SWidget> Ancestor = Focused.IsValid() ? Focused->GetParentWidget() : nullptr; Ancestor.IsValid(); Ancestor = Ancestor->GetParentWidget())
	{
		if (Ancestor.Get() == this)
		{
			return true;
		}
	}
	return false;
}

bool SWidget::HasAnyUserFocusOrFocusedDescendants() const
{
	return HasKeyboardFocus() || HasFocusedDescendants();
}

bool SWidget::IsEnabled() const
{
	if (!EnabledState.Get())
	{
		return false;
	}
	TSharedPtr<SWidget> Parent = GetParentWidget();
	return !Parent.IsValid() || Parent->IsEnabled();
}

void SWidget::SetEnabled(TAttribute<bool> InEnabledState)
{
	EnabledState = MoveTemp(InEnabledState);
}

EVisibility SWidget::GetVisibility() const
{
	return Visibility.Get();
}

void SWidget::SetVisibility(TAttribute<EVisibility> InVisibility)
{
	Visibility = MoveTemp(InVisibility);
}

void SWidget::SetToolTipText(const TAttribute<FText>& InToolTipText)
{
	ToolTipText = InToolTipText;
}

void SWidget::SetToolTipText(const FText& InToolTipText)
{
	ToolTipText = InToolTipText;
}

FText SWidget::GetToolTipText() const
{
	return ToolTipText.IsSet() ? ToolTipText.Get() : FText::GetEmpty();
}

TSharedPtr<SWidget> SWidget::GetParentWidget() const
{
	return ParentWidgetPtr.Pin();
}

void SWidget::AssignParentWidget(TSharedPtr<SWidget> InParent)
{
	if (this == &SNullWidget::NullWidget.Get())
	{
		return;
	}
	ParentWidgetRaw = InParent.Get();
	ParentWidgetPtr = InParent;
}

void SWidget::AssignParentFromSlot(SWidget* InParent)
{
	// The null widget fills every empty slot at once, so it has no one parent.
	if (this == &SNullWidget::NullWidget.Get())
	{
		return;
	}
	ParentWidgetRaw = InParent;
	// A parent that is not yet owned by a shared reference (a slot filled in its constructor) cannot be
	// held weakly; such a child reports no parent.
	SharedPointerInternals::FAccess::Std(ParentWidgetPtr) = InParent ? InParent->weak_from_this() : std::weak_ptr<SWidget>();
}

bool SWidget::ConditionallyDetatchParentWidget(SWidget* InExpectedParent)
{
	if (ParentWidgetRaw != InExpectedParent)
	{
		return false;
	}
	ParentWidgetRaw = nullptr;
	ParentWidgetPtr.Reset();
	return true;
}

FString SWidget::GetReadableLocation() const
{
	return CreatedInFile.IsNone() ? FString() : FString::Printf(TEXT("%s(%d)"), *CreatedInFile.ToString(), CreatedOnLine);
}

FName SWidget::GetCreatedInLocation() const
{
	return CreatedInFile.IsNone() ? FName() : FName(*GetReadableLocation());
}
