#include "Math/Color.h"
#include "Math/Transform.h"
#include "Math/Vector2D.h"

const FVector2D FVector2D::ZeroVector(0, 0);
const FVector2D FVector2D::UnitVector(1, 1);

const FLinearColor FLinearColor::White(1.f, 1.f, 1.f);
const FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f);
const FLinearColor FLinearColor::Black(0.f, 0.f, 0.f);
const FLinearColor FLinearColor::Transparent(0.f, 0.f, 0.f, 0.f);
const FLinearColor FLinearColor::Red(1.f, 0.f, 0.f);
const FLinearColor FLinearColor::Green(0.f, 1.f, 0.f);
const FLinearColor FLinearColor::Blue(0.f, 0.f, 1.f);
const FLinearColor FLinearColor::Yellow(1.f, 1.f, 0.f);

const FVector FVector::ZeroVector(0, 0, 0);
const FVector FVector::OneVector(1, 1, 1);
const FQuat FQuat::Identity(0, 0, 0, 1);
const FTransform FTransform::Identity(FQuat(0, 0, 0, 1), FVector(0, 0, 0), FVector(1, 1, 1));

FString FVector::ToString() const
{
	return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), double(X), double(Y), double(Z));
}

FString FQuat::ToString() const
{
	return FString::Printf(TEXT("X=%.9f Y=%.9f Z=%.9f W=%.9f"), double(X), double(Y), double(Z), double(W));
}

FString FTransform::ToString() const
{
	return FString::Printf(TEXT("%s|%s|%s"), *Translation.ToString(), *Rotation.ToString(), *Scale3D.ToString());
}
