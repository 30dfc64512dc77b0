#include "UObject/UObjectBase.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectArray.h"
#include "UObjectInternal.h"

namespace
{
	bool GObjectSystemInitialized = true;
}

FUObjectArray& UObjectInternal::GetObjectArray()
{
	// Never destroyed: libraries unloading at exit still unregister their objects through it.
	static FUObjectArray* Singleton = new FUObjectArray();
	return *Singleton;
}

FUObjectArray& GUObjectArray = UObjectInternal::GetObjectArray();

bool UObjectInitialized()
{
	return GObjectSystemInitialized;
}

void StaticUObjectInit()
{
	GObjectSystemInitialized = true;
}

void StaticExit()
{
	GObjectSystemInitialized = false;
}

bool FUObjectItem::IsPendingKill() const
{
	return HasAnyFlags(HOST_GARBAGE_FLAG);
}

int32 FUObjectArray::AllocateUObjectIndex(UObjectBase* Object)
{
	int32 Index;
	if (!FreeIndices.empty())
	{
		Index = FreeIndices.back();
		FreeIndices.pop_back();
	}
	else
	{
		Index = (int32)Items.size();
		Items.emplace_back();
	}
	FUObjectItem& Item = Items[Index];
	Item = FUObjectItem();
	Item.Object = Object;
	return Index;
}

void FUObjectArray::FreeUObjectIndex(UObjectBase* Object)
{
	const int32 Index = ObjectToIndex(Object);
	if (IsValidIndex(Index) && Items[Index].Object == Object)
	{
		Items[Index] = FUObjectItem();
		FreeIndices.push_back(Index);
	}
}

FUObjectItem* FUObjectArray::IndexToObject(int32 Index)
{
	return IsValidIndex(Index) ? &Items[Index] : nullptr;
}

const FUObjectItem* FUObjectArray::IndexToObject(int32 Index) const
{
	return IsValidIndex(Index) ? &Items[Index] : nullptr;
}

FUObjectItem* FUObjectArray::ObjectToObjectItem(const UObjectBase* Object)
{
	const int32 Index = ObjectToIndex(Object);
	return IsValidIndex(Index) && Items[Index].Object == Object ? &Items[Index] : nullptr;
}

int32 FUObjectArray::ObjectToIndex(const UObjectBase* Object) const
{
	return Object ? FUObjectSystemAccess::GetIndex(Object) : INDEX_NONE;
}

int32 FUObjectArray::AllocateSerialNumber(int32 Index)
{
	check(IsValidIndex(Index) && Items[Index].Object);
	if (Items[Index].SerialNumber == 0)
	{
		Items[Index].SerialNumber = NextSerialNumber++;
	}
	return Items[Index].SerialNumber;
}

int32 FUObjectArray::GetSerialNumber(int32 Index) const
{
	return IsValidIndex(Index) ? Items[Index].SerialNumber : 0;
}

void FUObjectSystemAccess::SetOuter(UObjectBase* Object, UObject* NewOuter)
{
	UObjectInternal::UnhashObject(Object);
	Object->OuterPrivate = NewOuter;
	UObjectInternal::HashObject(Object);
}

void FUObjectSystemAccess::SetName(UObjectBase* Object, FName NewName)
{
	UObjectInternal::UnhashObject(Object);
	Object->NamePrivate = NewName;
	UObjectInternal::HashObject(Object);
}

void FUObjectSystemAccess::SetClass(UObjectBase* Object, UClass* NewClass)
{
	Object->ClassPrivate = NewClass;
}

UObjectBase::UObjectBase()
{
	FObjectInitializer* Initializer = UObjectInternal::GetTopInitializer();
	if (!Initializer)
	{
		FDebug::AssertFailed("Initializer", __FILE__, __LINE__, "Objects are created with NewObject, not with new or on the stack");
	}
	check((const void*)Initializer->GetObj() == (const void*)this);
	ObjectFlagsPrivate = Initializer->GetFlags();
	ClassPrivate = Initializer->GetClass();
	NamePrivate = Initializer->GetName();
	OuterPrivate = Initializer->GetOuter();
	InternalIndex = UObjectInternal::GetObjectArray().AllocateUObjectIndex(this);
	UObjectInternal::HashObject(this);
}

UObjectBase::~UObjectBase()
{
	UObjectInternal::UnhashObject(this);
	UObjectInternal::GetObjectArray().FreeUObjectIndex(this);
}

bool UObjectBase::IsValidLowLevel() const
{
	const FUObjectItem* Item = UObjectInternal::GetObjectArray().IndexToObject(InternalIndex);
	return Item && Item->Object == this && ClassPrivate;
}

bool UObjectBase::IsValidLowLevelFast(bool bRecursive) const
{
	return IsValidLowLevel();
}

EInternalObjectFlags UObjectBaseUtility::GetInternalFlags() const
{
	const FUObjectItem* Item = UObjectInternal::GetObjectArray().ObjectToObjectItem(this);
	return Item ? Item->Flags : EInternalObjectFlags::None;
}

bool UObjectBaseUtility::HasAnyInternalFlags(EInternalObjectFlags FlagsToCheck) const
{
	return !!(GetInternalFlags() & FlagsToCheck);
}

void UObjectBaseUtility::SetInternalFlags(EInternalObjectFlags FlagsToSet) const
{
	if (FUObjectItem* Item = UObjectInternal::GetObjectArray().ObjectToObjectItem(this))
	{
		Item->SetFlags(FlagsToSet);
	}
}

void UObjectBaseUtility::ClearInternalFlags(EInternalObjectFlags FlagsToClear) const
{
	if (FUObjectItem* Item = UObjectInternal::GetObjectArray().ObjectToObjectItem(this))
	{
		Item->ClearFlags(FlagsToClear);
	}
}

void UObjectBaseUtility::AddToRoot()
{
	SetInternalFlags(EInternalObjectFlags::RootSet);
}

void UObjectBaseUtility::RemoveFromRoot()
{
	ClearInternalFlags(EInternalObjectFlags::RootSet);
}

bool UObjectBaseUtility::IsRooted() const
{
	return HasAnyInternalFlags(EInternalObjectFlags::RootSet);
}

#if ENGINE_MAJOR_VERSION >= 5
void UObjectBaseUtility::MarkAsGarbage()
{
	SetInternalFlags(HOST_GARBAGE_FLAG);
}

void UObjectBaseUtility::ClearGarbage()
{
	ClearInternalFlags(HOST_GARBAGE_FLAG);
}
#else
void UObjectBaseUtility::MarkPendingKill()
{
	SetInternalFlags(HOST_GARBAGE_FLAG);
}

void UObjectBaseUtility::ClearPendingKill()
{
	ClearInternalFlags(HOST_GARBAGE_FLAG);
}
#endif

bool UObjectBaseUtility::IsPendingKill() const
{
	return HasAnyInternalFlags(HOST_GARBAGE_FLAG);
}

bool UObjectBaseUtility::IsUnreachable() const
{
	return HasAnyInternalFlags(EInternalObjectFlags::Unreachable);
}

FString UObjectBaseUtility::GetFullName(const UObject* StopOuter, EObjectFullNameFlags Flags) const
{
	FString Result;
	if (Flags == EObjectFullNameFlags::IncludeClassPackage)
	{
		Result = GetClass()->GetPathName();
	}
	else
	{
		Result = GetClass()->GetName();
	}
	Result += TEXT(" ");
	GetPathName(StopOuter, Result);
	return Result;
}

FString UObjectBaseUtility::GetPathName(const UObject* StopOuter) const
{
	FString Result;
	GetPathName(StopOuter, Result);
	return Result;
}

void UObjectBaseUtility::GetPathName(const UObject* StopOuter, FString& ResultString) const
{
	if (this == StopOuter)
	{
		ResultString += TEXT("None");
		return;
	}
	UObject* Outer = GetOuter();
	if (Outer && Outer != StopOuter)
	{
		Outer->GetPathName(StopOuter, ResultString);
		// ':' marks a subobject of an asset: the outer is not a package but its own outer is one.
		UObject* OuterOuter = Outer->GetOuter();
		if (Outer->GetClass() != UPackage::StaticClass() && OuterOuter && OuterOuter->GetClass() == UPackage::StaticClass())
		{
			ResultString += TEXT(":");
		}
		else
		{
			ResultString += TEXT(".");
		}
	}
	GetFName().AppendString(ResultString);
}

UPackage* UObjectBaseUtility::GetOutermost() const
{
	const UObjectBaseUtility* Top = this;
	while (Top->GetOuter())
	{
		Top = Top->GetOuter();
	}
	return Top->GetClass() && Top->GetClass()->IsChildOf(UPackage::StaticClass()) ? (UPackage*)static_cast<const UObject*>(Top) : nullptr;
}

bool UObjectBaseUtility::MarkPackageDirty() const
{
	UPackage* Package = GetOutermost();
	if (!Package)
	{
		return false;
	}
	const bool bWasDirty = Package->IsDirty();
	if (!bWasDirty)
	{
		Package->SetDirtyFlag(true);
	}
	UPackage::PackageMarkedDirtyEvent.Broadcast(Package, bWasDirty);
	return true;
}

bool UObjectBaseUtility::IsIn(const UObject* SomeOuter) const
{
	for (const UObject* It = GetOuter(); It; It = It->GetOuter())
	{
		if (It == SomeOuter)
		{
			return true;
		}
	}
	return SomeOuter == nullptr;
}

bool UObjectBaseUtility::IsTemplate(EObjectFlags TemplateTypes) const
{
	for (const UObjectBaseUtility* It = this; It; It = It->GetOuter())
	{
		if (It->HasAnyFlags(TemplateTypes))
		{
			return true;
		}
	}
	return false;
}

UObject* UObjectBaseUtility::GetTypedOuter(UClass* Target) const
{
	for (UObject* It = GetOuter(); It; It = It->GetOuter())
	{
		if (It->IsA(Target))
		{
			return It;
		}
	}
	return nullptr;
}

bool UObjectBaseUtility::IsA(const UClass* SomeBase) const
{
	return SomeBase && GetClass() && GetClass()->IsChildOf(SomeBase);
}

FString GetNameSafe(const UObjectBaseUtility* Object)
{
	return Object ? Object->GetName() : FString(TEXT("None"));
}

FString GetFullNameSafe(const UObjectBaseUtility* Object)
{
	return Object ? Object->GetFullName() : FString(TEXT("None"));
}

FString GetPathNameSafe(const UObjectBaseUtility* Object)
{
	return Object ? Object->GetPathName() : FString(TEXT("None"));
}
