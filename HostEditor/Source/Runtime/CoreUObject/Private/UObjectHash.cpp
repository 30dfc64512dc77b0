#include "UObject/UObjectHash.h"
#include "UObject/Class.h"
#include "UObjectInternal.h"

namespace
{
	bool IsExcluded(const UObject* Object, EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
	{
		// Objects marked for destruction are never listed, as with the engine's default exclusions.
		return Object->HasAnyFlags((EObjectFlags)(ExclusionFlags | RF_BeginDestroyed)) || Object->HasAnyInternalFlags(ExclusionInternalFlags | HOST_GARBAGE_FLAG | EInternalObjectFlags::Unreachable);
	}
}

void GetDerivedClasses(const UClass* ClassToLookFor, TArray<UClass*>& Results, bool bRecursive)
{
	TArray<UObject*> Classes;
	GetObjectsOfClass(UClass::StaticClass(), Classes, true, RF_NoFlags);
	for (UObject* Object : Classes)
	{
		UClass* Class = static_cast<UClass*>(Object);
		if (Class == ClassToLookFor)
		{
			continue;
		}
		if (bRecursive ? Class->IsChildOf(ClassToLookFor) : Class->GetSuperClass() == ClassToLookFor)
		{
			Results.Add(Class);
		}
	}
}

void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses, EObjectFlags ExcludeFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	TArray<UObject*> All;
	UObjectInternal::GetAllObjects(All);
	for (UObject* Object : All)
	{
		UClass* Class = Object->GetClass();
		if (!Class || IsExcluded(Object, ExcludeFlags, ExclusionInternalFlags))
		{
			continue;
		}
		if (bIncludeDerivedClasses ? Class->IsChildOf(ClassToLookFor) : Class == ClassToLookFor)
		{
			Results.Add(Object);
		}
	}
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects, EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	TArray<UObject*> All;
	UObjectInternal::GetAllObjects(All);
	for (UObject* Object : All)
	{
		if (IsExcluded(Object, ExclusionFlags, ExclusionInternalFlags))
		{
			continue;
		}
		if (bIncludeNestedObjects ? (Object != Outer && Object->IsIn(Outer)) : Object->GetOuter() == Outer)
		{
			Results.Add(Object);
		}
	}
}

void ForEachObjectWithOuter(const UObject* Outer, const std::function<void(UObject*)>& Operation, bool bIncludeNestedObjects, EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	TArray<UObject*> Objects;
	GetObjectsWithOuter(Outer, Objects, bIncludeNestedObjects, ExclusionFlags, ExclusionInternalFlags);
	for (UObject* Object : Objects)
	{
		Operation(Object);
	}
}

void ForEachObjectOfClass(const UClass* ClassToLookFor, const std::function<void(UObject*)>& Operation, bool bIncludeDerivedClasses, EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	TArray<UObject*> Objects;
	GetObjectsOfClass(ClassToLookFor, Objects, bIncludeDerivedClasses, ExclusionFlags, ExclusionInternalFlags);
	for (UObject* Object : Objects)
	{
		Operation(Object);
	}
}

UObject* FindObjectWithOuter(const UObject* Outer, const UClass* ClassToLookFor, FName NameToLookFor)
{
	TArray<UObject*> Objects;
	GetObjectsWithOuter(Outer, Objects, false);
	for (UObject* Object : Objects)
	{
		if ((!ClassToLookFor || Object->IsA(ClassToLookFor)) && (NameToLookFor.IsNone() || Object->GetFName() == NameToLookFor))
		{
			return Object;
		}
	}
	return nullptr;
}
