// Creating, naming, finding, modifying and destroying objects.
#include "ObjectTestSupport.h"
#include "ReflectionTestTypes.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

TEST(ObjectLifetimeTests, NamesAndPathsFollowTheOuterChain)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Lifetime/Asset"));
	ASSERT_NE(Package, nullptr);
	UReflectionTestObject* Asset = NewObject<UReflectionTestObject>(Package, TEXT("Asset"), RF_Public | RF_Standalone);
	UReflectionTestObject* Sub = NewObject<UReflectionTestObject>(Asset, TEXT("Sub"));
	UReflectionTestObject* Deeper = NewObject<UReflectionTestObject>(Sub, TEXT("Deeper"));

	EXPECT_EQ(Package->GetPathName(), TEXT("/Game/Lifetime/Asset"));
	EXPECT_EQ(Asset->GetPathName(), TEXT("/Game/Lifetime/Asset.Asset"));
	EXPECT_EQ(Sub->GetPathName(), TEXT("/Game/Lifetime/Asset.Asset:Sub"));
	EXPECT_EQ(Deeper->GetPathName(), TEXT("/Game/Lifetime/Asset.Asset:Sub.Deeper"));
	EXPECT_EQ(Deeper->GetPathName(Asset), TEXT("Sub.Deeper"));
	EXPECT_EQ(Asset->GetFullName(), TEXT("ReflectionTestObject /Game/Lifetime/Asset.Asset"));
	EXPECT_EQ(Package->GetFullName(), TEXT("Package /Game/Lifetime/Asset"));
	EXPECT_EQ(Deeper->GetOutermost(), Package);
	EXPECT_EQ(Deeper->GetPackage(), Package);
	EXPECT_EQ(Deeper->GetTypedOuter<UPackage>(), Package);
	EXPECT_TRUE(Deeper->IsIn(Asset));
	EXPECT_FALSE(Asset->IsIn(Sub));
	EXPECT_TRUE(Asset->IsAsset());
	EXPECT_FALSE(Sub->IsAsset());

	EXPECT_EQ(FindObject<UReflectionTestObject>(Package, TEXT("Asset")), Asset);
	EXPECT_EQ(FindObject<UReflectionTestObject>(nullptr, TEXT("/Game/Lifetime/Asset.Asset:Sub.Deeper")), Deeper);
	EXPECT_EQ(FindObject<UReflectionTestObject>(nullptr, TEXT("/game/lifetime/asset.ASSET")), Asset);
	EXPECT_EQ(FindObject<UPackage>(nullptr, TEXT("/Game/Lifetime/Asset.Asset")), nullptr);
	EXPECT_EQ(FindObject<UReflectionTestObject>(nullptr, TEXT("/Game/Lifetime/Asset.Missing")), nullptr);
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/CoreUObjectTestTypes.ReflectionTestObject")), UReflectionTestObject::StaticClass());
	EXPECT_EQ(FindObject<UClass>(ANY_PACKAGE, TEXT("ReflectionTestObject")), UReflectionTestObject::StaticClass());
	EXPECT_EQ(CreatePackage(TEXT("/Game/Lifetime/Asset")), Package);
	DestroyForTest(Package);
}

TEST(ObjectLifetimeTests, UnnamedObjectsGetUniqueNamesFromTheirClass)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Lifetime/Names"));
	UReflectionTestTracked* First = NewObject<UReflectionTestTracked>(Package);
	UReflectionTestTracked* Second = NewObject<UReflectionTestTracked>(Package);
	EXPECT_TRUE(First->GetName().StartsWith(TEXT("ReflectionTestTracked_")));
	EXPECT_NE(First->GetFName(), Second->GetFName());
	EXPECT_EQ(FindObject<UReflectionTestTracked>(Package, *Second->GetName()), Second);
	// A name taken in the outer is refused instead of replacing the object that has it.
	EXPECT_EQ(NewObject<UReflectionTestTracked>(Package, First->GetFName()), nullptr);
	EXPECT_EQ(FindObject<UReflectionTestTracked>(Package, *First->GetName()), First);
	// Only packages have no outer.
	EXPECT_EQ(NewObject<UReflectionTestTracked>(nullptr, TEXT("Orphan")), nullptr);
	DestroyForTest(Package);
}

TEST(ObjectLifetimeTests, ClassTestsAndCasts)
{
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>();
	UObject* AsObject = Object;
	EXPECT_TRUE(AsObject->IsA<UReflectionTestBase>());
	EXPECT_TRUE(AsObject->IsA(UObject::StaticClass()));
	EXPECT_FALSE(AsObject->IsA<UPackage>());
	EXPECT_EQ(Cast<UReflectionTestBase>(AsObject), Object);
	EXPECT_EQ(Cast<UPackage>(AsObject), nullptr);
	EXPECT_EQ(Cast<UReflectionTestObject>((UObject*)nullptr), nullptr);
	const UObject* ConstObject = Object;
	const UReflectionTestObject* ConstCast = Cast<UReflectionTestObject>(ConstObject);
	EXPECT_EQ(ConstCast, Object);
	EXPECT_EQ(CastChecked<UReflectionTestObject>(AsObject), Object);
	EXPECT_EQ(CastChecked<UReflectionTestObject>((UObject*)nullptr, ECastCheckedType::NullAllowed), nullptr);
	EXPECT_EQ(ExactCast<UReflectionTestObject>(AsObject), Object);
	EXPECT_EQ(ExactCast<UReflectionTestBase>(AsObject), nullptr);
	TSubclassOf<UReflectionTestBase> Subclass = UReflectionTestObject::StaticClass();
	EXPECT_EQ(Subclass.Get(), UReflectionTestObject::StaticClass());
	TSubclassOf<UReflectionTestBase> Unrelated = UPackage::StaticClass();
	EXPECT_EQ(Unrelated.Get(), nullptr);
	DestroyForTest(Object);
}

TEST(ObjectLifetimeTests, ModifyMarksThePackageDirty)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Lifetime/Dirty"));
	UReflectionTestObject* Asset = NewObject<UReflectionTestObject>(Package, TEXT("Dirty"));
	UReflectionTestObject* Sub = NewObject<UReflectionTestObject>(Asset, TEXT("Sub"));
	EXPECT_FALSE(Package->IsDirty());
	Sub->Modify(false);
	EXPECT_FALSE(Package->IsDirty());
	int32 MarkedEvents = 0;
	const FDelegateHandle Handle = UPackage::PackageMarkedDirtyEvent.AddLambda([&MarkedEvents, Package](UPackage* Marked, bool bWasDirty)
		{ MarkedEvents += Marked == Package; });
	EXPECT_FALSE(Sub->Modify(true));
	EXPECT_TRUE(Package->IsDirty());
	EXPECT_EQ(MarkedEvents, 1);
	Package->SetDirtyFlag(false);
	EXPECT_FALSE(Sub->Modify()) << "no transaction buffer takes the object";
	EXPECT_TRUE(Package->IsDirty());
	UPackage::PackageMarkedDirtyEvent.Remove(Handle);

	// The transient package never counts as changed.
	UReflectionTestObject* Transient = NewObject<UReflectionTestObject>();
	Transient->Modify(true);
	EXPECT_FALSE(GetTransientPackage()->IsDirty());
	DestroyForTest(Transient);
	DestroyForTest(Package);
}

TEST(ObjectLifetimeTests, WeakPointersGoStaleAndStaySoWhenMemoryIsReused)
{
	UReflectionTestTracked* Object = NewObject<UReflectionTestTracked>();
	const void* Address = Object;
	TWeakObjectPtr<UReflectionTestTracked> Weak = MakeWeakObjectPtr(Object);
	TWeakObjectPtr<UObject> AsObject = Weak;
	EXPECT_EQ(Weak.Get(), Object);
	EXPECT_TRUE(Weak == AsObject);
	EXPECT_EQ(GetTypeHash(Weak), GetTypeHash(AsObject));
	EXPECT_FALSE(Weak.IsStale());

	const int32 DestroyedBefore = UReflectionTestTracked::BeginDestroyCount;
#if ENGINE_MAJOR_VERSION >= 5
	Object->MarkAsGarbage();
#else
	Object->MarkPendingKill();
#endif
	// Marked but not collected: gone for Get, still there when asked for even if pending kill.
	EXPECT_TRUE(Object->IsPendingKill());
	EXPECT_FALSE(IsValid(Object));
	EXPECT_EQ(Weak.Get(), nullptr);
	EXPECT_EQ(Weak.Get(true), Object);
	EXPECT_TRUE(Weak.IsStale());
	EXPECT_FALSE(Weak.IsStale(false));
	CollectGarbage();
	EXPECT_EQ(UReflectionTestTracked::BeginDestroyCount, DestroyedBefore + 1);
	EXPECT_EQ(Weak.Get(true), nullptr);
	EXPECT_TRUE(Weak.IsStale(false));

	// New objects of the same size take the freed memory and slot: the pointer must not revive.
	TArray<UReflectionTestTracked*> Replacements;
	bool bReusedAddress = false;
	for (int32 Index = 0; Index < 64 && !bReusedAddress; ++Index)
	{
		Replacements.Add(NewObject<UReflectionTestTracked>());
		bReusedAddress = Replacements.Last() == Address;
		EXPECT_EQ(Weak.Get(), nullptr);
		EXPECT_TRUE(Weak.IsStale());
	}
	for (UReflectionTestTracked* Replacement : Replacements)
	{
		DestroyForTest(Replacement);
	}

	TWeakObjectPtr<UReflectionTestTracked> Empty;
	EXPECT_FALSE(Empty.IsValid());
	EXPECT_FALSE(Empty.IsStale());
	EXPECT_TRUE(Empty.IsExplicitlyNull());
	EXPECT_TRUE(Empty == Weak);
}

TEST(ObjectLifetimeTests, CollectGarbageDestroysMarkedObjectsWithWhatTheyOwn)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Lifetime/Garbage"));
	UReflectionTestTracked* Outer = NewObject<UReflectionTestTracked>(Package, TEXT("Outer"));
	UReflectionTestTracked* Inner = NewObject<UReflectionTestTracked>(Outer, TEXT("Inner"));
	UReflectionTestTracked* Rooted = NewObject<UReflectionTestTracked>(Package, TEXT("Rooted"));
	UReflectionTestTracked* Kept = NewObject<UReflectionTestTracked>(Package, TEXT("Kept"), RF_Standalone);
	UReflectionTestTracked* Unmarked = NewObject<UReflectionTestTracked>(Package, TEXT("Unmarked"));
	TWeakObjectPtr<UReflectionTestTracked> WeakInner = Inner;
	TWeakObjectPtr<UReflectionTestTracked> WeakUnmarked = Unmarked;
	const int32 LiveBefore = UReflectionTestTracked::LiveCount;

	Rooted->AddToRoot();
	EXPECT_TRUE(Rooted->IsRooted());
	for (UObject* Object : { (UObject*)Outer, (UObject*)Rooted, (UObject*)Kept })
	{
#if ENGINE_MAJOR_VERSION >= 5
		Object->MarkAsGarbage();
#else
		Object->MarkPendingKill();
#endif
	}
	CollectGarbage(RF_Standalone);
	EXPECT_EQ(UReflectionTestTracked::LiveCount, LiveBefore - 2);
	EXPECT_FALSE(WeakInner.IsValid(true));
	EXPECT_EQ(FindObject<UReflectionTestTracked>(Package, TEXT("Outer")), nullptr);
	EXPECT_EQ(FindObject<UReflectionTestTracked>(Package, TEXT("Rooted")), nullptr) << "marked objects are not found, rooted or not";
	EXPECT_EQ(FindObject<UReflectionTestTracked>(Package, TEXT("Unmarked")), Unmarked);
	EXPECT_TRUE(WeakUnmarked.IsValid());

	// The name of a destroyed object is free again.
	EXPECT_NE(NewObject<UReflectionTestTracked>(Package, TEXT("Outer")), nullptr);

	Rooted->RemoveFromRoot();
	CollectGarbage();
	EXPECT_EQ(UReflectionTestTracked::LiveCount, LiveBefore - 3);
	DestroyForTest(Package);
	EXPECT_EQ(UReflectionTestTracked::LiveCount, LiveBefore - 5);
}

TEST(ObjectLifetimeTests, ObjectsAndClassesAreIterated)
{
	UReflectionTestTracked* First = NewObject<UReflectionTestTracked>();
	UReflectionTestTracked* Second = NewObject<UReflectionTestTracked>();
	TArray<UReflectionTestTracked*> Seen;
	for (TObjectIterator<UReflectionTestTracked> It; It; ++It)
	{
		Seen.Add(*It);
	}
	EXPECT_TRUE(Seen.Contains(First));
	EXPECT_TRUE(Seen.Contains(Second));
	EXPECT_FALSE(Seen.Contains(GetMutableDefault<UReflectionTestTracked>())) << "class default objects are left out";

	int32 Ranged = 0;
	for (UReflectionTestTracked* Object : TObjectRange<UReflectionTestTracked>())
	{
		Ranged += Object == First || Object == Second;
	}
	EXPECT_EQ(Ranged, 2);

	TArray<UClass*> Classes;
	for (TObjectIterator<UClass> It; It; ++It)
	{
		Classes.Add(*It);
	}
	for (UClass* Expected : { UObject::StaticClass(), UClass::StaticClass(), UPackage::StaticClass(), UReflectionTestObject::StaticClass(), UReflectionTestBase::StaticClass() })
	{
		EXPECT_TRUE(Classes.Contains(Expected)) << Expected->GetName();
	}

	TArray<UClass*> Derived;
	GetDerivedClasses(UReflectionTestBase::StaticClass(), Derived);
	EXPECT_TRUE(Derived.Contains(UReflectionTestObject::StaticClass()));
	EXPECT_FALSE(Derived.Contains(UReflectionTestBase::StaticClass()));
	TArray<UClass*> ObjectChildren;
	GetDerivedClasses(UObject::StaticClass(), ObjectChildren, false);
	EXPECT_TRUE(ObjectChildren.Contains(UReflectionTestBase::StaticClass()));
	EXPECT_FALSE(ObjectChildren.Contains(UReflectionTestObject::StaticClass()));

	DestroyForTest(First);
	Seen.Reset();
	for (TObjectIterator<UReflectionTestTracked> It; It; ++It)
	{
		Seen.Add(*It);
	}
	EXPECT_EQ(Seen, TArray<UReflectionTestTracked*>({ Second }));
	DestroyForTest(Second);
}

TEST(ObjectLifetimeTests, ClassDefaultObjectsAreMadeOnceOnDemand)
{
	const UReflectionTestObject* Default = GetDefault<UReflectionTestObject>();
	ASSERT_NE(Default, nullptr);
	EXPECT_EQ(GetMutableDefault<UReflectionTestObject>(), Default);
	EXPECT_TRUE(Default->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_EQ(Default->GetName(), TEXT("Default__ReflectionTestObject"));
	EXPECT_EQ(Default->GetPathName(), TEXT("/Script/CoreUObjectTestTypes.Default__ReflectionTestObject"));
	EXPECT_EQ(Default->GetPrivateCounter(), 3);
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>();
	EXPECT_EQ(Object->GetArchetype(), Default);
	EXPECT_EQ(Default->GetArchetype(), nullptr);
	DestroyForTest(Object);
}

TEST(ObjectLifetimeTests, RenameMovesObjectsBetweenOuters)
{
	UPackage* From = CreatePackage(TEXT("/Game/Lifetime/From"));
	UPackage* To = CreatePackage(TEXT("/Game/Lifetime/To"));
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>(From, TEXT("Moving"));
	UReflectionTestObject* Blocker = NewObject<UReflectionTestObject>(To, TEXT("Taken"));
	EXPECT_FALSE(Object->Rename(TEXT("Taken"), To));
	EXPECT_EQ(Object->GetOuter(), From);
	EXPECT_TRUE(Object->Rename(TEXT("Moved"), To));
	EXPECT_EQ(Object->GetPathName(), TEXT("/Game/Lifetime/To.Moved"));
	EXPECT_EQ(FindObject<UReflectionTestObject>(From, TEXT("Moving")), nullptr);
	EXPECT_EQ(FindObject<UReflectionTestObject>(To, TEXT("Moved")), Object);
	EXPECT_NE(Blocker, nullptr);
	DestroyForTest(From);
	DestroyForTest(To);
}

TEST(ObjectLifetimeTests, LoadObjectAsksTheHostLoaderForWhatIsNotInMemory)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Lifetime/Loaded"));
	UReflectionTestObject* Existing = NewObject<UReflectionTestObject>(Package, TEXT("Existing"));
	TArray<FString> Requested;
	SetHostLoadObjectHandler(FHostLoadObjectHandler::CreateLambda([&Requested, Package](UClass* Class, const FString& Path) -> UObject*
		{
		Requested.Add(Path);
		return Path == TEXT("/Game/Lifetime/Loaded.OnDisk") ? NewObject<UReflectionTestObject>(Package, TEXT("OnDisk")) : nullptr; }));
	EXPECT_EQ(LoadObject<UReflectionTestObject>(nullptr, TEXT("/Game/Lifetime/Loaded.Existing")), Existing);
	EXPECT_TRUE(Requested.IsEmpty());
	UReflectionTestObject* Loaded = LoadObject<UReflectionTestObject>(nullptr, TEXT("/Game/Lifetime/Loaded.OnDisk"));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->GetName(), TEXT("OnDisk"));
	EXPECT_EQ(LoadObject<UReflectionTestObject>(nullptr, TEXT("/Game/Lifetime/Loaded.OnDisk")), Loaded);
	EXPECT_EQ(LoadObject<UReflectionTestObject>(nullptr, TEXT("ReflectionTestObject'/Game/Lifetime/Loaded.Nowhere'"), nullptr, LOAD_NoWarn), nullptr);
	EXPECT_EQ(Requested, TArray<FString>({ TEXT("/Game/Lifetime/Loaded.OnDisk"), TEXT("/Game/Lifetime/Loaded.Nowhere") }));
	// An object of another class than asked for is not returned.
	EXPECT_EQ(LoadObject<UPackage>(nullptr, TEXT("/Game/Lifetime/Loaded.Existing"), nullptr, LOAD_NoWarn), nullptr);
	SetHostLoadObjectHandler(FHostLoadObjectHandler());
	DestroyForTest(Package);
}

TEST(ObjectLifetimeTests, DelegatesBoundToAnObjectStopWhenItGoes)
{
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>();
	DECLARE_DELEGATE(FTouch);
	const FTouch Delegate = FTouch::CreateUObject(Object, &UReflectionTestObject::Touch);
	EXPECT_TRUE(Delegate.IsBound());
	EXPECT_TRUE(Delegate.ExecuteIfBound());
	EXPECT_EQ(Object->GetPrivateCounter(), 4);
	DestroyForTest(Object);
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_FALSE(Delegate.ExecuteIfBound());
}

TEST(ObjectLifetimeTests, ObjectSystemTeardownIsReported)
{
	EXPECT_TRUE(UObjectInitialized());
	StaticExit();
	EXPECT_FALSE(UObjectInitialized());
	StaticUObjectInit();
	EXPECT_TRUE(UObjectInitialized());
}
