// Shared by the object system's sources: the name hash, the construction stack and destruction.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/UObjectArray.h"

class UObjectBase;

#if ENGINE_MAJOR_VERSION >= 5
#define HOST_GARBAGE_FLAG EInternalObjectFlags::Garbage
#else
#define HOST_GARBAGE_FLAG EInternalObjectFlags::PendingKill
#endif

/** Reaches the private parts of UObjectBase for the object system itself. */
struct FUObjectSystemAccess
{
	static void SetOuter(UObjectBase* Object, UObject* NewOuter);
	static void SetName(UObjectBase* Object, FName NewName);
	static void SetClass(UObjectBase* Object, UClass* NewClass);
	static int32 GetIndex(const UObjectBase* Object) { return Object->InternalIndex; }
};

namespace UObjectInternal
{
	/** The object array, usable while other libraries' static initializers run. */
	FUObjectArray& GetObjectArray();

	/** Objects by outer and name; a destroyed object leaves it at BeginDestroy. */
	void HashObject(UObjectBase* Object);
	void UnhashObject(UObjectBase* Object);
	UObject* FindObjectInOuter(const UObject* Outer, FName Name);

	/** The initializer of the innermost construction in progress on this thread, or null. */
	FObjectInitializer* GetTopInitializer();
	void PushInitializer(FObjectInitializer* Initializer);
	void PopInitializer(FObjectInitializer* Initializer);

	/** Allocates, zeroes and constructs an object, bypassing the checks of NewObject. */
	UObject* ConstructObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags);
	/** Destroys the objects and everything they own: BeginDestroy and FinishDestroy on all of them
	 * first, then the destructors, owned objects before their outers. */
	void DestroyObjects(const TArray<UObject*>& Objects);

	/** Every live object of the array, in slot order. */
	void GetAllObjects(TArray<UObject*>& OutObjects);
}
