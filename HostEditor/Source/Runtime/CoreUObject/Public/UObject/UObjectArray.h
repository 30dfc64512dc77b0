// The global object array: every live object has a slot, and a slot's serial number tells weak
// pointers whether the object they were made from is still the one in it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include <vector>

class UObjectBase;

struct FUObjectItem
{
	UObjectBase* Object = nullptr;
	EInternalObjectFlags Flags = EInternalObjectFlags::None;
	/** Zero until a weak pointer asks for it; never reused for another object. */
	int32 SerialNumber = 0;
	/** The alignment the object's memory was allocated with. */
	int32 AllocationAlignment = 0;

	FORCEINLINE bool HasAnyFlags(EInternalObjectFlags InFlags) const { return !!(Flags & InFlags); }
	FORCEINLINE void SetFlags(EInternalObjectFlags InFlags) { Flags |= InFlags; }
	FORCEINLINE void ClearFlags(EInternalObjectFlags InFlags) { Flags &= ~InFlags; }
	FORCEINLINE bool IsRootSet() const { return HasAnyFlags(EInternalObjectFlags::RootSet); }
	bool IsPendingKill() const;
	FORCEINLINE bool IsUnreachable() const { return HasAnyFlags(EInternalObjectFlags::Unreachable); }
};

class COREUOBJECT_API FUObjectArray
{
public:
	FUObjectArray() = default;
	FUObjectArray(const FUObjectArray&) = delete;
	FUObjectArray& operator=(const FUObjectArray&) = delete;

	/** Gives the object a slot, reusing a free one first. */
	int32 AllocateUObjectIndex(UObjectBase* Object);
	void FreeUObjectIndex(UObjectBase* Object);

	FORCEINLINE int32 GetObjectArrayNum() const { return (int32)Items.size(); }
	int32 GetObjectArrayNumMinusAvailable() const { return (int32)Items.size() - (int32)FreeIndices.size(); }
	FORCEINLINE bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < (int32)Items.size(); }
	FUObjectItem* IndexToObject(int32 Index);
	const FUObjectItem* IndexToObject(int32 Index) const;
	FUObjectItem* ObjectToObjectItem(const UObjectBase* Object);
	int32 ObjectToIndex(const UObjectBase* Object) const;
	/** The slot's serial number, assigned on first request. */
	int32 AllocateSerialNumber(int32 Index);
	int32 GetSerialNumber(int32 Index) const;

private:
	std::vector<FUObjectItem> Items;
	std::vector<int32> FreeIndices;
	int32 NextSerialNumber = 1;
};

/** The object array of this host; lives for the whole process. */
extern COREUOBJECT_API FUObjectArray& GUObjectArray;
