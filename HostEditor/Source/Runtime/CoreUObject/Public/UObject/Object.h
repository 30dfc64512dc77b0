// The base class of every reflected object.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectBaseUtility.h"
#include "UObject/UObjectGlobals.h"
#if ENGINE_MAJOR_VERSION >= 5
#include "UObject/ObjectPtr.h"
#endif

class FProperty;
class UWorld;
struct FPropertyChangedEvent;

class COREUOBJECT_API UObject : public UObjectBaseUtility
{
	DECLARE_CLASS(UObject, UObject, CLASS_Abstract | CLASS_NoExport | CLASS_Intrinsic | CLASS_MatchedSerializers, CASTCLASS_None, TEXT("/Script/CoreUObject"), NO_API)
	typedef UObject WithinClass;
	static void __DefaultConstructor(const FObjectInitializer& X);

public:
	UObject();
	UObject(const FObjectInitializer& ObjectInitializer);
	virtual ~UObject() override;

	/** Called after the constructor, once the object is fully built. */
	virtual void PostInitProperties();
	virtual void PostLoad();
	virtual void BeginDestroy();
	virtual bool IsReadyForFinishDestroy() { return true; }
	virtual void FinishDestroy();
	virtual void PostRename(UObject* OldOuter, const FName OldName) {}

	/** Records the object for undo where a transaction is open (this host has none) and, when
	 * bAlwaysMarkDirty, flags its package as changed. Returns whether the object went into a
	 * transaction buffer. */
	virtual bool Modify(bool bAlwaysMarkDirty = true);
	virtual bool IsAsset() const;
	virtual UWorld* GetWorld() const { return nullptr; }
	virtual FString GetDesc() { return FString(); }

#if WITH_EDITOR
	virtual void PreEditChange(FProperty* PropertyAboutToChange)
	{
	}
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent);
	virtual bool CanEditChange(const FProperty* InProperty) const;
#endif

	/** Renames and/or moves the object; false when the new name is taken in the new outer. */
	virtual bool Rename(const TCHAR* NewName = nullptr, UObject* NewOuter = nullptr, uint32 Flags = 0);

	bool ConditionalBeginDestroy();
	bool ConditionalFinishDestroy();
	void ConditionalPostLoad();

	template<class TReturnType>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(SubobjectName, TReturnType::StaticClass(), TReturnType::StaticClass(), true, bTransient));
	}
	UObject* CreateDefaultSubobject(FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient);

	FORCEINLINE UObject* GetOuter() const
	{
		return UObjectBase::GetOuter();
	}
	UObject* GetArchetype() const;
	/** The class default object of this object's class. */
	UObject* GetDefaultObject() const;
};

/** True for a live object that is not marked for destruction. */
FORCEINLINE bool IsValid(const UObject* Test)
{
	return Test && !Test->IsPendingKill() && !Test->IsUnreachable();
}

#include "Templates/Casts.h"
// Delegates bind to objects weakly through MakeWeakObjectPtr, found when the delegate is instantiated;
// every object class's header brings it along, as the engine's headers do.
#include "UObject/WeakObjectPtrTemplates.h"
