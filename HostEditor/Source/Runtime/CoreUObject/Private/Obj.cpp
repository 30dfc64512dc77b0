#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "UObjectInternal.h"

void UObject::__DefaultConstructor(const FObjectInitializer& X)
{
	new ((EInternal*)X.GetObj()) UObject(X);
}

UObject::UObject()
{
}

UObject::UObject(const FObjectInitializer& ObjectInitializer)
{
}

UObject::~UObject()
{
}

void UObject::PostInitProperties()
{
}

void UObject::PostLoad()
{
}

void UObject::BeginDestroy()
{
}

void UObject::FinishDestroy()
{
}

bool UObject::Modify(bool bAlwaysMarkDirty)
{
	// No transaction buffer in this host, so nothing is ever saved to one.
	if (bAlwaysMarkDirty)
	{
		MarkPackageDirty();
	}
	return false;
}

bool UObject::IsAsset() const
{
	const UObject* Outer = GetOuter();
	return !HasAnyFlags(RF_Transient | RF_ClassDefaultObject) && Outer && Outer->IsA(UPackage::StaticClass()) && Outer != (const UObject*)GetTransientPackage() && !static_cast<const UPackage*>(Outer)->HasAnyPackageFlags(PKG_CompiledIn);
}

#if WITH_EDITOR
void UObject::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
}

bool UObject::CanEditChange(const FProperty* InProperty) const
{
	return InProperty && !InProperty->HasAnyPropertyFlags(CPF_EditConst);
}
#endif

bool UObject::Rename(const TCHAR* InName, UObject* NewOuter, uint32 Flags)
{
	UObject* const OldOuter = GetOuter();
	const FName OldName = GetFName();
	UObject* const TargetOuter = NewOuter ? NewOuter : OldOuter;
	FName NewName = InName ? FName(InName) : NAME_None;
	if (NewName.IsNone())
	{
		NewName = TargetOuter == OldOuter ? OldName : MakeUniqueObjectName(TargetOuter, GetClass());
	}
	if (!TargetOuter && !IsA(UPackage::StaticClass()))
	{
		return false;
	}
	if (UObject* Existing = UObjectInternal::FindObjectInOuter(TargetOuter, NewName))
	{
		if (Existing != this)
		{
			UE_LOG(LogUObjectGlobals, Error, TEXT("Cannot rename %s to %s: the name is taken."), *GetFullName(), *NewName.ToString());
			return false;
		}
		return true;
	}
	UObjectInternal::UnhashObject(this);
	FUObjectSystemAccess::SetName(this, NewName);
	if (TargetOuter != OldOuter)
	{
		FUObjectSystemAccess::SetOuter(this, TargetOuter);
	}
	PostRename(OldOuter, OldName);
	return true;
}

bool UObject::ConditionalBeginDestroy()
{
	if (HasAnyFlags(RF_BeginDestroyed))
	{
		return false;
	}
	SetFlags(RF_BeginDestroyed);
	BeginDestroy();
	// A destroyed object's name is free for a new object at once, as the engine renames it away.
	UObjectInternal::UnhashObject(this);
	return true;
}

bool UObject::ConditionalFinishDestroy()
{
	if (HasAnyFlags(RF_FinishDestroyed))
	{
		return false;
	}
	SetFlags(RF_FinishDestroyed);
	FinishDestroy();
	return true;
}

void UObject::ConditionalPostLoad()
{
	if (HasAnyFlags(RF_NeedPostLoad))
	{
		ClearFlags(RF_NeedPostLoad);
		PostLoad();
	}
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient)
{
	EObjectFlags SubobjectFlags = (EObjectFlags)((GetFlags() & RF_PropagateToSubObjects) | RF_DefaultSubObject);
	if (bIsTransient)
	{
		SubobjectFlags |= RF_Transient;
	}
	FStaticConstructObjectParameters Params(ClassToCreateByDefault);
	Params.Outer = this;
	Params.Name = SubobjectFName;
	Params.SetFlags = SubobjectFlags;
	return StaticConstructObject_Internal(Params);
}

UObject* UObject::GetArchetype() const
{
	return HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetDefaultObject();
}

UObject* UObject::GetDefaultObject() const
{
	return GetClass()->GetDefaultObject();
}

void CastLogError(const UObject* Src, const UClass* ToClass)
{
	const FString From = Src ? Src->GetFullName() : FString(TEXT("nullptr"));
	UE_LOG(LogUObjectGlobals, Fatal, TEXT("Cast of %s to %s failed"), *From, ToClass ? *ToClass->GetName() : TEXT("None"));
	FDebug::AssertFailed("CastChecked", __FILE__, __LINE__);
}
