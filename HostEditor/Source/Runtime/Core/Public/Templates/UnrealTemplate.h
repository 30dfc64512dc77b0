// Move, forward and small type helpers with the engine's names.
#pragma once

#include "CoreTypes.h"

#include <type_traits>
#include <utility>

template <typename T>
FORCEINLINE typename std::remove_reference<T>::type&& MoveTemp(T&& Obj)
{
	static_assert(!std::is_const<typename std::remove_reference<T>::type>::value, "MoveTemp called on a const object");
	return static_cast<typename std::remove_reference<T>::type&&>(Obj);
}

template <typename T>
FORCEINLINE T CopyTemp(const T& Val)
{
	return Val;
}

template <typename T>
FORCEINLINE T&& Forward(typename std::remove_reference<T>::type& Obj)
{
	return static_cast<T&&>(Obj);
}

template <typename T>
FORCEINLINE T&& Forward(typename std::remove_reference<T>::type&& Obj)
{
	return static_cast<T&&>(Obj);
}

template <typename T>
FORCEINLINE void Swap(T& A, T& B)
{
	std::swap(A, B);
}

template <typename T, typename U>
FORCEINLINE T Exchange(T& Target, U&& NewValue)
{
	T Old = MoveTemp(Target);
	Target = Forward<U>(NewValue);
	return Old;
}

/** Base for classes that must not be copied. */
class FNoncopyable
{
protected:
	FNoncopyable() {}
	~FNoncopyable() {}

private:
	FNoncopyable(const FNoncopyable&) = delete;
	FNoncopyable& operator=(const FNoncopyable&) = delete;
};

/** Restores a variable's value when the scope ends. */
template <typename T>
class TGuardValue : private FNoncopyable
{
public:
	TGuardValue(T& InRef, const T& InNewValue)
		: Ref(InRef)
		, OldValue(InRef)
	{
		Ref = InNewValue;
	}
	~TGuardValue() { Ref = OldValue; }

private:
	T& Ref;
	T OldValue;
};
