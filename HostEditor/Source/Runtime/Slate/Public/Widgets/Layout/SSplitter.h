#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

DECLARE_DELEGATE_OneParam(FOnSlotResized, float)

	/** Children side by side (or one above the other), each taking a share of the length by its value. */
	class SLATE_API SSplitter : public SPanel
{
public:
	enum ESizeRule
	{
		/** As much as its content asks for. */
		SizeToContent,
		/** Its value's share of the length. */
		FractionOfParent
	};

	enum EResizeMode
	{
		FixedPosition,
		FixedSize,
		Fill
	};

	class SLATE_API FSlot : public TSlotBase<FSlot>
	{
	public:
		FSlot();

		FSlot& Value(const TAttribute<float>& InValue)
		{
			SizeValue = InValue;
			return *this;
		}
		FSlot& SizeRule(const TAttribute<ESizeRule>& InSizeRule)
		{
			SizingRule = InSizeRule;
			return *this;
		}
		FSlot& OnSlotResized(const FOnSlotResized& InHandler)
		{
			OnSlotResizedHandler = InHandler;
			return *this;
		}
		FSlot& MinSize(float InMinSize)
		{
			MinSizeValue = InMinSize;
			return *this;
		}

		float GetSizeValue() const { return SizeValue.Get(); }
		void SetSizeValue(TAttribute<float> InValue) { SizeValue = InValue; }
		ESizeRule GetSizingRule() const { return SizingRule.Get(); }
		float GetMinSize() const { return MinSizeValue; }

	private:
		TAttribute<float> SizeValue;
		TAttribute<ESizeRule> SizingRule;
		FOnSlotResized OnSlotResizedHandler;
		float MinSizeValue;
	};

	/** A new slot for a declaration (+ SSplitter::Slot()); the splitter takes ownership of it. */
	static FSlot& Slot() { return *(new FSlot()); }

	SLATE_BEGIN_ARGS(SSplitter)
		: _Orientation(Orient_Horizontal)
		, _ResizeMode(EResizeMode::FixedPosition)
		, _PhysicalSplitterHandleSize(5.f)
		, _HitDetectionSplitterHandleSize(5.f)
	{
	}
	SLATE_SUPPORTS_SLOT(SSplitter::FSlot)
	SLATE_ARGUMENT(EOrientation, Orientation)
	SLATE_ARGUMENT(EResizeMode, ResizeMode)
	SLATE_ARGUMENT(float, PhysicalSplitterHandleSize)
	SLATE_ARGUMENT(float, HitDetectionSplitterHandleSize)
	SLATE_EVENT(FSimpleDelegate, OnSplitterFinishedResizing)
	SLATE_END_ARGS()

	SSplitter();
	void Construct(const FArguments& InArgs);

	virtual FChildren* GetChildren() override { return &Children; }

	/** A new slot at AtIndex (at the end for INDEX_NONE). */
	FSlot& AddSlot(int32 AtIndex = INDEX_NONE);
	FSlot& SlotAt(int32 SlotIndex) { return Children[SlotIndex]; }
	const FSlot& SlotAt(int32 SlotIndex) const { return Children[SlotIndex]; }
	int32 NumSlots() const { return Children.Num(); }
	void RemoveAt(int32 IndexToRemove) { Children.RemoveAt(IndexToRemove); }
	void ClearChildren() { Children.Empty(); }
	void SetOrientation(EOrientation NewOrientation) { Orientation = NewOrientation; }
	EOrientation GetOrientation() const { return Orientation; }

private:
	TPanelChildren<FSlot> Children;
	EOrientation Orientation;
	EResizeMode ResizeMode;
	float PhysicalSplitterHandleSize;
	FSimpleDelegate OnSplitterFinishedResizing;
};
