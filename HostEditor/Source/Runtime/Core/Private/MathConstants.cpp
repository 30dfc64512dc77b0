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
const FTransform FTransform::Identity;
