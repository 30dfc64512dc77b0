// The children of a widget and the slots that hold them. A slot knows the widget it belongs to and
// makes that widget the parent of its content, so that parents can be walked from any widget.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"

#include <memory>
#include <vector>

class SWidget;

class SLATECORE_API FChildren
{
public:
	explicit FChildren(SWidget* InOwner)
		: Owner(InOwner)
	{
	}
	virtual ~FChildren() = default;
	FChildren(const FChildren&) = delete;
	FChildren& operator=(const FChildren&) = delete;

	virtual int32 Num() const = 0;
	virtual TSharedRef<SWidget> GetChildAt(int32 Index) = 0;
	virtual TSharedRef<const SWidget> GetChildAt(int32 Index) const = 0;

	SWidget& GetOwner() const
	{
		check(Owner);
		return *Owner;
	}

protected:
	SWidget* Owner;
};

/** The children of a widget that has none. */
class SLATECORE_API FNoChildren : public FChildren
{
public:
	static FNoChildren NoChildrenInstance;

	FNoChildren()
		: FChildren(nullptr)
	{
	}
	virtual int32 Num() const override { return 0; }
	virtual TSharedRef<SWidget> GetChildAt(int32 Index) override;
	virtual TSharedRef<const SWidget> GetChildAt(int32 Index) const override;
};

/** Holds one child widget; the null widget while empty. */
class SLATECORE_API FSlotBase
{
public:
	FSlotBase();
	explicit FSlotBase(const TSharedRef<SWidget>& InWidget);
	virtual ~FSlotBase();
	FSlotBase(const FSlotBase&) = delete;
	FSlotBase& operator=(const FSlotBase&) = delete;

	void AttachWidget(const TSharedRef<SWidget>& InWidget);
	/** Empties the slot and returns what it held (null when it held nothing). */
	const TSharedPtr<SWidget> DetachWidget();
	const TSharedRef<SWidget>& GetWidget() const { return Widget; }

	/** The widget whose children this slot belongs to; it becomes the parent of the slot's content. */
	void SetOwnerWidget(SWidget* InOwner);
	SWidget* GetOwnerWidget() const { return Owner; }

private:
	void AssignParent();
	void ReleaseParent();

	SWidget* Owner;
	TSharedRef<SWidget> Widget;
};

template<typename SlotType>
class TSlotBase : public FSlotBase
{
public:
	TSlotBase() = default;
	explicit TSlotBase(const TSharedRef<SWidget>& InWidget)
		: FSlotBase(InWidget)
	{
	}

	SlotType& operator[](const TSharedRef<SWidget>& InChildWidget)
	{
		AttachWidget(InChildWidget);
		return static_cast<SlotType&>(*this);
	}
	SlotType& Expose(SlotType*& OutVarToInit)
	{
		OutVarToInit = static_cast<SlotType*>(this);
		return static_cast<SlotType&>(*this);
	}
};

template<typename MixedIntoType>
class TAlignmentWidgetSlotMixin
{
public:
	MixedIntoType& HAlign(EHorizontalAlignment InHAlignment)
	{
		HAlignment = InHAlignment;
		return static_cast<MixedIntoType&>(*this);
	}
	MixedIntoType& VAlign(EVerticalAlignment InVAlignment)
	{
		VAlignment = InVAlignment;
		return static_cast<MixedIntoType&>(*this);
	}
	void SetHorizontalAlignment(EHorizontalAlignment Alignment) { HAlignment = Alignment; }
	void SetVerticalAlignment(EVerticalAlignment Alignment) { VAlignment = Alignment; }
	EHorizontalAlignment GetHorizontalAlignment() const { return HAlignment; }
	EVerticalAlignment GetVerticalAlignment() const { return VAlignment; }

protected:
	TAlignmentWidgetSlotMixin(EHorizontalAlignment InHAlignment = HAlign_Fill, EVerticalAlignment InVAlignment = VAlign_Fill)
		: HAlignment(InHAlignment)
		, VAlignment(InVAlignment)
	{
	}

	EHorizontalAlignment HAlignment;
	EVerticalAlignment VAlignment;
};

template<typename MixedIntoType>
class TPaddingWidgetSlotMixin
{
public:
	MixedIntoType& Padding(const TAttribute<FMargin>& InPadding)
	{
		SlotPadding = InPadding;
		return static_cast<MixedIntoType&>(*this);
	}
	MixedIntoType& Padding(float Uniform) { return Padding(TAttribute<FMargin>(FMargin(Uniform))); }
	MixedIntoType& Padding(float Horizontal, float Vertical) { return Padding(TAttribute<FMargin>(FMargin(Horizontal, Vertical))); }
	MixedIntoType& Padding(float Left, float Top, float Right, float Bottom) { return Padding(TAttribute<FMargin>(FMargin(Left, Top, Right, Bottom))); }
	void SetPadding(const TAttribute<FMargin>& InPadding) { SlotPadding = InPadding; }
	const FMargin& GetPadding() const { return SlotPadding.Get(); }

protected:
	TPaddingWidgetSlotMixin()
		: SlotPadding(FMargin(0.f))
	{
	}

	TAttribute<FMargin> SlotPadding;
};

/** A slot with content alignment and padding. */
template<typename SlotType>
class TBasicLayoutWidgetSlot : public TSlotBase<SlotType>, public TPaddingWidgetSlotMixin<SlotType>, public TAlignmentWidgetSlotMixin<SlotType>
{
public:
	TBasicLayoutWidgetSlot(EHorizontalAlignment InHAlignment = HAlign_Fill, EVerticalAlignment InVAlignment = VAlign_Fill)
		: TAlignmentWidgetSlotMixin<SlotType>(InHAlignment, InVAlignment)
	{
	}
};

/** The one child of a compound widget (its ChildSlot), with alignment and padding. */
class SLATECORE_API FSingleWidgetChildrenWithBasicLayoutSlot : public FChildren, public TBasicLayoutWidgetSlot<FSingleWidgetChildrenWithBasicLayoutSlot>
{
public:
	explicit FSingleWidgetChildrenWithBasicLayoutSlot(SWidget* InOwner);

	virtual int32 Num() const override { return 1; }
	virtual TSharedRef<SWidget> GetChildAt(int32 ChildIndex) override;
	virtual TSharedRef<const SWidget> GetChildAt(int32 ChildIndex) const override;
};

typedef FSingleWidgetChildrenWithBasicLayoutSlot FCompoundWidgetOneChildSlot;
typedef FSingleWidgetChildrenWithBasicLayoutSlot FSimpleSlot;

/** Children held in slots of one kind; the panel owns the slots. */
template<typename SlotType>
class TPanelChildren : public FChildren
{
public:
	explicit TPanelChildren(SWidget* InOwner)
		: FChildren(InOwner)
	{
	}

	virtual int32 Num() const override { return int32(Slots.size()); }
	virtual TSharedRef<SWidget> GetChildAt(int32 Index) override { return (*this)[Index].GetWidget(); }
	virtual TSharedRef<const SWidget> GetChildAt(int32 Index) const override { return (*this)[Index].GetWidget(); }

	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	SlotType& operator[](int32 Index)
	{
		check(IsValidIndex(Index));
		return *Slots[Index];
	}
	const SlotType& operator[](int32 Index) const
	{
		check(IsValidIndex(Index));
		return *Slots[Index];
	}

	/** Takes ownership of the slot. */
	int32 Add(SlotType* Slot)
	{
		Insert(Slot, Num());
		return Num() - 1;
	}
	void Insert(SlotType* Slot, int32 Index)
	{
		check(Slot != nullptr && Index >= 0 && Index <= Num());
		Slots.emplace(Slots.begin() + Index, Slot);
		Slot->SetOwnerWidget(Owner);
	}
	void RemoveAt(int32 Index)
	{
		check(IsValidIndex(Index));
		Slots.erase(Slots.begin() + Index);
	}
	void Empty() { Slots.clear(); }

private:
	std::vector<std::unique_ptr<SlotType>> Slots;
};
