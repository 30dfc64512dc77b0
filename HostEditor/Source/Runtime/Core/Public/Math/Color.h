// Linear (not gamma-corrected) RGBA colour with float components.
#pragma once

#include "CoreTypes.h"

struct FLinearColor
{
	float R;
	float G;
	float B;
	float A;

	FLinearColor()
		: R(0.f)
		, G(0.f)
		, B(0.f)
		, A(0.f)
	{
	}
	FLinearColor(float InR, float InG, float InB, float InA = 1.f)
		: R(InR)
		, G(InG)
		, B(InB)
		, A(InA)
	{
	}
	explicit FLinearColor(EForceInit)
		: FLinearColor()
	{
	}

	bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	bool operator!=(const FLinearColor& C) const { return !(*this == C); }
	FLinearColor CopyWithNewOpacity(float NewOpacity) const { return FLinearColor(R, G, B, NewOpacity); }

	static CORE_API const FLinearColor White;
	static CORE_API const FLinearColor Gray;
	static CORE_API const FLinearColor Black;
	static CORE_API const FLinearColor Transparent;
	static CORE_API const FLinearColor Red;
	static CORE_API const FLinearColor Green;
	static CORE_API const FLinearColor Blue;
	static CORE_API const FLinearColor Yellow;
};
