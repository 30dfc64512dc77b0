/*
 * Checks that the retarget asset class is reflected the way the editor needs to show and save it.
 * It also checks that the class derives directly from the engine's remap asset, with the right
 * class path on either engine major version, and that bones are remapped only while mapping is
 * enabled.
 */
#include "CoreMinimal.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "LiveLinkRemapAsset.h"
#include "Runtime/Launch/Resources/Version.h"
#include "VexorLiveLinkRetargetAsset.h"

#include <gtest/gtest.h>

TEST(VexorRetargetAssetTests, ReflectedForTheDetailsPanelAndSaving)
{
	UClass* Class = UVexorLiveLinkRetargetAsset::StaticClass();
	EXPECT_EQ(Class->GetName(), TEXT("VexorLiveLinkRetargetAsset"));
	// The class path depends on the module name; a preset saved with the asset refers to its class
	// by this path.
	EXPECT_EQ(Class->GetPathName(), TEXT("/Script/VexorLiveLink.VexorLiveLinkRetargetAsset"));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract));

	// A fresh asset starts with mapping off and an empty table.
	UVexorLiveLinkRetargetAsset* Asset = NewObject<UVexorLiveLinkRetargetAsset>(GetTransientPackage());
	ASSERT_NE(Asset, nullptr);
	EXPECT_FALSE(Asset->bEnableBoneMapping);
	EXPECT_EQ(Asset->BoneMapping.Num(), 0);

	// Each property must be editable and must import from the engine's text form. A map is written
	// as a list of (key, value) pairs.
	const struct
	{
		const TCHAR* Name;
		const TCHAR* Text;
	} Properties[] = {
		{ TEXT("bEnableBoneMapping"), TEXT("True") },
		{ TEXT("BoneMapping"), TEXT("((\"pelvis\", \"Hips\"),(\"spine_01\", \"Spine\"))") },
	};
	for (const auto& Expected : Properties)
	{
		FProperty* Property = Class->FindPropertyByName(Expected.Name);
		ASSERT_NE(Property, nullptr) << TCHAR_TO_UTF8(Expected.Name);
		EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_Edit)) << TCHAR_TO_UTF8(Expected.Name);
		EXPECT_NE(Property->ImportText_InContainer(Expected.Text, Asset, Asset, PPF_None), nullptr) << TCHAR_TO_UTF8(Expected.Name);
	}
	EXPECT_TRUE(Asset->bEnableBoneMapping);
	ASSERT_EQ(Asset->BoneMapping.Num(), 2);
	// Looking up "Pelvis" finds the entry imported as "pelvis", because FName comparison ignores
	// case.
	EXPECT_EQ(Asset->BoneMapping.FindRef(TEXT("Pelvis")), FName(TEXT("Hips")));
	EXPECT_EQ(Asset->BoneMapping.FindRef(TEXT("spine_01")), FName(TEXT("Spine")));
}

TEST(VexorRetargetAssetTests, IsTheEngineLiveLinkRemapAssetOfEachEngineLine)
{
	UClass* Class = UVexorLiveLinkRetargetAsset::StaticClass();
	ASSERT_EQ(Class->GetSuperClass(), ULiveLinkRemapAsset::StaticClass());
	EXPECT_TRUE(Class->IsChildOf(ULiveLinkRetargetAsset::StaticClass()));
	// The retarget base is abstract and the remap asset is not. Deriving from the remap asset
	// gives a class that can be instantiated.
	EXPECT_TRUE(ULiveLinkRetargetAsset::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_FALSE(ULiveLinkRemapAsset::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	// Engine 5 moved the retarget assets from the Live Link plug-in into the engine's own module.
#if ENGINE_MAJOR_VERSION >= 5
	EXPECT_EQ(ULiveLinkRemapAsset::StaticClass()->GetPathName(), TEXT("/Script/LiveLinkAnimationCore.LiveLinkRemapAsset"));
#else
	EXPECT_EQ(ULiveLinkRemapAsset::StaticClass()->GetPathName(), TEXT("/Script/LiveLink.LiveLinkRemapAsset"));
#endif

	// The remapping events are reflected as the engine's header tool declares them, native and overridable.
	for (const TCHAR* Event : { TEXT("GetRemappedBoneName"), TEXT("GetRemappedCurveName"), TEXT("RemapCurveElements") })
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Event));
		// FUNC_Event with FUNC_BlueprintEvent and FUNC_Native is how a native event that
		// Blueprints may override is reflected.
		const UFunction* Function = Class->FindFunctionByName(Event);
		ASSERT_NE(Function, nullptr);
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Event | FUNC_BlueprintEvent | FUNC_Native | FUNC_Const | FUNC_Public));
	}

	// Mapping on: an entry's target, no entry drives nothing. Off: the bone's own name.
	UVexorLiveLinkRetargetAsset* Asset = NewObject<UVexorLiveLinkRetargetAsset>(GetTransientPackage());
	// The entry is added while mapping is still off, so the first lookup must ignore it.
	Asset->BoneMapping.Add(TEXT("LeftHand"), TEXT("hand_l"));
	EXPECT_EQ(Asset->GetRemappedBoneName(TEXT("LeftHand")), FName(TEXT("LeftHand")));
	Asset->bEnableBoneMapping = true;
	EXPECT_EQ(Asset->GetRemappedBoneName(TEXT("LeftHand")), FName(TEXT("hand_l")));
	// Once enabled, a bone with no entry maps to NAME_None rather than to its own name.
	EXPECT_EQ(Asset->GetRemappedBoneName(TEXT("RightHand")), NAME_None);
	// Curve names are not remapped.
	EXPECT_EQ(Asset->GetRemappedCurveName(TEXT("Blink")), FName(TEXT("Blink")));
}
