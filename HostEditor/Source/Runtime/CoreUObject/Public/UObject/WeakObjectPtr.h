// A reference to an object that does not keep it alive and goes stale when it is destroyed, even
// when another object later takes the same memory or the same slot.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;

struct COREUOBJECT_API FWeakObjectPtr
{
public:
	FORCEINLINE FWeakObjectPtr()
		: ObjectIndex(INDEX_NONE)
		, ObjectSerialNumber(0)
	{
	}
	FORCEINLINE FWeakObjectPtr(std::nullptr_t)
		: FWeakObjectPtr()
	{
	}
	FWeakObjectPtr(const UObject* Object) { (*this) = Object; }
	FWeakObjectPtr(const FWeakObjectPtr& Other) = default;
	FWeakObjectPtr& operator=(const FWeakObjectPtr& Other) = default;

	void operator=(const UObject* Object);
	FORCEINLINE void Reset()
	{
		ObjectIndex = INDEX_NONE;
		ObjectSerialNumber = 0;
	}

	/** The object, or null when it is gone or (unless asked for) marked for destruction. */
	UObject* Get(bool bEvenIfPendingKill) const;
	UObject* Get() const;
	UObject* GetEvenIfUnreachable() const;
	/** True when Get() would return an object. */
	bool IsValid(bool bEvenIfPendingKill, bool bThreadsafeTest = false) const;
	bool IsValid() const;
	/** True when this was set to an object that is gone (or marked for destruction) now. */
	bool IsStale(bool bIncludingIfPendingKill = true, bool bThreadsafeTest = false) const;
	FORCEINLINE bool IsExplicitlyNull() const { return ObjectIndex == INDEX_NONE; }

	FORCEINLINE bool operator==(const FWeakObjectPtr& Other) const
	{
		return (ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber) || (!IsValid() && !Other.IsValid());
	}
	FORCEINLINE bool operator!=(const FWeakObjectPtr& Other) const { return !(*this == Other); }
	FORCEINLINE uint32 GetTypeHash() const { return uint32(ObjectIndex) ^ uint32(ObjectSerialNumber); }

private:
	UObject* Internal_Get(bool bEvenIfPendingKill) const;

	int32 ObjectIndex;
	int32 ObjectSerialNumber;
};

FORCEINLINE uint32 GetTypeHash(const FWeakObjectPtr& WeakObjectPtr)
{
	return WeakObjectPtr.GetTypeHash();
}
