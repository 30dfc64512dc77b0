#include "CoreMinimal.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "VexorLiveLinkRetargetAsset.h"

#include <gtest/gtest.h>

TEST(VexorRetargetAssetTests, ReflectedForTheDetailsPanelAndSaving)
{
	UClass* Class = UVexorLiveLinkRetargetAsset::StaticClass();
	EXPECT_EQ(Class->GetName(), TEXT("VexorLiveLinkRetargetAsset"));
	EXPECT_EQ(Class->GetPathName(), TEXT("/Script/VexorLiveLink.VexorLiveLinkRetargetAsset"));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract));

	UVexorLiveLinkRetargetAsset* Asset = NewObject<UVexorLiveLinkRetargetAsset>(GetTransientPackage());
	ASSERT_NE(Asset, nullptr);
	EXPECT_FALSE(Asset->bEnableBoneMapping);
	EXPECT_EQ(Asset->BoneMapping.Num(), 0);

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
	EXPECT_EQ(Asset->BoneMapping.FindRef(TEXT("Pelvis")), FName(TEXT("Hips")));
	EXPECT_EQ(Asset->BoneMapping.FindRef(TEXT("spine_01")), FName(TEXT("Spine")));
}
