// A rotation, translation and non-uniform scale, applied as scale, then rotation, then translation.
#pragma once

#include "CoreTypes.h"
#include "Math/Quat.h"
#include "Math/Vector.h"

struct CORE_API FTransform
{
	FTransform()
		: Rotation(0, 0, 0, 1)
		, Translation(0, 0, 0)
		, Scale3D(1, 1, 1)
	{
	}
	explicit FTransform(const FVector& InTranslation)
		: Rotation(FQuat::Identity)
		, Translation(InTranslation)
		, Scale3D(FVector::OneVector)
	{
	}
	explicit FTransform(const FQuat& InRotation)
		: Rotation(InRotation)
		, Translation(FVector::ZeroVector)
		, Scale3D(FVector::OneVector)
	{
	}
	FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
		: Rotation(InRotation)
		, Translation(InTranslation)
		, Scale3D(InScale3D)
	{
	}

	FQuat GetRotation() const
	{
		return Rotation;
	}
	FVector GetTranslation() const
	{
		return Translation;
	}
	FVector GetScale3D() const
	{
		return Scale3D;
	}
	void SetRotation(const FQuat& NewRotation)
	{
		Rotation = NewRotation;
	}
	void SetTranslation(const FVector& NewTranslation)
	{
		Translation = NewTranslation;
	}
	void SetScale3D(const FVector& NewScale3D)
	{
		Scale3D = NewScale3D;
	}
	void SetComponents(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D)
	{
		Rotation = InRotation;
		Translation = InTranslation;
		Scale3D = InScale3D;
	}
	FVector TransformPosition(const FVector& V) const
	{
		return Rotation.RotateVector(FVector(V.X * Scale3D.X, V.Y * Scale3D.Y, V.Z * Scale3D.Z)) + Translation;
	}
	bool Equals(const FTransform& Other, FVector::FReal Tolerance = 1.e-4f) const
	{
		return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) && Scale3D.Equals(Other.Scale3D, Tolerance);
	}
	FString ToString() const;

	static const FTransform Identity;

private:
	FQuat Rotation;
	FVector Translation;
	FVector Scale3D;
};
