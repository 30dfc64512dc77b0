#include "UObject/UObjectGlobals.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectArray.h"
#include "UObjectInternal.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

DEFINE_LOG_CATEGORY(LogUObjectGlobals);

namespace
{
	struct FObjectKey
	{
		const UObject* Outer;
		FName Name;
		bool operator==(const FObjectKey& Other) const { return Outer == Other.Outer && Name == Other.Name; }
	};
	struct FObjectKeyHash
	{
		size_t operator()(const FObjectKey& Key) const { return std::hash<const void*>()(Key.Outer) ^ (size_t(GetTypeHash(Key.Name)) * 31u); }
	};

	std::unordered_map<FObjectKey, UObjectBase*, FObjectKeyHash>& GetNameHash()
	{
		static auto* Hash = new std::unordered_map<FObjectKey, UObjectBase*, FObjectKeyHash>();
		return *Hash;
	}

	thread_local std::vector<FObjectInitializer*> InitializerStack;

	bool GIsCollectingGarbage = false;

	FHostLoadObjectHandler& GetLoadObjectHandler()
	{
		static FHostLoadObjectHandler* Handler = new FHostLoadObjectHandler();
		return *Handler;
	}

	int32 GetOuterDepth(const UObject* Object)
	{
		int32 Depth = 0;
		for (const UObject* It = Object->GetOuter(); It; It = It->GetOuter())
		{
			++Depth;
		}
		return Depth;
	}

	/** Splits "/Package/Path.Object:Sub.Deeper" at its '.' and ':' delimiters. */
	TArray<FString> SplitObjectPath(const FString& Path)
	{
		TArray<FString> Parts;
		FString Current;
		for (TCHAR Char : Path)
		{
			if (Char == TEXT('.') || Char == TEXT(':'))
			{
				Parts.Add(Current);
				Current.Empty();
			}
			else
			{
				Current.AppendChar(Char);
			}
		}
		Parts.Add(Current);
		return Parts;
	}

	bool IsUsableForFind(const UObject* Object, const UClass* Class, bool bExactClass)
	{
		if (!Object || Object->IsPendingKill() || Object->HasAnyFlags(RF_BeginDestroyed))
		{
			return false;
		}
		if (!Class)
		{
			return true;
		}
		return bExactClass ? Object->GetClass() == Class : Object->IsA(Class);
	}

	/** Strips the Class'...' (or Class"...") wrapper of an object reference's text form. */
	FString StripClassWrapper(const FString& Text)
	{
		FString Trimmed = Text.TrimStartAndEnd();
		int32 Quote = INDEX_NONE;
		for (int32 Index = 0; Index < Trimmed.Len(); ++Index)
		{
			if (Trimmed[Index] == TEXT('\'') || Trimmed[Index] == TEXT('"'))
			{
				Quote = Index;
				break;
			}
		}
		if (Quote != INDEX_NONE && Trimmed.Len() >= Quote + 2 && Trimmed[Trimmed.Len() - 1] == Trimmed[Quote])
		{
			return Trimmed.Mid(Quote + 1, Trimmed.Len() - Quote - 2);
		}
		return Trimmed;
	}
}

void UObjectInternal::HashObject(UObjectBase* Object)
{
	if (Object->GetFName().IsNone())
	{
		return;
	}
	GetNameHash()[FObjectKey{ Object->GetOuter(), Object->GetFName() }] = Object;
}

void UObjectInternal::UnhashObject(UObjectBase* Object)
{
	auto& Hash = GetNameHash();
	auto Found = Hash.find(FObjectKey{ Object->GetOuter(), Object->GetFName() });
	if (Found != Hash.end() && Found->second == Object)
	{
		Hash.erase(Found);
	}
}

UObject* UObjectInternal::FindObjectInOuter(const UObject* Outer, FName Name)
{
	auto& Hash = GetNameHash();
	auto Found = Hash.find(FObjectKey{ Outer, Name });
	return Found != Hash.end() ? static_cast<UObject*>(static_cast<UObjectBaseUtility*>(Found->second)) : nullptr;
}

FObjectInitializer* UObjectInternal::GetTopInitializer()
{
	return InitializerStack.empty() ? nullptr : InitializerStack.back();
}

void UObjectInternal::PushInitializer(FObjectInitializer* Initializer)
{
	InitializerStack.push_back(Initializer);
}

void UObjectInternal::PopInitializer(FObjectInitializer* Initializer)
{
	check(!InitializerStack.empty() && InitializerStack.back() == Initializer);
	InitializerStack.pop_back();
}

void UObjectInternal::GetAllObjects(TArray<UObject*>& OutObjects)
{
	OutObjects.Reset(UObjectInternal::GetObjectArray().GetObjectArrayNum());
	for (int32 Index = 0; Index < UObjectInternal::GetObjectArray().GetObjectArrayNum(); ++Index)
	{
		const FUObjectItem* Item = UObjectInternal::GetObjectArray().IndexToObject(Index);
		if (Item->Object)
		{
			OutObjects.Add(static_cast<UObject*>(static_cast<UObjectBaseUtility*>(Item->Object)));
		}
	}
}

FObjectInitializer::FObjectInitializer()
	: bIsPushed(false)
{
	FObjectInitializer* Top = UObjectInternal::GetTopInitializer();
	if (!Top)
	{
		FDebug::AssertFailed("FObjectInitializer", __FILE__, __LINE__, "No object is under construction on this thread");
	}
	Obj = Top->Obj;
	Class = Top->Class;
	Outer = Top->Outer;
	Name = Top->Name;
	Flags = Top->Flags;
}

FObjectInitializer::FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags)
	: Obj(InObj)
	, Class(InClass)
	, Outer(InOuter)
	, Name(InName)
	, Flags(InFlags)
	, bIsPushed(true)
{
	UObjectInternal::PushInitializer(this);
}

FObjectInitializer::~FObjectInitializer()
{
	if (bIsPushed)
	{
		UObjectInternal::PopInitializer(this);
	}
}

FObjectInitializer& FObjectInitializer::Get()
{
	FObjectInitializer* Top = UObjectInternal::GetTopInitializer();
	if (!Top)
	{
		FDebug::AssertFailed("FObjectInitializer::Get", __FILE__, __LINE__, "No object is under construction on this thread");
	}
	return *Top;
}

UObject* FObjectInitializer::GetArchetype() const
{
	return Class ? Class->GetDefaultObject(false) : nullptr;
}

UObject* FObjectInitializer::CreateDefaultSubobject(UObject* SubobjectOuter, FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient) const
{
	EObjectFlags SubobjectFlags = (EObjectFlags)((Flags & RF_PropagateToSubObjects) | RF_DefaultSubObject);
	if (bIsTransient)
	{
		SubobjectFlags |= RF_Transient;
	}
	FStaticConstructObjectParameters Params(ClassToCreateByDefault);
	Params.Outer = SubobjectOuter;
	Params.Name = SubobjectFName;
	Params.SetFlags = SubobjectFlags;
	return StaticConstructObject_Internal(Params);
}

UObject* UObjectInternal::ConstructObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
	check(Class && Class->ClassConstructor);
	const int32 Size = Class->GetPropertiesSize();
	const int32 Alignment = std::max<int32>(Class->GetMinAlignment(), (int32)alignof(std::max_align_t));
	void* Memory = ::operator new((size_t)Size, std::align_val_t((size_t)Alignment));
	// The engine hands constructors zeroed memory; members a constructor leaves alone read as zero.
	std::memset(Memory, 0, (size_t)Size);
	UObject* Object = static_cast<UObject*>(Memory);
	{
		FObjectInitializer Initializer(Object, Class, Outer, Name, Flags);
		Class->ClassConstructor(Initializer);
	}
	UObjectInternal::GetObjectArray().ObjectToObjectItem(Object)->AllocationAlignment = Alignment;
	return Object;
}

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
	UClass* Class = const_cast<UClass*>(Params.Class);
	if (!Class)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject called without a class."));
		return nullptr;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract) && !(Params.SetFlags & RF_ClassDefaultObject))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("Class which was marked abstract was trying to be created: %s. Creating an instance of an abstract class is not allowed."), *Class->GetPathName());
		return nullptr;
	}
	if (!Params.Outer && !Class->IsChildOf(UPackage::StaticClass()))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("Object of class %s needs an outer; only packages have none."), *Class->GetName());
		return nullptr;
	}
	if (Params.Outer == (UObject*)ANY_PACKAGE)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("ANY_PACKAGE is no outer for a new object of class %s."), *Class->GetName());
		return nullptr;
	}
	if (Class->ClassWithin && Params.Outer && !Params.Outer->IsA(Class->ClassWithin))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("Object of class %s must be created within %s, not within %s."), *Class->GetName(), *Class->ClassWithin->GetName(), *Params.Outer->GetFullName());
		return nullptr;
	}
	FName Name = Params.Name;
	if (Name.IsNone())
	{
		Name = MakeUniqueObjectName(Params.Outer, Class);
	}
	else if (UObject* Existing = UObjectInternal::FindObjectInOuter(Params.Outer, Name))
	{
		// The engine would reconstruct the existing object in place; refusing keeps its data and
		// every pointer to it intact.
		UE_LOG(LogUObjectGlobals, Error, TEXT("Cannot create object %s of class %s: the name is taken by %s."), *Name.ToString(), *Class->GetName(), *Existing->GetFullName());
		return nullptr;
	}
	UObject* Object = UObjectInternal::ConstructObject(Class, Params.Outer, Name, Params.SetFlags);
	Object->PostInitProperties();
	return Object;
}

FName MakeUniqueObjectName(UObject* Parent, const UClass* Class, FName InBaseName)
{
	check(Class);
	const FName BaseName = InBaseName.IsNone() ? Class->GetFName() : InBaseName;
	UClass* MutableClass = const_cast<UClass*>(Class);
	FName TestName;
	do
	{
		TestName = FName(BaseName, ++MutableClass->ClassUnique);
	} while (UObjectInternal::FindObjectInOuter(Parent, TestName));
	return TestName;
}

UPackage* GetTransientPackage()
{
	static UPackage* TransientPackage = nullptr;
	if (!TransientPackage)
	{
		TransientPackage = NewObject<UPackage>(nullptr, FName(TEXT("/Engine/Transient")), RF_Transient | RF_Public);
		TransientPackage->AddToRoot();
	}
	return TransientPackage;
}

UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName)
{
	if (!PackageName || !*PackageName)
	{
		return nullptr;
	}
	UObject* Found = UObjectInternal::FindObjectInOuter(nullptr, FName(PackageName));
	return IsUsableForFind(Found, UPackage::StaticClass(), false) ? static_cast<UPackage*>(Found) : nullptr;
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
	FString Name = PackageName ? FString(PackageName) : FString();
	if (Name.IsEmpty())
	{
		Name = MakeUniqueObjectName(nullptr, UPackage::StaticClass(), FName(TEXT("/Temp/Untitled"))).ToString();
	}
	if (UPackage* Existing = FindPackage(nullptr, *Name))
	{
		return Existing;
	}
	UPackage* Package = NewObject<UPackage>(nullptr, FName(*Name), RF_Public);
	if (Package)
	{
		Package->SetPackageFlags(PKG_NewlyCreated);
	}
	return Package;
}

#if ENGINE_MAJOR_VERSION < 5
UPackage* CreatePackage(UObject* InOuter, const TCHAR* PackageName)
{
	return CreatePackage(PackageName);
}
#endif

UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool ExactClass, bool AnyPackage, EObjectFlags ExclusiveFlags, EInternalObjectFlags ExclusiveInternalFlags)
{
	if (AnyPackage || InOuter == (UObject*)ANY_PACKAGE)
	{
		TArray<UObject*> All;
		UObjectInternal::GetAllObjects(All);
		for (UObject* Object : All)
		{
			if (Object->GetFName() == InName && IsUsableForFind(Object, Class, ExactClass) && !Object->HasAnyFlags(ExclusiveFlags) && !Object->HasAnyInternalFlags(ExclusiveInternalFlags))
			{
				return Object;
			}
		}
		return nullptr;
	}
	UObject* Found = UObjectInternal::FindObjectInOuter(InOuter, InName);
	if (!IsUsableForFind(Found, Class, ExactClass) || Found->HasAnyFlags(ExclusiveFlags) || Found->HasAnyInternalFlags(ExclusiveInternalFlags))
	{
		return nullptr;
	}
	return Found;
}

UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass)
{
	if (!Name || !*Name)
	{
		return nullptr;
	}
	const FString Path = StripClassWrapper(FString(Name));
	if (Path.IsEmpty() || Path == TEXT("None"))
	{
		return nullptr;
	}
	const bool bAnyPackage = InOuter == (UObject*)ANY_PACKAGE;
	const TArray<FString> Parts = SplitObjectPath(Path);
	if (Parts.Num() == 1)
	{
		return StaticFindObjectFast(Class, bAnyPackage ? nullptr : InOuter, FName(*Parts[0]), ExactClass, bAnyPackage);
	}
	// A path: the first part is the package when there is no outer, or a name inside the outer.
	UObject* Current = bAnyPackage ? nullptr : InOuter;
	for (int32 Index = 0; Index < Parts.Num(); ++Index)
	{
		if (Parts[Index].IsEmpty())
		{
			return nullptr;
		}
		const bool bLast = Index == Parts.Num() - 1;
		UObject* Next = UObjectInternal::FindObjectInOuter(Current, FName(*Parts[Index]));
		if (!IsUsableForFind(Next, bLast ? Class : nullptr, bLast && ExactClass))
		{
			return nullptr;
		}
		Current = Next;
	}
	return Current;
}

#if ENGINE_MAJOR_VERSION >= 5
UObject* StaticFindFirstObject(UClass* Class, const TCHAR* Name, EFindFirstObjectOptions Options, ELogVerbosity::Type AmbiguousMessageVerbosity, const TCHAR* InCurrentOperation)
{
	if (!Name || !*Name)
	{
		return nullptr;
	}
	const FString Path(Name);
	if (Path.Contains(TEXT(".")) || Path.StartsWith(TEXT("/")))
	{
		return StaticFindObject(Class, nullptr, Name, !!(Options & EFindFirstObjectOptions::ExactClass));
	}
	return StaticFindObjectFast(Class, nullptr, FName(Name), !!(Options & EFindFirstObjectOptions::ExactClass), true);
}
#endif

void SetHostLoadObjectHandler(const FHostLoadObjectHandler& Handler)
{
	GetLoadObjectHandler() = Handler;
}

UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags, UPackageMap* Sandbox, bool bAllowObjectReconciliation, const FLinkerInstancingContext* InstancingContext)
{
	if (UObject* Found = StaticFindObject(Class, InOuter, Name))
	{
		return Found;
	}
	const FString Stripped = StripClassWrapper(FString(Name ? Name : TEXT("")));
	const FString PathName = InOuter && InOuter != (UObject*)ANY_PACKAGE ? InOuter->GetPathName() + TEXT(".") + Stripped : Stripped;
	UObject* Loaded = nullptr;
	if (GetLoadObjectHandler().IsBound() && !Stripped.IsEmpty())
	{
		Loaded = GetLoadObjectHandler().Execute(Class, PathName);
	}
	if (Loaded && Class && !Loaded->IsA(Class))
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("Loaded %s is not of the requested class %s."), *Loaded->GetFullName(), *Class->GetName());
		Loaded = nullptr;
	}
	if (!Loaded && !(LoadFlags & (LOAD_NoWarn | LOAD_Quiet)))
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("Failed to find object '%s %s'"), Class ? *Class->GetName() : TEXT("Object"), *PathName);
	}
	return Loaded;
}

UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags, UPackageMap* Sandbox)
{
	UClass* Class = static_cast<UClass*>(StaticLoadObject(UClass::StaticClass(), InOuter, Name, Filename, LoadFlags, Sandbox));
	if (Class && BaseClass && !Class->IsChildOf(BaseClass))
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("%s is not a child class of %s"), *Class->GetPathName(), *BaseClass->GetName());
		return nullptr;
	}
	return Class;
}

void UObjectInternal::DestroyObjects(const TArray<UObject*>& Objects)
{
	if (Objects.IsEmpty())
	{
		return;
	}
	std::unordered_set<const UObject*> Doomed(Objects.begin(), Objects.end());
	TArray<UObject*> All;
	GetAllObjects(All);
	// Everything owned by a doomed object goes with it.
	for (UObject* Object : All)
	{
		for (const UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
		{
			if (Doomed.count(Outer))
			{
				Doomed.insert(Object);
				break;
			}
		}
	}
	TArray<UObject*> Ordered;
	for (UObject* Object : All)
	{
		if (Doomed.count(Object))
		{
			Ordered.Add(Object);
		}
	}
	// Owned objects before their outers, later objects before earlier ones.
	std::stable_sort(Ordered.begin(), Ordered.end(), [](const UObject* A, const UObject* B)
		{ return GetOuterDepth(A) > GetOuterDepth(B); });

	for (UObject* Object : Ordered)
	{
		Object->ConditionalBeginDestroy();
	}
	for (UObject* Object : Ordered)
	{
		Object->ConditionalFinishDestroy();
	}
	for (UObject* Object : Ordered)
	{
		UClass* Class = Object->GetClass();
		if (Class && Class->ClassDefaultObject == Object)
		{
			Class->ClassDefaultObject = nullptr;
		}
		const int32 Alignment = UObjectInternal::GetObjectArray().ObjectToObjectItem(Object)->AllocationAlignment;
		Object->~UObject();
		::operator delete((void*)Object, std::align_val_t((size_t)Alignment));
	}
}

bool IsGarbageCollecting()
{
	return GIsCollectingGarbage;
}

void CollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge)
{
	if (GIsCollectingGarbage)
	{
		return;
	}
	TGuardValue<bool> Guard(GIsCollectingGarbage, true);
	TArray<UObject*> All;
	UObjectInternal::GetAllObjects(All);
	TArray<UObject*> Garbage;
	for (UObject* Object : All)
	{
		const bool bMarked = Object->IsPendingKill() || Object->HasAnyFlags(RF_BeginDestroyed);
		// Reflection data and class defaults live as long as their module.
		const bool bProtected = Object->IsRooted() || Object->HasAnyFlags(KeepFlags) || Object->HasAnyFlags(RF_ClassDefaultObject) || Object->IsA(UField::StaticClass());
		if (bMarked && !bProtected)
		{
			Garbage.Add(Object);
		}
	}
	UObjectInternal::DestroyObjects(Garbage);
}
