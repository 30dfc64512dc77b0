// TObjectPtr, the engine line 5 wrapper of an object pointer member.
#pragma once

#include "CoreMinimal.h"
#include "Runtime/Launch/Resources/Version.h"

#if ENGINE_MAJOR_VERSION < 5
#error "UObject/ObjectPtr.h is part of engine line 5 only."
#endif

#include <type_traits>

class UObject;

/** Converts to and from T* implicitly; holds nothing but the pointer, so it has T*'s layout. */
template<typename T>
struct TObjectPtr
{
public:
	typedef T ElementType;

	TObjectPtr() = default;
	TObjectPtr(const TObjectPtr&) = default;
	TObjectPtr& operator=(const TObjectPtr&) = default;
	FORCEINLINE TObjectPtr(std::nullptr_t)
		: Ptr(nullptr)
	{
	}
	template<typename U, typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
	FORCEINLINE TObjectPtr(U* Object)
		: Ptr(Object)
	{
	}
	template<typename U, typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
	FORCEINLINE TObjectPtr(const TObjectPtr<U>& Other)
		: Ptr(Other.Get())
	{
	}
	template<typename U, typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
	FORCEINLINE TObjectPtr& operator=(U* Object)
	{
		Ptr = Object;
		return *this;
	}
	FORCEINLINE TObjectPtr& operator=(std::nullptr_t)
	{
		Ptr = nullptr;
		return *this;
	}

	FORCEINLINE T* Get() const { return Ptr; }
	FORCEINLINE operator T*() const { return Ptr; }
	template<typename U, typename = typename std::enable_if<std::is_convertible<T*, U*>::value && !std::is_same<T, U>::value>::type>
	FORCEINLINE explicit operator U*() const
	{
		return Ptr;
	}
	FORCEINLINE T* operator->() const { return Ptr; }
	FORCEINLINE T& operator*() const { return *Ptr; }
	FORCEINLINE explicit operator bool() const { return Ptr != nullptr; }
	FORCEINLINE bool operator!() const { return Ptr == nullptr; }

	template<typename U>
	FORCEINLINE bool operator==(const TObjectPtr<U>& Other) const
	{
		return Ptr == Other.Get();
	}
	template<typename U>
	FORCEINLINE bool operator!=(const TObjectPtr<U>& Other) const
	{
		return Ptr != Other.Get();
	}
	template<typename U>
	FORCEINLINE bool operator==(U* Other) const
	{
		return Ptr == Other;
	}
	template<typename U>
	FORCEINLINE bool operator!=(U* Other) const
	{
		return Ptr != Other;
	}
	FORCEINLINE bool operator==(std::nullptr_t) const { return Ptr == nullptr; }
	FORCEINLINE bool operator!=(std::nullptr_t) const { return Ptr != nullptr; }

private:
	T* Ptr = nullptr;
};

template<typename T, typename U>
FORCEINLINE bool operator==(U* Lhs, const TObjectPtr<T>& Rhs)
{
	return Rhs == Lhs;
}

template<typename T, typename U>
FORCEINLINE bool operator!=(U* Lhs, const TObjectPtr<T>& Rhs)
{
	return Rhs != Lhs;
}

template<typename T>
FORCEINLINE uint32 GetTypeHash(const TObjectPtr<T>& Ptr)
{
	return GetTypeHash((const void*)Ptr.Get());
}

template<typename T>
FORCEINLINE T* ToRawPtr(const TObjectPtr<T>& Ptr)
{
	return Ptr.Get();
}

template<typename T>
FORCEINLINE T* ToRawPtr(T* Ptr)
{
	return Ptr;
}

template<typename T>
FORCEINLINE TObjectPtr<T> MakeObjectPtrUnsafe(UObject* Object)
{
	return TObjectPtr<T>((T*)Object);
}

template<typename To, typename From>
FORCEINLINE To* Cast(const TObjectPtr<From>& Src)
{
	return Cast<To>(Src.Get());
}

template<typename To, typename From>
FORCEINLINE To* CastChecked(const TObjectPtr<From>& Src)
{
	return CastChecked<To>(Src.Get());
}

template<typename T>
FORCEINLINE bool IsValid(const TObjectPtr<T>& Test)
{
	return IsValid(Test.Get());
}
