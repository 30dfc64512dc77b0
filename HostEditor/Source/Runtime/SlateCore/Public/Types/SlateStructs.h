#pragma once

#include "CoreMinimal.h"

/** A size that may be left to the widget's content. */
struct FOptionalSize
{
	FOptionalSize()
		: Size(-1.f)
	{
	}
	FOptionalSize(const float SpecifiedSize)
		: Size(SpecifiedSize)
	{
	}

	bool IsSet() const { return Size != -1.f; }
	float Get() const { return Size; }
	bool operator==(const FOptionalSize& Other) const { return Size == Other.Size; }
	bool operator!=(const FOptionalSize& Other) const { return Size != Other.Size; }

private:
	float Size;
};

/** How a slot of a box or splitter takes its share of the length. */
struct FSizeParam
{
	enum ESizeRule
	{
		/** As much as its content asks for. */
		SizeRule_Auto,
		/** A share of what is left, in proportion to its value. */
		SizeRule_Stretch,
		SizeRule_StretchContent,
	};
};
