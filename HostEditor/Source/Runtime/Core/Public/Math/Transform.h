// A bone's local transform: rotation, translation and per-axis scale, identity by default.
#pragma once

#include "CoreTypes.h"
#include "Math/Quat.h"
#include "Math/Vector.h"

struct FTransform
{
	FTransform()
		: Rotation(0, 0, 0, 1)
		, Translation(0, 0, 0)
		, Scale3D(1, 1, 1)
	{
	}
	FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector(1, 1, 1))
		: Rotation(InRotation)
		, Translation(InTranslation)
		, Scale3D(InScale3D)
	{
	}

	FORCEINLINE void SetComponents(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D)
	{
		Rotation = InRotation;
		Translation = InTranslation;
		Scale3D = InScale3D;
	}

	FORCEINLINE FQuat GetRotation() const { return Rotation; }
	FORCEINLINE FVector GetTranslation() const { return Translation; }
	FORCEINLINE FVector GetScale3D() const { return Scale3D; }

	static CORE_API const FTransform Identity;

protected:
	FQuat Rotation;
	FVector Translation;
	FVector Scale3D;
};
