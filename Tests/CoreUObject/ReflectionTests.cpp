// Classes, structs and enums as reflection describes them.
#include "ReflectionTestTypes.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

TEST(ReflectionTests, ClassIsRegisteredInItsModulePackageWithoutPrefix)
{
	UClass* Class = UReflectionTestObject::StaticClass();
	ASSERT_NE(Class, nullptr);
	EXPECT_EQ(Class->GetName(), TEXT("ReflectionTestObject"));
	EXPECT_EQ(Class->GetPathName(), TEXT("/Script/CoreUObjectTestTypes.ReflectionTestObject"));
	EXPECT_EQ(Class->GetOuter()->GetName(), TEXT("/Script/CoreUObjectTestTypes"));
}

TEST(ReflectionTests, SmokeNewObjectCastPropertyWeak)
{
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>();
	ASSERT_NE(Object, nullptr);
	EXPECT_EQ(Cast<UReflectionTestBase>(Object), Object);
	FMapProperty* Map = FindFProperty<FMapProperty>(UReflectionTestObject::StaticClass(), TEXT("BoneMapping"));
	ASSERT_NE(Map, nullptr);
	Object->BoneMapping.Add(TEXT("Hips"), TEXT("pelvis"));
	FString Text;
	Map->ExportText_Direct(Text, Map->ContainerPtrToValuePtr<void>(Object), nullptr, Object, PPF_None);
	EXPECT_EQ(Text, TEXT("((\"Hips\",\"pelvis\"))"));
	TWeakObjectPtr<UReflectionTestObject> Weak = MakeWeakObjectPtr(Object);
	EXPECT_TRUE(Weak.IsValid());
#if ENGINE_MAJOR_VERSION >= 5
	Object->MarkAsGarbage();
#else
	Object->MarkPendingKill();
#endif
	CollectGarbage();
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_TRUE(Weak.IsStale());
}
