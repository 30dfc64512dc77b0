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
	/**
	 * This transform followed by Other: what takes a bone's local transform and its parent's
	 * component-space one to the bone's component-space transform. As the engine's for scales without a
	 * negative component; the engine goes through matrices for mirroring scales, which no rig here uses.
	 */
	FTransform operator*(const FTransform& Other) const
	{
		const FVector Scaled(Translation.X * Other.Scale3D.X, Translation.Y * Other.Scale3D.Y, Translation.Z * Other.Scale3D.Z);
		return FTransform(Other.Rotation * Rotation, Other.Rotation.RotateVector(Scaled) + Other.Translation, FVector(Scale3D.X * Other.Scale3D.X, Scale3D.Y * Other.Scale3D.Y, Scale3D.Z * Other.Scale3D.Z));
	}
	/** This transform in the space of Other: the X for which X * Other is this transform. */
	FTransform GetRelativeTransform(const FTransform& Other) const
	{
		const FVector SafeScale(SafeReciprocal(Other.Scale3D.X), SafeReciprocal(Other.Scale3D.Y), SafeReciprocal(Other.Scale3D.Z));
		const FQuat InverseRotation = Other.Rotation.Inverse();
		const FVector Local = InverseRotation.RotateVector(Translation - Other.Translation);
		return FTransform(InverseRotation * Rotation, FVector(Local.X * SafeScale.X, Local.Y * SafeScale.Y, Local.Z * SafeScale.Z), FVector(Scale3D.X * SafeScale.X, Scale3D.Y * SafeScale.Y, Scale3D.Z * SafeScale.Z));
	}
	void NormalizeRotation()
	{
		Rotation.Normalize();
	}
	bool Equals(const FTransform& Other, FVector::FReal Tolerance = 1.e-4f) const
	{
		return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) && Scale3D.Equals(Other.Scale3D, Tolerance);
	}
	FString ToString() const;

	static const FTransform Identity;

private:
	// As the engine's, a scale of nothing has no inverse and maps to nothing.
	static FVector::FReal SafeReciprocal(FVector::FReal Value)
	{
		return Value > FVector::FReal(1.e-8f) || Value < -FVector::FReal(1.e-8f) ? FVector::FReal(1) / Value : FVector::FReal(0);
	}

	FQuat Rotation;
	FVector Translation;
	FVector Scale3D;
};
