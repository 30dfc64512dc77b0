// The base of every widget: enabled state, visibility, tool tip, parent and children, keyboard focus,
// and the input events the application routes to it.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "Input/NavigationReply.h"
#include "Input/Reply.h"
#include "Layout/Children.h"
#include "Layout/Geometry.h"
#include "Layout/Visibility.h"
#include "Types/SlateEnums.h"

struct FSlateBaseNamedArgs;

class SLATECORE_API SWidget : public TSharedFromThis<SWidget>
{
public:
	virtual ~SWidget();
	SWidget(const SWidget&) = delete;
	SWidget& operator=(const SWidget&) = delete;

	/** Takes the arguments every widget has; SNew calls it just before the widget's Construct. */
	void SWidgetConstruct(const FSlateBaseNamedArgs& Args);
	/** Records how the widget was declared; its type is the declared type as written ("SComboBox<FComboItemType>"). */
	void SetDebugInfo(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine, size_t InAllocSize);

	virtual FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent);
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent);
	virtual FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent);
	/** A focusable widget turns the navigation keys (arrows, Tab) into a navigation request. */
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent);
	virtual void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime);
	/** Where a navigation that reaches this widget goes; by default it leaves for the parent to decide. */
	virtual FNavigationReply OnNavigation(const FGeometry& MyGeometry, const FNavigationEvent& InNavigationEvent);

	virtual bool SupportsKeyboardFocus() const;
	virtual bool HasKeyboardFocus() const;
	/** True when a widget below this one has keyboard focus. */
	bool HasFocusedDescendants() const;
	/** True when this widget or one below it has keyboard focus. */
	bool HasAnyUserFocusOrFocusedDescendants() const;

	/** False when this widget or any of its parents is disabled. */
	bool IsEnabled() const;
	void SetEnabled(TAttribute<bool> InEnabledState);
	EVisibility GetVisibility() const;
	virtual void SetVisibility(TAttribute<EVisibility> InVisibility);
	void SetToolTipText(const TAttribute<FText>& InToolTipText);
	void SetToolTipText(const FText& InToolTipText);
	/** The tool tip text given to the widget; empty when it has none. */
	FText GetToolTipText() const;

	virtual FChildren* GetChildren() = 0;
	virtual FChildren* GetAllChildren() { return GetChildren(); }
	/** The widget whose slot holds this one; null for a root and for a widget whose parent is gone. */
	TSharedPtr<SWidget> GetParentWidget() const;
	void AssignParentWidget(TSharedPtr<SWidget> InParent);
	/** Forgets the parent if it is InExpectedParent; true if it was. */
	bool ConditionallyDetatchParentWidget(SWidget* InExpectedParent);
	bool IsParentValid() const { return ParentWidgetPtr.IsValid(); }

	FName GetType() const { return TypeOfWidget; }
	FString GetTypeAsString() const { return TypeOfWidget.ToString(); }
	FName GetTag() const { return Tag; }
	void SetTag(FName InTag) { Tag = InTag; }
	virtual FString GetReadableLocation() const;
	/** "File(Line)" of the declaration that made the widget; named only when asked for. */
	FName GetCreatedInLocation() const;
	/** Unique for the life of the process; the host's handle on a widget. */
	uint64 GetId() const { return Id; }

protected:
	SWidget();

	TAttribute<bool> EnabledState;
	TAttribute<EVisibility> Visibility;
	TAttribute<FText> ToolTipText;

private:
	friend class FSlotBase;
	void AssignParentFromSlot(SWidget* InParent);

	FName TypeOfWidget;
	FName CreatedInFile;
	int32 CreatedOnLine;
	FName Tag;
	TWeakPtr<SWidget> ParentWidgetPtr;
	/** Compared with, never followed: the parent may be on its way out while this widget is still held. */
	SWidget* ParentWidgetRaw;
	uint64 Id;
};
