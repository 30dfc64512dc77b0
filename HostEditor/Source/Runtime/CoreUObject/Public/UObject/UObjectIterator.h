// Iteration over the live objects of a class.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/UObjectHash.h"
#include "UObject/WeakObjectPtr.h"

/** Visits the objects of T (and its subclasses) alive when the iterator was made, skipping class
 * default objects and objects marked for destruction, as the engine's iterator does by default. */
template<class T>
class TObjectIterator
{
public:
	explicit TObjectIterator(EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject, bool bIncludeDerivedClasses = true, EInternalObjectFlags InInternalExclusionFlags = EInternalObjectFlags::None)
		: Index(-1)
	{
		TArray<UObject*> Found;
		GetObjectsOfClass(T::StaticClass(), Found, bIncludeDerivedClasses, AdditionalExclusionFlags, InInternalExclusionFlags);
		Objects.Reserve(Found.Num());
		for (UObject* Object : Found)
		{
			Objects.Add(FWeakObjectPtr(Object));
		}
		Advance();
	}

	FORCEINLINE void operator++() { Advance(); }
	FORCEINLINE explicit operator bool() const { return Index < Objects.Num(); }
	FORCEINLINE bool operator!() const { return !(bool)*this; }
	FORCEINLINE T* operator*() const { return (T*)Objects[Index].Get(); }
	FORCEINLINE T* operator->() const { return (T*)Objects[Index].Get(); }

private:
	void Advance()
	{
		// Objects destroyed since the snapshot was taken are skipped.
		while (++Index < Objects.Num() && !Objects[Index].Get())
		{
		}
	}

	TArray<FWeakObjectPtr> Objects;
	int32 Index;
};

template<class T>
struct TObjectRange
{
	explicit TObjectRange(EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject, bool bIncludeDerivedClasses = true, EInternalObjectFlags InInternalExclusionFlags = EInternalObjectFlags::None)
		: It(AdditionalExclusionFlags, bIncludeDerivedClasses, InInternalExclusionFlags)
	{
	}

	struct FIterator
	{
		TObjectIterator<T>* It;
		bool operator!=(const FIterator&) const { return (bool)*It; }
		void operator++() { ++*It; }
		T* operator*() const { return **It; }
	};
	FIterator begin() { return FIterator{ &It }; }
	FIterator end() { return FIterator{ &It }; }

private:
	TObjectIterator<T> It;
};
