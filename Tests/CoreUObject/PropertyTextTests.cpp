// Values written as text and read back in the engine's text form, as the host saves assets.
#include "ObjectTestSupport.h"
#include "ReflectionTestTypes.h"
#include "Misc/OutputDevice.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	/** Collects import errors instead of logging them. */
	class FErrorCollector : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override { Errors.Add(V); }
		TArray<FString> Errors;
	};

	class PropertyTextTests : public ::testing::Test
	{
	protected:
		virtual void SetUp() override { Object = NewObject<UReflectionTestObject>(); }
		virtual void TearDown() override { DestroyForTest(Object); }

		FProperty* Property(const TCHAR* Name) const { return Object->GetClass()->FindPropertyByName(FName(Name)); }

		FString Export(const TCHAR* Name, int32 PortFlags = PPF_None) const
		{
			FString Text;
			Property(Name)->ExportTextItem_InContainer(Text, Object, nullptr, Object, PortFlags);
			return Text;
		}

		/** Imports into the object; true when the whole text was read. */
		bool Import(const TCHAR* Name, const TCHAR* Text, int32 PortFlags = PPF_None)
		{
			const TCHAR* End = Property(Name)->ImportText_InContainer(Text, Object, Object, PortFlags, &Errors);
			return End && *End == 0;
		}

		UReflectionTestObject* Object = nullptr;
		FErrorCollector Errors;
	};
}

TEST_F(PropertyTextTests, ValuesExportInTheEngineTextForm)
{
	Object->bEnableBoneMapping = true;
	Object->Int32Value = -42;
	Object->UInt64Value = 18446744073709551615ull;
	Object->FloatValue = 1.5f;
	Object->DoubleValue = 2.0;
	Object->StringValue = TEXT("Say \"hi\"\\\n");
	Object->NameValue = TEXT("Spine_01");
	Object->Mode = EReflectionTestMode::Third;
	Object->LegacyMode = EReflectionTestLegacy::Beta;
	Object->BoneMapping.Add(TEXT("Hips"), TEXT("pelvis"));
	Object->BoneMapping.Add(TEXT("Spine"), TEXT("spine_01"));
	Object->Strings = { TEXT("a"), TEXT("b,c") };
	Object->Numbers = { 1, 2, 3 };
	Object->Struct.bFlag = true;
	Object->Struct.Tag = TEXT("T");
	Object->Struct.Inner.Count = 2;
	Object->Struct.Inner.Label = TEXT("x");
	Object->TextValue = NSLOCTEXT("Ns", "Key", "Hello");

	const TPair<const TCHAR*, const TCHAR*> Cases[] = {
		{ TEXT("bEnableBoneMapping"), TEXT("True") },
		{ TEXT("Int32Value"), TEXT("-42") },
		{ TEXT("UInt64Value"), TEXT("18446744073709551615") },
		{ TEXT("FloatValue"), TEXT("1.5") },
		{ TEXT("DoubleValue"), TEXT("2.0") },
		{ TEXT("StringValue"), TEXT("Say \"hi\"\\\n") },
		{ TEXT("NameValue"), TEXT("Spine_01") },
		{ TEXT("Mode"), TEXT("Third") },
		{ TEXT("LegacyMode"), TEXT("Beta") },
		{ TEXT("BoneMapping"), TEXT("((\"Hips\",\"pelvis\"),(\"Spine\",\"spine_01\"))") },
		{ TEXT("Strings"), TEXT("(\"a\",\"b,c\")") },
		{ TEXT("Numbers"), TEXT("(1,2,3)") },
		{ TEXT("Struct"), TEXT("(bFlag=True,Tag=\"T\",Inner=(Count=2,Label=\"x\"),Inners=())") },
		{ TEXT("TextValue"), TEXT("NSLOCTEXT(\"Ns\", \"Key\", \"Hello\")") },
		{ TEXT("RawObject"), TEXT("None") },
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(Export(Case.Key), Case.Value) << FString(Case.Key);
	}
	EXPECT_EQ(Export(TEXT("StringValue"), PPF_Delimited), TEXT("\"Say \\\"hi\\\"\\\\\\n\""));
	EXPECT_EQ(Export(TEXT("NameValue"), PPF_Delimited), TEXT("\"Spine_01\""));
}

TEST_F(PropertyTextTests, EveryKindSurvivesTheWayThroughText)
{
	UReflectionTestObject* Source = NewObject<UReflectionTestObject>(GetTransientPackage(), TEXT("RoundTripSource"));
	UReflectionTestObject* Target = NewObject<UReflectionTestObject>(GetTransientPackage(), TEXT("RoundTripTarget"));
	Source->bEnableBoneMapping = true;
	Source->BoneMapping.Add(TEXT("Hips"), TEXT("pelvis"));
	Source->BoneMapping.Add(TEXT("LeftHandThumb1"), TEXT("thumb_01_l"));
	Source->Int8Value = -128;
	Source->Int16Value = 32767;
	Source->Int32Value = -2147483647 - 1;
	Source->Int64Value = -9000000000000000000ll;
	Source->UInt8Value = 255;
	Source->UInt16Value = 65535;
	Source->UInt32Value = 4294967295u;
	Source->UInt64Value = 18446744073709551615ull;
	Source->FloatValue = 0.1f;
	Source->DoubleValue = 1.0 / 3.0;
	Source->StringValue = FString(TEXT("quote \" backslash \\ newline \n tab \t apostrophe ' non-ASCII \u00e9\u4e2d\U0001F600"));
	Source->NameValue = TEXT("Hand_R_1");
	Source->TextValue = NSLOCTEXT("Namespace", "Key", "Source \"text\"");
	Source->Mode = EReflectionTestMode::Second;
	Source->LegacyMode = EReflectionTestLegacy::Beta;
	Source->Struct.bFlag = true;
	Source->Struct.Tag = TEXT("Tag");
	Source->Struct.Inner.Count = 5;
	Source->Struct.Inner.Label = TEXT("in\"ner");
	Source->Struct.Inners.Add(FReflectionTestInner{ 1, TEXT("a") });
	Source->Struct.Inners.Add(FReflectionTestInner{ 2, TEXT("(b)") });
	Source->Strings = { TEXT(""), TEXT("x,y"), TEXT(")") };
	Source->Numbers = { -1, 0, 1 };
	Source->RawObject = Target;
	Source->Other = Source;
	Source->SoftObject = Target;
	Source->WeakObject = Target;
	Source->BaseClass = UReflectionTestObject::StaticClass();
	Source->Children = { Source, nullptr, Target };
	Source->BaseName = TEXT("base");

	for (TFieldIterator<FProperty> It(Source->GetClass()); It; ++It)
	{
		for (const int32 PortFlags : { (int32)PPF_None, (int32)PPF_Delimited })
		{
			SCOPED_TRACE(It->GetName() + (PortFlags ? TEXT(" delimited") : TEXT("")));
			FString Text;
			It->ExportTextItem_InContainer(Text, Source, nullptr, Source, PortFlags);
			It->ClearValue(It->ContainerPtrToValuePtr<void>(Target));
			const TCHAR* End = It->ImportText_InContainer(*Text, Target, Target, PortFlags, &Errors);
			ASSERT_NE(End, nullptr) << Text;
			EXPECT_EQ(*End, 0) << Text;
			EXPECT_TRUE(It->Identical_InContainer(Source, Target)) << Text;
		}
	}
	EXPECT_TRUE(Errors.Errors.IsEmpty());
	EXPECT_TRUE(Target->StringValue.Equals(Source->StringValue, ESearchCase::CaseSensitive));
	EXPECT_EQ(FTextInspector::GetKey(Target->TextValue).Get(FString()), TEXT("Key"));
	EXPECT_EQ(Target->Children[0], Source);
	DestroyForTest(Source);
	DestroyForTest(Target);
}

TEST_F(PropertyTextTests, TextThatCannotBeReadFailsAndKeepsTheValue)
{
	Object->bEnableBoneMapping = true;
	Object->Int8Value = 7;
	Object->UInt8Value = 9;
	Object->FloatValue = 2.5f;
	Object->Mode = EReflectionTestMode::Second;
	Object->BoneMapping.Add(TEXT("Hips"), TEXT("pelvis"));
	Object->Numbers = { 4, 5 };
	Object->Struct.Tag = TEXT("Kept");
	Object->StringValue = TEXT("kept");
	Object->RawObject = Object;

	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* Text;
		int32 PortFlags;
	};
	const FCase Cases[] = {
		{ TEXT("bEnableBoneMapping"), TEXT("maybe"), PPF_None },
		{ TEXT("bEnableBoneMapping"), TEXT(""), PPF_None },
		{ TEXT("Int8Value"), TEXT("128"), PPF_None },
		{ TEXT("Int8Value"), TEXT("abc"), PPF_None },
		{ TEXT("UInt8Value"), TEXT("-1"), PPF_None },
		{ TEXT("UInt8Value"), TEXT("256"), PPF_None },
		{ TEXT("Int32Value"), TEXT("99999999999999999999"), PPF_None },
		{ TEXT("FloatValue"), TEXT("x1"), PPF_None },
		{ TEXT("Mode"), TEXT("Fourth"), PPF_None },
		{ TEXT("BoneMapping"), TEXT("((\"Hips\",\"other\")"), PPF_None },
		{ TEXT("BoneMapping"), TEXT("((\"Hips\" \"other\"))"), PPF_None },
		{ TEXT("BoneMapping"), TEXT("(\"Hips\")"), PPF_None },
		{ TEXT("BoneMapping"), TEXT("((\"Hips,\"other\"))"), PPF_None },
		{ TEXT("BoneMapping"), TEXT("garbage"), PPF_None },
		{ TEXT("Numbers"), TEXT("(1,2"), PPF_None },
		{ TEXT("Numbers"), TEXT("(1,x)"), PPF_None },
		{ TEXT("Struct"), TEXT("(Tag=\"New\""), PPF_None },
		{ TEXT("Struct"), TEXT("Tag=\"New\""), PPF_None },
		{ TEXT("Struct"), TEXT("(Tag=\"New\",Inner=(Count=x))"), PPF_None },
		{ TEXT("StringValue"), TEXT("\"unterminated"), PPF_Delimited },
		{ TEXT("StringValue"), TEXT("no quotes"), PPF_Delimited },
		{ TEXT("StringValue"), TEXT("\"ends in escape\\"), PPF_Delimited },
		{ TEXT("RawObject"), TEXT("/Nowhere/Nothing.Nothing"), PPF_None },
		{ TEXT("Other"), TEXT("Package'/Script/CoreUObjectTestTypes'"), PPF_None },
		{ TEXT("TextValue"), TEXT("NSLOCTEXT(\"Ns\", \"Key\")"), PPF_None },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Name) + TEXT(": ") + Case.Text);
		FProperty* Prop = Property(Case.Name);
		FString Before;
		Prop->ExportTextItem_InContainer(Before, Object, nullptr, Object, PPF_None);
		const int32 ErrorsBefore = Errors.Errors.Num();
		EXPECT_EQ(Prop->ImportText_InContainer(Case.Text, Object, Object, Case.PortFlags, &Errors), nullptr);
		EXPECT_GT(Errors.Errors.Num(), ErrorsBefore);
		FString After;
		Prop->ExportTextItem_InContainer(After, Object, nullptr, Object, PPF_None);
		EXPECT_EQ(After, Before);
	}
	EXPECT_EQ(Property(TEXT("Numbers"))->ImportText_Direct(nullptr, &Object->Numbers, Object, PPF_None), nullptr);
}

TEST_F(PropertyTextTests, ImportAcceptsTheEngineSpellings)
{
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* Text;
		const TCHAR* Exported;
	};
	const FCase Cases[] = {
		{ TEXT("bEnableBoneMapping"), TEXT("true"), TEXT("True") },
		{ TEXT("bEnableBoneMapping"), TEXT("1"), TEXT("True") },
		{ TEXT("bEnableBoneMapping"), TEXT("No"), TEXT("False") },
		{ TEXT("Int32Value"), TEXT("0x1F"), TEXT("31") },
		{ TEXT("Int32Value"), TEXT("010"), TEXT("10") },
		{ TEXT("FloatValue"), TEXT("2.5f"), TEXT("2.5") },
		{ TEXT("FloatValue"), TEXT("1e3"), TEXT("1000.0") },
		{ TEXT("Mode"), TEXT("EReflectionTestMode::Third"), TEXT("Third") },
		{ TEXT("Mode"), TEXT("1"), TEXT("Second") },
		{ TEXT("LegacyMode"), TEXT("Beta"), TEXT("Beta") },
		{ TEXT("BoneMapping"), TEXT(" ( ( Hips , \"pelvis\" ) , ( \"Hips\" , spine ) ) "), TEXT("((\"Hips\",\"spine\"))") },
		{ TEXT("BoneMapping"), TEXT("()"), TEXT("()") },
		{ TEXT("Struct"), TEXT("(Tag=Only)"), TEXT("(bFlag=False,Tag=\"Only\",Inner=(Count=0,Label=\"\"),Inners=())") },
		{ TEXT("Struct"), TEXT("(Unknown=(1,(2)),Tag=\"Next\")"), TEXT("(bFlag=False,Tag=\"Next\",Inner=(Count=0,Label=\"\"),Inners=())") },
		{ TEXT("TextValue"), TEXT("INVTEXT(\"Fixed\")"), TEXT("INVTEXT(\"Fixed\")") },
		{ TEXT("RawObject"), TEXT("None"), TEXT("None") },
		{ TEXT("SoftObject"), TEXT("/Game/Maps/Level.Level"), TEXT("/Game/Maps/Level.Level") },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Name) + TEXT(": ") + Case.Text);
		const TCHAR* End = Property(Case.Name)->ImportText_InContainer(Case.Text, Object, Object, PPF_None, &Errors);
		ASSERT_NE(End, nullptr);
		EXPECT_EQ(Export(Case.Name), Case.Exported);
	}
}

TEST_F(PropertyTextTests, ObjectReferencesNameTheClassAndPath)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Text/Referenced"));
	UReflectionTestObject* Referenced = NewObject<UReflectionTestObject>(Package, TEXT("Referenced"));
	Object->RawObject = Referenced;
#if ENGINE_MAJOR_VERSION >= 5
	const TCHAR* Expected = TEXT("/Script/CoreUObjectTestTypes.ReflectionTestObject'/Game/Text/Referenced.Referenced'");
#else
	const TCHAR* Expected = TEXT("ReflectionTestObject'/Game/Text/Referenced.Referenced'");
#endif
	EXPECT_EQ(Export(TEXT("RawObject")), Expected);
	Object->RawObject = nullptr;
	EXPECT_TRUE(Import(TEXT("RawObject"), Expected));
	EXPECT_EQ(Object->RawObject, Referenced);
	EXPECT_TRUE(Import(TEXT("Other"), TEXT("/Game/Text/Referenced.Referenced")));
	EXPECT_EQ(Object->Other, Referenced);
	// An object of another class than the property's is refused.
	EXPECT_FALSE(Import(TEXT("Other"), TEXT("/Script/CoreUObjectTestTypes")));
	EXPECT_EQ(Object->Other, Referenced);
	EXPECT_FALSE(Import(TEXT("BaseClass"), TEXT("/Script/CoreUObject.Package")));
	EXPECT_TRUE(Import(TEXT("BaseClass"), TEXT("/Script/CoreUObjectTestTypes.ReflectionTestObject")));
	EXPECT_EQ(Object->BaseClass.Get(), UReflectionTestObject::StaticClass());
	DestroyForTest(Package);
}

TEST_F(PropertyTextTests, IdenticalComparesValues)
{
	UReflectionTestObject* Other = NewObject<UReflectionTestObject>();
	FProperty* Mapping = Property(TEXT("BoneMapping"));
	Object->BoneMapping.Add(TEXT("A"), TEXT("B"));
	EXPECT_FALSE(Mapping->Identical_InContainer(Object, Other));
	Other->BoneMapping.Add(TEXT("A"), TEXT("B"));
	EXPECT_TRUE(Mapping->Identical_InContainer(Object, Other));
	Other->BoneMapping.Add(TEXT("A"), TEXT("C"));
	EXPECT_FALSE(Mapping->Identical_InContainer(Object, Other));
	Object->StringValue = TEXT("Case");
	Other->StringValue = TEXT("case");
	EXPECT_FALSE(Property(TEXT("StringValue"))->Identical_InContainer(Object, Other));
	EXPECT_TRUE(Property(TEXT("Numbers"))->Identical_InContainer(Object, nullptr));
	DestroyForTest(Other);
}
