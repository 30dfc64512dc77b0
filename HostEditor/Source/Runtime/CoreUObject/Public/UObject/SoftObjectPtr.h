// A reference by path that resolves to the object while it is loaded.
#pragma once

#include "CoreMinimal.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtr.h"

#include <type_traits>

struct COREUOBJECT_API FSoftObjectPtr
{
	FSoftObjectPtr() = default;
	explicit FSoftObjectPtr(const FSoftObjectPath& InPath)
		: ObjectPath(InPath)
	{
	}
	explicit FSoftObjectPtr(const UObject* Object);

	UObject* Get() const;
	UObject* LoadSynchronous() const;
	FORCEINLINE const FSoftObjectPath& ToSoftObjectPath() const { return ObjectPath; }
	FORCEINLINE FString ToString() const { return ObjectPath.ToString(); }
	FORCEINLINE FString GetLongPackageName() const { return ObjectPath.GetLongPackageName(); }
	FORCEINLINE FString GetAssetName() const { return ObjectPath.GetAssetName(); }
	FORCEINLINE bool IsNull() const { return ObjectPath.IsNull(); }
	/** True when the object is in memory now. */
	bool IsValid() const { return Get() != nullptr; }
	/** True when the path is set but the object is not in memory. */
	bool IsPending() const { return !IsNull() && !IsValid(); }
	void Reset()
	{
		ObjectPath.Reset();
		WeakPtr.Reset();
	}
	void operator=(const UObject* Object);
	void operator=(const FSoftObjectPath& InPath)
	{
		ObjectPath = InPath;
		WeakPtr.Reset();
	}

	bool operator==(const FSoftObjectPtr& Other) const { return ObjectPath == Other.ObjectPath; }
	bool operator!=(const FSoftObjectPtr& Other) const { return !(*this == Other); }

private:
	FSoftObjectPath ObjectPath;
	mutable FWeakObjectPtr WeakPtr;
};

FORCEINLINE uint32 GetTypeHash(const FSoftObjectPtr& Ptr)
{
	return GetTypeHash(Ptr.ToSoftObjectPath());
}

template<class T = UObject>
struct TSoftObjectPtr : private FSoftObjectPtr
{
public:
	typedef T ElementType;

	TSoftObjectPtr() = default;
	TSoftObjectPtr(std::nullptr_t) {}
	template<typename U, typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
	TSoftObjectPtr(U* Object)
		: FSoftObjectPtr((const UObject*)(T*)Object)
	{
	}
	explicit TSoftObjectPtr(const FSoftObjectPath& InPath)
		: FSoftObjectPtr(InPath)
	{
	}

	template<typename U, typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
	TSoftObjectPtr& operator=(U* Object)
	{
		FSoftObjectPtr::operator=((const UObject*)(T*)Object);
		return *this;
	}
	TSoftObjectPtr& operator=(const FSoftObjectPath& InPath)
	{
		FSoftObjectPtr::operator=(InPath);
		return *this;
	}

	T* Get() const { return (T*)FSoftObjectPtr::Get(); }
	T* LoadSynchronous() const { return (T*)FSoftObjectPtr::LoadSynchronous(); }
	T* operator->() const { return Get(); }
	T& operator*() const { return *Get(); }
	using FSoftObjectPtr::GetAssetName;
	using FSoftObjectPtr::GetLongPackageName;
	using FSoftObjectPtr::IsNull;
	using FSoftObjectPtr::IsPending;
	using FSoftObjectPtr::IsValid;
	using FSoftObjectPtr::Reset;
	using FSoftObjectPtr::ToSoftObjectPath;
	using FSoftObjectPtr::ToString;
	explicit operator bool() const { return IsValid(); }

	bool operator==(const TSoftObjectPtr& Other) const { return ToSoftObjectPath() == Other.ToSoftObjectPath(); }
	bool operator!=(const TSoftObjectPtr& Other) const { return !(*this == Other); }
};

template<class T>
FORCEINLINE uint32 GetTypeHash(const TSoftObjectPtr<T>& Ptr)
{
	return GetTypeHash(Ptr.ToSoftObjectPath());
}

template<class T = UObject>
struct TSoftClassPtr : private FSoftObjectPtr
{
public:
	TSoftClassPtr() = default;
	TSoftClassPtr(std::nullptr_t) {}
	explicit TSoftClassPtr(const FSoftObjectPath& InPath)
		: FSoftObjectPtr(InPath)
	{
	}
	UClass* Get() const { return (UClass*)FSoftObjectPtr::Get(); }
	UClass* LoadSynchronous() const { return (UClass*)FSoftObjectPtr::LoadSynchronous(); }
	using FSoftObjectPtr::IsNull;
	using FSoftObjectPtr::IsPending;
	using FSoftObjectPtr::IsValid;
	using FSoftObjectPtr::Reset;
	using FSoftObjectPtr::ToSoftObjectPath;
	using FSoftObjectPtr::ToString;
};
