// The typed weak object pointer.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

#include <type_traits>

template<class T, class TWeakObjectPtrBase = FWeakObjectPtr>
struct TWeakObjectPtr;

template<class T, class TWeakObjectPtrBase>
struct TWeakObjectPtr : private TWeakObjectPtrBase
{
	template<class, class>
	friend struct TWeakObjectPtr;

public:
	typedef T ElementType;

	TWeakObjectPtr() = default;
	TWeakObjectPtr(const TWeakObjectPtr&) = default;
	TWeakObjectPtr& operator=(const TWeakObjectPtr&) = default;
	FORCEINLINE TWeakObjectPtr(std::nullptr_t)
		: TWeakObjectPtrBase(nullptr)
	{
	}
	template<typename U, typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
	FORCEINLINE TWeakObjectPtr(U* Object)
		: TWeakObjectPtrBase((const UObject*)(T*)Object)
	{
	}
	template<typename U, typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
	FORCEINLINE TWeakObjectPtr(const TWeakObjectPtr<U, TWeakObjectPtrBase>& Other)
		: TWeakObjectPtrBase(static_cast<const TWeakObjectPtrBase&>(Other))
	{
	}
	template<typename U, typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
	FORCEINLINE TWeakObjectPtr& operator=(U* Object)
	{
		TWeakObjectPtrBase::operator=((const UObject*)(T*)Object);
		return *this;
	}
	template<typename U, typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
	FORCEINLINE TWeakObjectPtr& operator=(const TWeakObjectPtr<U, TWeakObjectPtrBase>& Other)
	{
		TWeakObjectPtrBase::operator=(static_cast<const TWeakObjectPtrBase&>(Other));
		return *this;
	}

	FORCEINLINE void Reset() { TWeakObjectPtrBase::Reset(); }
	FORCEINLINE T* Get(bool bEvenIfPendingKill) const { return (T*)TWeakObjectPtrBase::Get(bEvenIfPendingKill); }
	FORCEINLINE T* Get() const { return (T*)TWeakObjectPtrBase::Get(); }
	FORCEINLINE T* GetEvenIfUnreachable() const { return (T*)TWeakObjectPtrBase::GetEvenIfUnreachable(); }
	FORCEINLINE T& operator*() const { return *Get(); }
	FORCEINLINE T* operator->() const { return Get(); }
	FORCEINLINE bool IsValid(bool bEvenIfPendingKill, bool bThreadsafeTest = false) const { return TWeakObjectPtrBase::IsValid(bEvenIfPendingKill, bThreadsafeTest); }
	FORCEINLINE bool IsValid() const { return TWeakObjectPtrBase::IsValid(); }
	FORCEINLINE bool IsStale(bool bIncludingIfPendingKill = true, bool bThreadsafeTest = false) const { return TWeakObjectPtrBase::IsStale(bIncludingIfPendingKill, bThreadsafeTest); }
	FORCEINLINE bool IsExplicitlyNull() const { return TWeakObjectPtrBase::IsExplicitlyNull(); }
	FORCEINLINE explicit operator bool() const { return TWeakObjectPtrBase::IsValid(); }
	FORCEINLINE uint32 GetWeakPtrTypeHash() const { return TWeakObjectPtrBase::GetTypeHash(); }

	template<typename U>
	FORCEINLINE bool operator==(const TWeakObjectPtr<U, TWeakObjectPtrBase>& Other) const
	{
		return static_cast<const TWeakObjectPtrBase&>(*this) == static_cast<const TWeakObjectPtrBase&>(Other);
	}
	template<typename U>
	FORCEINLINE bool operator!=(const TWeakObjectPtr<U, TWeakObjectPtrBase>& Other) const
	{
		return !(*this == Other);
	}
	template<typename U>
	FORCEINLINE bool operator==(const U* Other) const
	{
		return Get() == Other;
	}
	template<typename U>
	FORCEINLINE bool operator!=(const U* Other) const
	{
		return Get() != Other;
	}
	FORCEINLINE bool operator==(std::nullptr_t) const { return !IsValid(); }
	FORCEINLINE bool operator!=(std::nullptr_t) const { return IsValid(); }
};

template<class T, class TWeakObjectPtrBase>
FORCEINLINE uint32 GetTypeHash(const TWeakObjectPtr<T, TWeakObjectPtrBase>& WeakObjectPtr)
{
	return WeakObjectPtr.GetWeakPtrTypeHash();
}

template<typename T>
FORCEINLINE TWeakObjectPtr<T> MakeWeakObjectPtr(T* Object)
{
	return TWeakObjectPtr<T>(Object);
}
