// Rows and columns of widgets: each slot either takes what its content asks for (auto) or a share
// of what is left (fill).
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Types/SlateStructs.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

class SLATECORE_API SBoxPanel : public SPanel
{
public:
	/** What every box slot holds; the fluent setters are in TSlot. */
	class SLATECORE_API FSlot : public FSlotBase
	{
	public:
		FSizeParam::ESizeRule GetSizeRule() const { return SizeRule; }
		float GetSizeValue() const { return SizeValue.Get(); }
		float GetMaxSize() const { return MaxSize.Get(); }
		EHorizontalAlignment GetHorizontalAlignment() const { return HAlignment; }
		EVerticalAlignment GetVerticalAlignment() const { return VAlignment; }
		const FMargin& GetPadding() const { return SlotPadding.Get(); }

		void SetSizeToAuto() { SizeRule = FSizeParam::SizeRule_Auto; }
		void SetSizeToStretch(const TAttribute<float>& StretchCoefficient)
		{
			SizeRule = FSizeParam::SizeRule_Stretch;
			SizeValue = StretchCoefficient;
		}
		void SetMaxSize(const TAttribute<float>& InMaxSize) { MaxSize = InMaxSize; }
		void SetHorizontalAlignment(EHorizontalAlignment InHAlignment) { HAlignment = InHAlignment; }
		void SetVerticalAlignment(EVerticalAlignment InVAlignment) { VAlignment = InVAlignment; }
		void SetPadding(const TAttribute<FMargin>& InPadding) { SlotPadding = InPadding; }

	protected:
		FSlot();

		FSizeParam::ESizeRule SizeRule;
		TAttribute<float> SizeValue;
		TAttribute<float> MaxSize;
		EHorizontalAlignment HAlignment;
		EVerticalAlignment VAlignment;
		TAttribute<FMargin> SlotPadding;
	};

	template<typename SlotType>
	class TSlot : public FSlot
	{
	public:
		SlotType& HAlign(EHorizontalAlignment InHAlignment)
		{
			HAlignment = InHAlignment;
			return Self();
		}
		SlotType& VAlign(EVerticalAlignment InVAlignment)
		{
			VAlignment = InVAlignment;
			return Self();
		}
		SlotType& Padding(const TAttribute<FMargin>& InPadding)
		{
			SlotPadding = InPadding;
			return Self();
		}
		SlotType& Padding(float Uniform) { return Padding(TAttribute<FMargin>(FMargin(Uniform))); }
		SlotType& Padding(float Horizontal, float Vertical) { return Padding(TAttribute<FMargin>(FMargin(Horizontal, Vertical))); }
		SlotType& Padding(float Left, float Top, float Right, float Bottom) { return Padding(TAttribute<FMargin>(FMargin(Left, Top, Right, Bottom))); }
		SlotType& operator[](const TSharedRef<SWidget>& InWidget)
		{
			AttachWidget(InWidget);
			return Self();
		}
		SlotType& Expose(SlotType*& OutVarToInit)
		{
			OutVarToInit = &Self();
			return Self();
		}

	protected:
		SlotType& Self() { return static_cast<SlotType&>(*this); }
	};

	virtual FChildren* GetChildren() override { return &Children; }
	EOrientation GetOrientation() const { return Orientation; }
	int32 NumSlots() const { return Children.Num(); }
	FSlot& GetSlot(int32 SlotIndex) { return Children[SlotIndex]; }
	const FSlot& GetSlot(int32 SlotIndex) const { return Children[SlotIndex]; }
	/** Removes the slot holding the widget; its index, or INDEX_NONE when no slot holds it. */
	int32 RemoveSlot(const TSharedRef<SWidget>& SlotWidget);
	void ClearChildren() { Children.Empty(); }

protected:
	explicit SBoxPanel(EOrientation InOrientation);

	/** Takes ownership of the slot; INDEX_NONE puts it at the end. */
	void InsertSlot(FSlot* InSlot, int32 Index);

	TPanelChildren<FSlot> Children;
	const EOrientation Orientation;
};

class SLATECORE_API SHorizontalBox : public SBoxPanel
{
public:
	class SLATECORE_API FSlot : public SBoxPanel::TSlot<FSlot>
	{
	public:
		FSlot() = default;

		FSlot& AutoWidth()
		{
			SetSizeToAuto();
			return *this;
		}
		FSlot& FillWidth(const TAttribute<float>& StretchCoefficient)
		{
			SetSizeToStretch(StretchCoefficient);
			return *this;
		}
		FSlot& MaxWidth(const TAttribute<float>& InMaxWidth)
		{
			SetMaxSize(InMaxWidth);
			return *this;
		}
	};

	/** A new slot for a declaration (+ SHorizontalBox::Slot()); the box takes ownership of it. */
	static FSlot& Slot() { return *(new FSlot()); }

	SLATE_BEGIN_ARGS(SHorizontalBox)
	{
	}
	SLATE_SUPPORTS_SLOT(SHorizontalBox::FSlot)
	SLATE_END_ARGS()

	SHorizontalBox();
	void Construct(const FArguments& InArgs);

	FSlot& AddSlot() { return InsertSlot(INDEX_NONE); }
	/** A new slot at Index (at the end for INDEX_NONE). */
	FSlot& InsertSlot(int32 Index = INDEX_NONE);
	FSlot& GetSlot(int32 SlotIndex) { return static_cast<FSlot&>(SBoxPanel::GetSlot(SlotIndex)); }
};

class SLATECORE_API SVerticalBox : public SBoxPanel
{
public:
	class SLATECORE_API FSlot : public SBoxPanel::TSlot<FSlot>
	{
	public:
		FSlot() = default;

		FSlot& AutoHeight()
		{
			SetSizeToAuto();
			return *this;
		}
		FSlot& FillHeight(const TAttribute<float>& StretchCoefficient)
		{
			SetSizeToStretch(StretchCoefficient);
			return *this;
		}
		FSlot& MaxHeight(const TAttribute<float>& InMaxHeight)
		{
			SetMaxSize(InMaxHeight);
			return *this;
		}
	};

	/** A new slot for a declaration (+ SVerticalBox::Slot()); the box takes ownership of it. */
	static FSlot& Slot() { return *(new FSlot()); }

	SLATE_BEGIN_ARGS(SVerticalBox)
	{
	}
	SLATE_SUPPORTS_SLOT(SVerticalBox::FSlot)
	SLATE_END_ARGS()

	SVerticalBox();
	void Construct(const FArguments& InArgs);

	FSlot& AddSlot() { return InsertSlot(INDEX_NONE); }
	/** A new slot at Index (at the end for INDEX_NONE). */
	FSlot& InsertSlot(int32 Index = INDEX_NONE);
	FSlot& GetSlot(int32 SlotIndex) { return static_cast<FSlot&>(SBoxPanel::GetSlot(SlotIndex)); }
};
