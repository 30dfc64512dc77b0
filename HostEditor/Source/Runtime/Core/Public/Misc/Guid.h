// A globally unique identifier, as the engine keys Live Link sources and other runtime objects.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

namespace EGuidFormats
{
	enum class Type
	{
		/** 32 upper-case hexadecimal digits. */
		Digits,
		/** 8-4-4-4-12 groups with hyphens. */
		DigitsWithHyphens,
	};
}

struct CORE_API FGuid
{
	FGuid()
		: A(0)
		, B(0)
		, C(0)
		, D(0)
	{
	}
	FGuid(uint32 InA, uint32 InB, uint32 InC, uint32 InD)
		: A(InA)
		, B(InB)
		, C(InC)
		, D(InD)
	{
	}

	static FGuid NewGuid();

	bool IsValid() const { return (A | B | C | D) != 0; }
	void Invalidate() { A = B = C = D = 0; }
	FString ToString(EGuidFormats::Type Format = EGuidFormats::Type::Digits) const;

	friend bool operator==(const FGuid& X, const FGuid& Y) { return ((X.A ^ Y.A) | (X.B ^ Y.B) | (X.C ^ Y.C) | (X.D ^ Y.D)) == 0; }
	friend bool operator!=(const FGuid& X, const FGuid& Y) { return !(X == Y); }
	friend bool operator<(const FGuid& X, const FGuid& Y)
	{
		return X.A != Y.A ? X.A < Y.A : X.B != Y.B ? X.B < Y.B
									: X.C != Y.C   ? X.C < Y.C
												   : X.D < Y.D;
	}
	friend uint32 GetTypeHash(const FGuid& Guid) { return Guid.A ^ (Guid.B * 0x9E3779B1u) ^ (Guid.C * 0x85EBCA77u) ^ (Guid.D * 0xC2B2AE3Du); }

	uint32 A;
	uint32 B;
	uint32 C;
	uint32 D;
};
