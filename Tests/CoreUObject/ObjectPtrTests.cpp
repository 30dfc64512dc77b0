// Engine line 5 TObjectPtr members: reflected as object properties, used like raw pointers.
#include "ObjectTestSupport.h"
#include "Runtime/Launch/Resources/Version.h"

#if ENGINE_MAJOR_VERSION >= 5
#include "ReflectionTestObjectPtr.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

TEST(ObjectPtrTests, ObjectPtrMembersAreObjectProperties)
{
	UReflectionTestObjectPtrHolder* Holder = NewObject<UReflectionTestObjectPtrHolder>();
	UReflectionTestObject* Target = NewObject<UReflectionTestObject>(Holder, TEXT("Target"));
	Holder->Target = Target;
	UReflectionTestObject* Raw = Holder->Target;
	EXPECT_EQ(Raw, Target);
	EXPECT_TRUE(Holder->Target == Target);
	EXPECT_EQ(Cast<UReflectionTestBase>(Holder->Target), Target);

	FObjectProperty* Property = FindFProperty<FObjectProperty>(Holder->GetClass(), TEXT("Target"));
	ASSERT_NE(Property, nullptr);
	EXPECT_EQ(Property->PropertyClass, UReflectionTestObject::StaticClass());
	EXPECT_EQ(Property->GetCPPType(), TEXT("TObjectPtr<UReflectionTestObject>"));
	EXPECT_EQ(Property->GetObjectPropertyValue_InContainer(Holder), Target);
	Property->SetObjectPropertyValue_InContainer(Holder, nullptr);
	EXPECT_EQ(Holder->Target, nullptr);

	FArrayProperty* Targets = FindFProperty<FArrayProperty>(Holder->GetClass(), TEXT("Targets"));
	ASSERT_NE(Targets, nullptr);
	EXPECT_EQ(CastField<FObjectProperty>(Targets->Inner)->PropertyClass, UReflectionTestBase::StaticClass());
	ASSERT_NE(Targets->ImportText_InContainer(*(TEXT("(\"") + Target->GetPathName() + TEXT("\",None)")), Holder, Holder, PPF_None), nullptr);
	ASSERT_EQ(Holder->Targets.Num(), 2);
	EXPECT_EQ(Holder->Targets[0], Target);
	EXPECT_EQ(Holder->Targets[1], nullptr);
	DestroyForTest(Holder);
}
#endif
