#pragma once

#include "CoreTypes.h"
#include "Runtime/Launch/Resources/Version.h"

#include <cmath>

struct FMath
{
	template <typename T>
	static constexpr FORCEINLINE T Min(const T A, const T B) { return A < B ? A : B; }
	template <typename T>
	static constexpr FORCEINLINE T Max(const T A, const T B) { return A < B ? B : A; }
	template <typename T>
	static constexpr FORCEINLINE T Clamp(const T X, const T Lo, const T Hi) { return X < Lo ? Lo : (X < Hi ? X : Hi); }
	template <typename T>
	static constexpr FORCEINLINE T Abs(const T A) { return A < T(0) ? -A : A; }
	static FORCEINLINE bool IsNearlyEqual(float A, float B, float Tolerance = 1.e-8f) { return std::fabs(A - B) <= Tolerance; }
	static FORCEINLINE bool IsNearlyEqual(double A, double B, double Tolerance = 1.e-8) { return std::fabs(A - B) <= Tolerance; }
	static FORCEINLINE int32 RoundToInt(float F) { return (int32)std::floor(F + 0.5f); }
	static FORCEINLINE int32 FloorToInt(float F) { return (int32)std::floor(F); }
	static FORCEINLINE int32 CeilToInt(float F) { return (int32)std::ceil(F); }
	static FORCEINLINE float Sqrt(float Value) { return std::sqrt(Value); }
#if ENGINE_MAJOR_VERSION >= 5
	static FORCEINLINE double Sqrt(double Value) { return std::sqrt(Value); }
#endif
	static FORCEINLINE bool IsFinite(float A) { return std::isfinite(A); }
	static FORCEINLINE bool IsFinite(double A) { return std::isfinite(A); }
};
