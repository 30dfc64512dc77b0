// The lowest layer of an object: its flags, its slot in the object array, its class, name and outer.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UClass;
class UPackage;

class COREUOBJECT_API UObjectBase
{
	friend class UObjectBaseUtility;
	friend struct FUObjectSystemAccess;

protected:
	/** Takes class, name, outer and flags from the object initializer of the construction in progress. */
	UObjectBase();

public:
	virtual ~UObjectBase();

	UObjectBase(const UObjectBase&) = delete;
	UObjectBase& operator=(const UObjectBase&) = delete;

	FORCEINLINE UClass* GetClass() const { return ClassPrivate; }
	FORCEINLINE UObject* GetOuter() const { return OuterPrivate; }
	FORCEINLINE FName GetFName() const { return NamePrivate; }
	FORCEINLINE uint32 GetUniqueID() const { return (uint32)InternalIndex; }
	FORCEINLINE EObjectFlags GetFlags() const { return ObjectFlagsPrivate; }

	/** True when this points to a live object registered in the object array. */
	bool IsValidLowLevel() const;
	bool IsValidLowLevelFast(bool bRecursive = true) const;

protected:
	FORCEINLINE void SetFlagsTo(EObjectFlags NewFlags) { ObjectFlagsPrivate = NewFlags; }

private:
	EObjectFlags ObjectFlagsPrivate;
	int32 InternalIndex;
	UClass* ClassPrivate;
	FName NamePrivate;
	UObject* OuterPrivate;
};

/** True once the object system is up, false again after StaticExit. */
COREUOBJECT_API bool UObjectInitialized();
