#pragma once

#include "CoreTypes.h"

#include <type_traits>

FORCEINLINE uint32 HashCombine(uint32 A, uint32 C)
{
	uint32 B = 0x9e3779b9;
	A += B;
	A -= B; A -= C; A ^= (C >> 13);
	B -= C; B -= A; B ^= (A << 8);
	C -= A; C -= B; C ^= (B >> 13);
	A -= B; A -= C; A ^= (C >> 12);
	B -= C; B -= A; B ^= (A << 16);
	C -= A; C -= B; C ^= (B >> 5);
	A -= B; A -= C; A ^= (C >> 3);
	B -= C; B -= A; B ^= (A << 10);
	C -= A; C -= B; C ^= (B >> 15);
	return C;
}

template <typename T>
FORCEINLINE typename std::enable_if<std::is_integral<T>::value || std::is_enum<T>::value, uint32>::type GetTypeHash(T Value)
{
	const uint64 Wide = (uint64)Value;
	return uint32(Wide) ^ uint32(Wide >> 32);
}

FORCEINLINE uint32 GetTypeHash(const void* Ptr)
{
	const UPTRINT Value = (UPTRINT)Ptr;
	return uint32(Value >> 4) ^ uint32(Value >> 36);
}
