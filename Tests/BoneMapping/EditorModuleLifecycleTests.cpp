// The editor module started and shut down by the module manager, as the editor loads and unloads it.
#include "BoneMappingTest.h"
#include "Support/GTestPrinters.h"

using namespace BoneMappingTest;

namespace
{
	const TArray<FString> CustomizedCategories = { TEXT("Vexor Bone Mapping"), TEXT("Bone Mapping") };
	const TArray<FString> DefaultCategories = { TEXT("Bone Mapping") };
}

TEST_F(FBoneMappingTest, StartedModuleCustomizesTheAssetsDetails)
{
	OpenDetails();

	EXPECT_EQ(DetailsViewHelpers::GetCategoryNames(*DetailsView), CustomizedCategories);
	EXPECT_EQ(GetCategoryRows().Num(), 55);
}

TEST_F(FBoneMappingTest, ShutDownWhileTheEditorRunsFallsBackToTheDefaultLayoutAndLoadsAgain)
{
	OpenDetails();
	ASSERT_EQ(DetailsViewHelpers::GetCategoryNames(*DetailsView), CustomizedCategories);

	ASSERT_TRUE(FModuleManager::Get().UnloadModule(EditorModuleName));
	// The open panel is laid out again at once, and so is every panel opened later.
	EXPECT_EQ(DetailsViewHelpers::GetCategoryNames(*DetailsView), DefaultCategories);
	EXPECT_EQ(DetailsViewHelpers::GetRows(*DetailsView, TEXT("Bone Mapping")).Num(), 2);
	const TSharedRef<IDetailsView> LaterView = DetailsViewHelpers::OpenDetailsView(Environment, { Asset });
	EXPECT_EQ(DetailsViewHelpers::GetCategoryNames(*LaterView), DefaultCategories);

	ASSERT_NE(FModuleManager::Get().LoadModule(EditorModuleName), nullptr);
	EXPECT_EQ(DetailsViewHelpers::GetCategoryNames(*DetailsView), CustomizedCategories);
	EXPECT_EQ(DetailsViewHelpers::GetCategoryNames(*LaterView), CustomizedCategories);
	EXPECT_EQ(GetCategoryRows().Num(), 55);
	EXPECT_EQ(GetMappingRow(TEXT("LeftHand")).BoneLabel, TEXT("LeftHand"));
}

TEST_F(FBoneMappingTest, ShutDownDuringEditorExitLeavesTheCustomizationRegistered)
{
	OpenDetails();
	const TSharedRef<SWidget> EnableRowBefore = GetRowWidget(0);
	{
		// The engine offers no way back from an exit request; the test takes it back through the flag.
		PRAGMA_DISABLE_DEPRECATION_WARNINGS
		TGuardValue<bool> Exiting(GIsRequestingExit, true);
		PRAGMA_ENABLE_DEPRECATION_WARNINGS
		// At exit the module manager shuts modules down and keeps their libraries loaded.
		ASSERT_TRUE(FModuleManager::Get().UnloadModule(EditorModuleName, true));
	}

	EXPECT_EQ(DetailsViewHelpers::GetCategoryNames(*DetailsView), CustomizedCategories);
	EXPECT_EQ(GetRowWidget(0), EnableRowBefore) << "the open panel was laid out again";
	const TSharedRef<IDetailsView> LaterView = DetailsViewHelpers::OpenDetailsView(Environment, { Asset });
	EXPECT_EQ(DetailsViewHelpers::GetCategoryNames(*LaterView), CustomizedCategories);
}
