// Classes, structs, enums and properties as reflection describes them.
#include "ObjectTestSupport.h"
#include "ReflectionTestTypes.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectIterator.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

namespace
{
	TArray<FString> PropertyNames(const UStruct* Struct, EFieldIteratorFlags::SuperClassFlags SuperFlags)
	{
		TArray<FString> Names;
		for (TFieldIterator<FProperty> It(Struct, SuperFlags); It; ++It)
		{
			Names.Add(It->GetName());
		}
		return Names;
	}
}

TEST(ReflectionTests, ClassNamesPackageAndPathAsTheEngineReportsThem)
{
	UClass* Class = UReflectionTestObject::StaticClass();
	EXPECT_EQ(Class->GetName(), TEXT("ReflectionTestObject"));
	EXPECT_EQ(Class->GetFName(), FName(TEXT("ReflectionTestObject")));
	EXPECT_EQ(Class->GetPathName(), TEXT("/Script/CoreUObjectTestTypes.ReflectionTestObject"));
	EXPECT_EQ(Class->GetFullName(), TEXT("Class /Script/CoreUObjectTestTypes.ReflectionTestObject"));
	EXPECT_EQ(Class->GetOuter(), FindPackage(nullptr, TEXT("/Script/CoreUObjectTestTypes")));
	EXPECT_EQ(Class->GetClass(), UClass::StaticClass());
	EXPECT_EQ(Class->GetPrefixCPP(), TEXT("U"));
	EXPECT_EQ(UClass::StaticClass()->GetPathName(), TEXT("/Script/CoreUObject.Class"));
	EXPECT_EQ(StaticClass<UReflectionTestObject>(), Class);
}

TEST(ReflectionTests, SuperClassesAndChildTests)
{
	UClass* Object = UReflectionTestObject::StaticClass();
	UClass* Base = UReflectionTestBase::StaticClass();
	EXPECT_EQ(Object->GetSuperClass(), Base);
	EXPECT_EQ(Base->GetSuperClass(), UObject::StaticClass());
	EXPECT_EQ(UObject::StaticClass()->GetSuperClass(), nullptr);
	EXPECT_TRUE(Object->IsChildOf(Base));
	EXPECT_TRUE(Object->IsChildOf<UObject>());
	EXPECT_TRUE(Object->IsChildOf(Object));
	EXPECT_FALSE(Base->IsChildOf(Object));
	EXPECT_FALSE(Object->IsChildOf(UReflectionTestTracked::StaticClass()));
	EXPECT_FALSE(Object->IsChildOf(nullptr));
}

TEST(ReflectionTests, ClassSpecifiersBecomeFlagsAndMetaData)
{
	EXPECT_TRUE(UReflectionTestBase::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_FALSE(UReflectionTestObject::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_TRUE(UObject::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_TRUE(UReflectionTestTracked::StaticClass()->HasAnyClassFlags(CLASS_Transient));
	EXPECT_TRUE(UReflectionTestObject::StaticClass()->HasAllClassFlags(CLASS_Native | CLASS_RequiredAPI));
	EXPECT_EQ(UReflectionTestObject::StaticClass()->GetMetaData(TEXT("BlueprintType")), TEXT("true"));
	EXPECT_EQ(UReflectionTestBase::StaticClass()->GetMetaData(TEXT("ToolTip")), TEXT("A base class that cannot be instantiated."));
	EXPECT_EQ(UReflectionTestObject::StaticClass()->GetMetaData(TEXT("IncludePath")), TEXT("ReflectionTestTypes.h"));
}

TEST(ReflectionTests, AbstractClassesAreNotInstantiated)
{
	EXPECT_EQ(NewObject<UReflectionTestBase>(), nullptr);
	EXPECT_EQ(NewObject<UObject>(GetTransientPackage(), UReflectionTestBase::StaticClass()), nullptr);
	// The class default object of an abstract class still exists, as in the engine.
	EXPECT_NE(UReflectionTestBase::StaticClass()->GetDefaultObject(), nullptr);
}

TEST(ReflectionTests, PropertiesAreFoundByNameAtTheirMembers)
{
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>();
	UClass* Class = Object->GetClass();
	struct FCase
	{
		const TCHAR* Name;
		const void* Member;
		FFieldClass* FieldClass;
	};
	const FCase Cases[] = {
		{ TEXT("BaseName"), &Object->BaseName, FStrProperty::StaticClass() },
		{ TEXT("bEnableBoneMapping"), &Object->bEnableBoneMapping, FBoolProperty::StaticClass() },
		{ TEXT("BoneMapping"), &Object->BoneMapping, FMapProperty::StaticClass() },
		{ TEXT("Int8Value"), &Object->Int8Value, FInt8Property::StaticClass() },
		{ TEXT("Int16Value"), &Object->Int16Value, FInt16Property::StaticClass() },
		{ TEXT("Int32Value"), &Object->Int32Value, FIntProperty::StaticClass() },
		{ TEXT("Int64Value"), &Object->Int64Value, FInt64Property::StaticClass() },
		{ TEXT("UInt8Value"), &Object->UInt8Value, FByteProperty::StaticClass() },
		{ TEXT("UInt16Value"), &Object->UInt16Value, FUInt16Property::StaticClass() },
		{ TEXT("UInt32Value"), &Object->UInt32Value, FUInt32Property::StaticClass() },
		{ TEXT("UInt64Value"), &Object->UInt64Value, FUInt64Property::StaticClass() },
		{ TEXT("FloatValue"), &Object->FloatValue, FFloatProperty::StaticClass() },
		{ TEXT("DoubleValue"), &Object->DoubleValue, FDoubleProperty::StaticClass() },
		{ TEXT("StringValue"), &Object->StringValue, FStrProperty::StaticClass() },
		{ TEXT("NameValue"), &Object->NameValue, FNameProperty::StaticClass() },
		{ TEXT("TextValue"), &Object->TextValue, FTextProperty::StaticClass() },
		{ TEXT("Mode"), &Object->Mode, FEnumProperty::StaticClass() },
		{ TEXT("LegacyMode"), &Object->LegacyMode, FByteProperty::StaticClass() },
		{ TEXT("Struct"), &Object->Struct, FStructProperty::StaticClass() },
		{ TEXT("Strings"), &Object->Strings, FArrayProperty::StaticClass() },
		{ TEXT("Numbers"), &Object->Numbers, FArrayProperty::StaticClass() },
		{ TEXT("RawObject"), &Object->RawObject, FObjectProperty::StaticClass() },
		{ TEXT("Other"), &Object->Other, FObjectProperty::StaticClass() },
		{ TEXT("SoftObject"), &Object->SoftObject, FSoftObjectProperty::StaticClass() },
		{ TEXT("WeakObject"), &Object->WeakObject, FWeakObjectProperty::StaticClass() },
		{ TEXT("BaseClass"), &Object->BaseClass, FClassProperty::StaticClass() },
		{ TEXT("Children"), &Object->Children, FArrayProperty::StaticClass() },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FProperty* Property = Class->FindPropertyByName(FName(Case.Name));
		ASSERT_NE(Property, nullptr);
		EXPECT_EQ(Property->GetClass(), Case.FieldClass);
		EXPECT_EQ(Property->ContainerPtrToValuePtr<void>(Object), Case.Member);
		EXPECT_EQ((const uint8*)Object + Property->GetOffset_ForInternal(), Case.Member);
	}
	EXPECT_EQ(Class->FindPropertyByName(TEXT("NotReflected")), nullptr);
	EXPECT_EQ(Class->FindPropertyByName(TEXT("Missing")), nullptr);
	// Names compare without regard to letter case, as FName does.
	EXPECT_EQ(Class->FindPropertyByName(TEXT("bonemapping")), Class->FindPropertyByName(TEXT("BoneMapping")));
}

TEST(ReflectionTests, ValuesAreReadAndWrittenThroughProperties)
{
	UReflectionTestObject* Object = NewObject<UReflectionTestObject>();
	FBoolProperty* Enable = FindFProperty<FBoolProperty>(Object->GetClass(), TEXT("bEnableBoneMapping"));
	ASSERT_NE(Enable, nullptr);
	Enable->SetPropertyValue_InContainer(Object, true);
	EXPECT_TRUE(Object->bEnableBoneMapping);

	FMapProperty* Mapping = FindFProperty<FMapProperty>(Object->GetClass(), TEXT("BoneMapping"));
	ASSERT_NE(Mapping, nullptr);
	Mapping->ContainerPtrToValuePtr<TMap<FName, FName>>(Object)->Add(TEXT("Hips"), TEXT("pelvis"));
	EXPECT_EQ(Object->BoneMapping.FindRef(TEXT("Hips")), FName(TEXT("pelvis")));
	EXPECT_EQ(CastField<FNameProperty>(Mapping->KeyProp)->GetFName(), FName(TEXT("BoneMapping_Key")));
	EXPECT_NE(CastField<FNameProperty>(Mapping->ValueProp), nullptr);

	// A private member is reachable through its property.
	FIntProperty* Counter = FindFProperty<FIntProperty>(Object->GetClass(), TEXT("PrivateCounter"));
	ASSERT_NE(Counter, nullptr);
	EXPECT_EQ(Counter->GetPropertyValue_InContainer(Object), 3);
	Counter->SetPropertyValue_InContainer(Object, 11);
	EXPECT_EQ(Object->GetPrivateCounter(), 11);
	EXPECT_TRUE(Counter->HasAnyPropertyFlags(CPF_NativeAccessSpecifierPrivate));
	EXPECT_TRUE(Counter->HasAllPropertyFlags(CPF_Edit | CPF_EditConst));
}

TEST(ReflectionTests, PropertySpecifiersBecomeFlagsAndMetaData)
{
	UClass* Class = UReflectionTestObject::StaticClass();
	FProperty* Enable = Class->FindPropertyByName(TEXT("bEnableBoneMapping"));
	EXPECT_TRUE(Enable->HasAnyPropertyFlags(CPF_Edit));
	EXPECT_FALSE(Enable->HasAnyPropertyFlags(CPF_EditConst));
	EXPECT_EQ(Enable->GetMetaData(TEXT("Category")), TEXT("Mapping"));
	EXPECT_EQ(Enable->GetDisplayNameText().ToString(), TEXT("Enable Mapping"));
	EXPECT_EQ(Class->FindPropertyByName(TEXT("BoneMapping"))->GetDisplayNameText().ToString(), TEXT("Bone Mapping"));
	FProperty* Payload = UReflectionTestTracked::StaticClass()->FindPropertyByName(TEXT("Payload"));
	EXPECT_FALSE(Payload->HasAnyPropertyFlags(CPF_Edit));
	EXPECT_FALSE(Payload->HasMetaData(TEXT("Category")));
	EXPECT_EQ(Payload->GetMetaData(TEXT("Category")), TEXT(""));
}

TEST(ReflectionTests, PropertiesIterateInDeclarationOrderOwnBeforeSuper)
{
	const TArray<FString> Own = PropertyNames(UReflectionTestObject::StaticClass(), EFieldIteratorFlags::ExcludeSuper);
	ASSERT_GE(Own.Num(), 3);
	EXPECT_EQ(Own[0], TEXT("bEnableBoneMapping"));
	EXPECT_EQ(Own[1], TEXT("BoneMapping"));
	EXPECT_EQ(Own.Last(), TEXT("PrivateCounter"));
	const TArray<FString> All = PropertyNames(UReflectionTestObject::StaticClass(), EFieldIteratorFlags::IncludeSuper);
	EXPECT_EQ(All.Num(), Own.Num() + 1);
	EXPECT_EQ(All.Last(), TEXT("BaseName"));
	EXPECT_EQ(PropertyNames(FReflectionTestStruct::StaticStruct(), EFieldIteratorFlags::IncludeSuper), TArray<FString>({ TEXT("bFlag"), TEXT("Tag"), TEXT("Inner"), TEXT("Inners") }));
}

TEST(ReflectionTests, CppTypesOfProperties)
{
	UClass* Class = UReflectionTestObject::StaticClass();
	const TPair<const TCHAR*, const TCHAR*> Cases[] = {
		{ TEXT("bEnableBoneMapping"), TEXT("bool") },
		{ TEXT("BoneMapping"), TEXT("TMap<FName,FName>") },
		{ TEXT("Int8Value"), TEXT("int8") },
		{ TEXT("UInt8Value"), TEXT("uint8") },
		{ TEXT("UInt64Value"), TEXT("uint64") },
		{ TEXT("DoubleValue"), TEXT("double") },
		{ TEXT("StringValue"), TEXT("FString") },
		{ TEXT("TextValue"), TEXT("FText") },
		{ TEXT("Mode"), TEXT("EReflectionTestMode") },
		{ TEXT("LegacyMode"), TEXT("TEnumAsByte<EReflectionTestLegacy::Type>") },
		{ TEXT("Struct"), TEXT("FReflectionTestStruct") },
		{ TEXT("Strings"), TEXT("TArray<FString>") },
		{ TEXT("RawObject"), TEXT("UObject*") },
		{ TEXT("SoftObject"), TEXT("TSoftObjectPtr<UObject>") },
		{ TEXT("WeakObject"), TEXT("TWeakObjectPtr<UObject>") },
		{ TEXT("BaseClass"), TEXT("TSubclassOf<UReflectionTestBase>") },
		{ TEXT("Children"), TEXT("TArray<UReflectionTestObject*>") },
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Key);
		FProperty* Property = Class->FindPropertyByName(FName(Case.Key));
		ASSERT_NE(Property, nullptr);
		FString Extended;
		const FString Type = Property->GetCPPType(&Extended);
		EXPECT_EQ(Type + Extended, Case.Value);
	}
}

TEST(ReflectionTests, ObjectPropertiesKnowTheirClasses)
{
	UClass* Class = UReflectionTestObject::StaticClass();
	EXPECT_EQ(FindFProperty<FObjectProperty>(Class, TEXT("RawObject"))->PropertyClass, UObject::StaticClass());
	EXPECT_EQ(FindFProperty<FObjectProperty>(Class, TEXT("Other"))->PropertyClass, Class);
	EXPECT_EQ(FindFProperty<FClassProperty>(Class, TEXT("BaseClass"))->MetaClass, UReflectionTestBase::StaticClass());
	FArrayProperty* Children = FindFProperty<FArrayProperty>(Class, TEXT("Children"));
	EXPECT_EQ(CastField<FObjectProperty>(Children->Inner)->PropertyClass, Class);
	EXPECT_EQ(FindFProperty<FStructProperty>(Class, TEXT("Struct"))->Struct, FReflectionTestStruct::StaticStruct());
}

TEST(ReflectionTests, StructsAreReflected)
{
	UScriptStruct* Struct = FReflectionTestStruct::StaticStruct();
	EXPECT_EQ(Struct->GetName(), TEXT("ReflectionTestStruct"));
	EXPECT_EQ(Struct->GetStructCPPName(), TEXT("FReflectionTestStruct"));
	EXPECT_EQ(Struct->GetPathName(), TEXT("/Script/CoreUObjectTestTypes.ReflectionTestStruct"));
	EXPECT_EQ(StaticStruct<FReflectionTestStruct>(), Struct);
	EXPECT_EQ(Struct->GetPropertiesSize(), (int32)sizeof(FReflectionTestStruct));
	EXPECT_EQ(FReflectionTestInner::StaticStruct()->GetMetaData(TEXT("BlueprintType")), TEXT("true"));
}

TEST(ReflectionTests, EnumsAreReflectedWithTheirNamesAndValues)
{
	UEnum* Enum = StaticEnum<EReflectionTestMode>();
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(Enum->GetName(), TEXT("EReflectionTestMode"));
	EXPECT_EQ(Enum->GetCppForm(), UEnum::ECppForm::EnumClass);
	EXPECT_EQ(Enum->NumEnums(), 4);
	EXPECT_EQ(Enum->GetNameByIndex(0), FName(TEXT("EReflectionTestMode::First")));
	EXPECT_EQ(Enum->GetNameStringByIndex(2), TEXT("Third"));
	EXPECT_EQ(Enum->GetValueByIndex(2), 7);
	EXPECT_EQ(Enum->GetNameStringByIndex(3), TEXT("EReflectionTestMode_MAX"));
	EXPECT_EQ(Enum->GetValueByIndex(3), 8);
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("Second")), 1);
	EXPECT_EQ(Enum->GetValueByName(TEXT("EReflectionTestMode::Third")), 7);
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("Fourth")), INDEX_NONE);
	EXPECT_EQ(Enum->GetDisplayNameTextByValue(1).ToString(), TEXT("Second Mode"));
	EXPECT_EQ(Enum->GetDisplayNameTextByValue(0).ToString(), TEXT("First"));
	EXPECT_EQ(UEnum::GetValueAsString(EReflectionTestMode::Third), TEXT("EReflectionTestMode::Third"));
	EXPECT_EQ(UEnum::GetDisplayValueAsText(EReflectionTestMode::Second).ToString(), TEXT("Second Mode"));

	UEnum* Legacy = StaticEnum<EReflectionTestLegacy::Type>();
	ASSERT_NE(Legacy, nullptr);
	EXPECT_EQ(Legacy->GetCppForm(), UEnum::ECppForm::Namespaced);
	EXPECT_EQ(Legacy->GetNameStringByValue(1), TEXT("Beta"));
}

TEST(ReflectionTests, FunctionsAreRegistered)
{
	UFunction* Touch = UReflectionTestObject::StaticClass()->FindFunctionByName(TEXT("Touch"));
	ASSERT_NE(Touch, nullptr);
	EXPECT_TRUE(Touch->HasAllFunctionFlags(FUNC_BlueprintCallable | FUNC_Public | FUNC_Native));
	EXPECT_EQ(Touch->GetMetaData(TEXT("Category")), TEXT("Test"));
	EXPECT_EQ(Touch->GetOuterUClass(), UReflectionTestObject::StaticClass());
	EXPECT_EQ(UReflectionTestObject::StaticClass()->FindFunctionByName(TEXT("Missing")), nullptr);
}

TEST(ReflectionTests, ConstructorsDeclaredByTheClassAreUsed)
{
	const int32 LiveBefore = UReflectionTestTracked::LiveCount;
	UReflectionTestTracked* Tracked = NewObject<UReflectionTestTracked>();
	EXPECT_EQ(UReflectionTestTracked::LiveCount, LiveBefore + 1);

	UReflectionTestInitializerConstructed* WithInitializer = NewObject<UReflectionTestInitializerConstructed>(GetTransientPackage(), TEXT("Initialized"));
	ASSERT_NE(WithInitializer, nullptr);
	EXPECT_EQ(WithInitializer->ConstructedName, FName(TEXT("Initialized")));
	ASSERT_NE(WithInitializer->Component, nullptr);
	EXPECT_EQ(WithInitializer->Component->GetOuter(), WithInitializer);
	EXPECT_EQ(WithInitializer->Component->GetPathName(), TEXT("/Engine/Transient.Initialized:Component"));
	EXPECT_TRUE(WithInitializer->Component->HasAnyFlags(RF_DefaultSubObject));
	TWeakObjectPtr<UReflectionTestObject> Component = WithInitializer->Component;
	DestroyForTest(WithInitializer);
	EXPECT_FALSE(Component.IsValid(true)) << "default subobjects go with their outer";

	UReflectionTestLegacyBody* Legacy = NewObject<UReflectionTestLegacyBody>();
	ASSERT_NE(Legacy, nullptr);
	EXPECT_EQ(Legacy->Value, 42);

	DestroyForTest(Tracked);
	EXPECT_EQ(UReflectionTestTracked::LiveCount, LiveBefore);
}
