// Creating, finding, loading and collecting objects.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UClass;
class UPackage;

DECLARE_LOG_CATEGORY_EXTERN(LogUObjectGlobals, Log, All);

/**
 * Marks a search in every package; the engine's sentinel value. Typed as the outer it stands for: as a
 * package pointer, every use as an outer converts a pointer to no object into its base class, which is
 * undefined behaviour.
 */
#define ANY_PACKAGE ((UObject*)-1)

/** What the object under construction is: passed to, or read by, every object constructor. */
class COREUOBJECT_API FObjectInitializer
{
public:
	/** The initializer of the construction in progress on this thread; fatal when there is none. */
	FObjectInitializer();
	FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags);
	~FObjectInitializer();

	FObjectInitializer(const FObjectInitializer&) = delete;
	FObjectInitializer& operator=(const FObjectInitializer&) = delete;

	FORCEINLINE UObject* GetObj() const { return Obj; }
	FORCEINLINE UClass* GetClass() const { return Class; }
	FORCEINLINE UObject* GetOuter() const { return Outer; }
	FORCEINLINE FName GetName() const { return Name; }
	FORCEINLINE EObjectFlags GetFlags() const { return Flags; }
	UObject* GetArchetype() const;

	template<class TReturnType>
	TReturnType* CreateDefaultSubobject(UObject* SubobjectOuter, FName SubobjectName, bool bTransient = false) const
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(SubobjectOuter, SubobjectName, TReturnType::StaticClass(), TReturnType::StaticClass(), true, bTransient));
	}
	UObject* CreateDefaultSubobject(UObject* Outer, FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient) const;

	/** The initializer of the construction in progress on this thread. */
	static FObjectInitializer& Get();

private:
	UObject* Obj;
	UClass* Class;
	UObject* Outer;
	FName Name;
	EObjectFlags Flags;
	bool bIsPushed;
};

struct FStaticConstructObjectParameters
{
	const UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags SetFlags = RF_NoFlags;
	UObject* Template = nullptr;

	explicit FStaticConstructObjectParameters(const UClass* InClass)
		: Class(InClass)
	{
	}
};

/** Creates an object; null with a logged error when the class is abstract or the name is taken. */
COREUOBJECT_API UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

COREUOBJECT_API UPackage* GetTransientPackage();
/** The package of that name, created when it does not exist yet. */
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
#if ENGINE_MAJOR_VERSION < 5
/** The engine line 4 form; the outer is ignored, as packages have none. */
COREUOBJECT_API UPackage* CreatePackage(UObject* InOuter, const TCHAR* PackageName);
#endif
COREUOBJECT_API UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName);

/** A name not used by any object in Parent: the class name with a _N suffix. */
COREUOBJECT_API FName MakeUniqueObjectName(UObject* Parent, const UClass* Class, FName InBaseName = NAME_None);

/** Finds an object by name in an outer, or by its path name ("/Package/Path.Object:Sub") without one. */
COREUOBJECT_API UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass = false);
COREUOBJECT_API UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool ExactClass = false, bool AnyPackage = false, EObjectFlags ExclusiveFlags = RF_NoFlags, EInternalObjectFlags ExclusiveInternalFlags = EInternalObjectFlags::None);
/** Finds an object by path, or asks the host's loader for it. */
COREUOBJECT_API UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, class UPackageMap* Sandbox = nullptr, bool bAllowObjectReconciliation = true, const struct FLinkerInstancingContext* InstancingContext = nullptr);
COREUOBJECT_API UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, class UPackageMap* Sandbox = nullptr);

/** How the host application brings an object into memory when LoadObject does not find it. */
DECLARE_DELEGATE_RetVal_TwoParams(UObject*, FHostLoadObjectHandler, UClass* /*Class*/, const FString& /*PathName*/);
COREUOBJECT_API void SetHostLoadObjectHandler(const FHostLoadObjectHandler& Handler);

/** Destroys the objects marked as garbage, and everything they own, unless rooted or flagged with KeepFlags. */
COREUOBJECT_API void CollectGarbage(EObjectFlags KeepFlags = RF_NoFlags, bool bPerformFullPurge = true);
COREUOBJECT_API bool IsGarbageCollecting();

/** Brings the object system up; done when the module loads. */
COREUOBJECT_API void StaticUObjectInit();
/** Tears the object system down: UObjectInitialized() is false afterwards. */
COREUOBJECT_API void StaticExit();

template<class T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr)
{
	FStaticConstructObjectParameters Params(Class);
	Params.Outer = Outer;
	Params.Name = Name;
	Params.SetFlags = Flags;
	Params.Template = Template;
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template<class T>
T* NewObject(UObject* Outer = (UObject*)GetTransientPackage())
{
	return NewObject<T>(Outer, T::StaticClass());
}

template<class T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr)
{
	return NewObject<T>(Outer, T::StaticClass(), Name, Flags, Template);
}

template<class T>
inline T* FindObject(UObject* Outer, const TCHAR* Name, bool ExactClass = false)
{
	return (T*)StaticFindObject(T::StaticClass(), Outer, Name, ExactClass);
}

template<class T>
inline T* FindObjectChecked(UObject* Outer, const TCHAR* Name, bool ExactClass = false)
{
	T* Result = FindObject<T>(Outer, Name, ExactClass);
	check(Result);
	return Result;
}

template<class T>
inline T* FindObjectFast(UObject* Outer, FName Name, bool ExactClass = false, bool AnyPackage = false, EObjectFlags ExclusiveFlags = RF_NoFlags)
{
	return (T*)StaticFindObjectFast(T::StaticClass(), Outer, Name, ExactClass, AnyPackage, ExclusiveFlags);
}

#if ENGINE_MAJOR_VERSION >= 5
enum class EFindFirstObjectOptions
{
	None = 0,
	ExactClass = 1 << 1,
	NativeFirst = 1 << 2,
	EnsureIfAmbiguous = 1 << 3
};
ENUM_CLASS_FLAGS(EFindFirstObjectOptions)

/** The first object of that short name (or path) found in any package. */
COREUOBJECT_API UObject* StaticFindFirstObject(UClass* Class, const TCHAR* Name, EFindFirstObjectOptions Options = EFindFirstObjectOptions::None, ELogVerbosity::Type AmbiguousMessageVerbosity = ELogVerbosity::NoLogging, const TCHAR* InCurrentOperation = nullptr);

template<class T>
inline T* FindFirstObject(const TCHAR* Name, EFindFirstObjectOptions Options = EFindFirstObjectOptions::None, ELogVerbosity::Type AmbiguousMessageVerbosity = ELogVerbosity::NoLogging, const TCHAR* InCurrentOperation = nullptr)
{
	return (T*)StaticFindFirstObject(T::StaticClass(), Name, Options, AmbiguousMessageVerbosity, InCurrentOperation);
}
#endif

template<class T>
inline T* LoadObject(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, class UPackageMap* Sandbox = nullptr)
{
	return (T*)StaticLoadObject(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox);
}

template<class T>
inline UClass* LoadClass(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, class UPackageMap* Sandbox = nullptr)
{
	return StaticLoadClass(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox);
}

/** The class default object of T. */
template<class T>
inline const T* GetDefault()
{
	return (const T*)T::StaticClass()->GetDefaultObject();
}

template<class T>
inline T* GetMutableDefault()
{
	return (T*)T::StaticClass()->GetDefaultObject();
}
