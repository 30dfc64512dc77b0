// Flag, name and outer helpers every object has.
#pragma once

#include "UObject/UObjectBase.h"

/** How GetFullName writes a name. */
enum class EObjectFullNameFlags
{
	None = 0,
	IncludeClassPackage = 1,
};

class COREUOBJECT_API UObjectBaseUtility : public UObjectBase
{
protected:
	UObjectBaseUtility() = default;

public:
	FORCEINLINE void SetFlags(EObjectFlags NewFlags) { SetFlagsTo(GetFlags() | NewFlags); }
	FORCEINLINE void ClearFlags(EObjectFlags NewFlags) { SetFlagsTo(GetFlags() & ~NewFlags); }
	FORCEINLINE bool HasAnyFlags(EObjectFlags FlagsToCheck) const { return (GetFlags() & FlagsToCheck) != 0; }
	FORCEINLINE bool HasAllFlags(EObjectFlags FlagsToCheck) const { return (GetFlags() & FlagsToCheck) == FlagsToCheck; }
	FORCEINLINE EObjectFlags GetMaskedFlags(EObjectFlags Mask = RF_AllFlags) const { return GetFlags() & Mask; }

	EInternalObjectFlags GetInternalFlags() const;
	bool HasAnyInternalFlags(EInternalObjectFlags FlagsToCheck) const;
	void SetInternalFlags(EInternalObjectFlags FlagsToSet) const;
	void ClearInternalFlags(EInternalObjectFlags FlagsToClear) const;

	/** Keeps the object (and what it owns) through garbage collection. */
	void AddToRoot();
	void RemoveFromRoot();
	bool IsRooted() const;

#if ENGINE_MAJOR_VERSION >= 5
	/** Marks the object for destruction by the next garbage collection. */
	void MarkAsGarbage();
	void ClearGarbage();
	UE_DEPRECATED(5.0, "MarkPendingKill() should no longer be used. Use MarkAsGarbage() instead.")
	void MarkPendingKill()
	{
		MarkAsGarbage();
	}
	UE_DEPRECATED(5.0, "ClearPendingKill() should no longer be used. Use ClearGarbage() instead.")
	void ClearPendingKill()
	{
		ClearGarbage();
	}
#else
	/** Marks the object for destruction by the next garbage collection. */
	void MarkPendingKill();
	void ClearPendingKill();
#endif
	/** True when the object is marked for destruction. */
	bool IsPendingKill() const;
	bool IsUnreachable() const;

	FString GetName() const
	{
		return GetFName().ToString();
	}
	void GetName(FString& ResultString) const
	{
		ResultString = GetName();
	}
	/** The class name, a blank and the path name, as "Class /Package/Path.Object". */
	FString GetFullName(const UObject* StopOuter = nullptr, EObjectFullNameFlags Flags = EObjectFullNameFlags::None) const;
	/** The names of the outer chain up to StopOuter, joined with '.', and with ':' after the top-level object in a package. */
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	void GetPathName(const UObject* StopOuter, FString& ResultString) const;

	UPackage* GetOutermost() const;
	UPackage* GetPackage() const
	{
		return GetOutermost();
	}
	/** Flags the outermost package as changed; false when the package cannot be dirtied now. */
	bool MarkPackageDirty() const;

	bool IsIn(const UObject* SomeOuter) const;
	bool IsInOuter(const UObject* SomeOuter) const
	{
		return IsIn(SomeOuter);
	}
	bool IsTemplate(EObjectFlags TemplateTypes = (EObjectFlags)(RF_ArchetypeObject | RF_ClassDefaultObject)) const;

	UObject* GetTypedOuter(UClass* Target) const;
	template<typename T>
	T* GetTypedOuter() const
	{
		return (T*)GetTypedOuter(T::StaticClass());
	}

	bool IsA(const UClass* SomeBase) const;
	template<class OtherClassType>
	FORCEINLINE bool IsA(OtherClassType SomeBase) const
	{
		const UClass* SomeBaseClass = SomeBase;
		return IsA(SomeBaseClass);
	}
	template<class T>
	bool IsA() const
	{
		return IsA(T::StaticClass());
	}
};

/** The name of an object, or "None" for null. */
COREUOBJECT_API FString GetNameSafe(const UObjectBaseUtility* Object);
COREUOBJECT_API FString GetFullNameSafe(const UObjectBaseUtility* Object);
COREUOBJECT_API FString GetPathNameSafe(const UObjectBaseUtility* Object);
