// The asset picker tells assets of one name apart: each such row shows its folder, and every row's tool
// tip is its asset's path, so the right one is picked.
#include "ContentBrowserModule.h"
#include "CoreMinimal.h"
#include "IContentBrowserSingleton.h"
#include "Support/AssetHelpers.h"
#include "Support/HostTestEnvironment.h"

#include <gtest/gtest.h>

// Each test lists in Assets the skeletons it creates, and TearDown deletes them all once the test
// ends.
class FAssetPickerTest : public FHostEditorTest
{
protected:
	void TearDown() override
	{
		for (UObject* Asset : Assets)
		{
			AssetHelpers::DeleteAsset(Asset);
		}
	}

	TArray<UObject*> Assets;
};

TEST_F(FAssetPickerTest, AssetsOfOneNameShowTheirFoldersAndThePickedOneIsTheOneClicked)
{
	// Two skeletons share the name SK_Rig in folders A and B, and SK_Other has a name of its own.
	// The expected rows therefore show a folder only for the shared name.
	for (const TCHAR* Name : { TEXT("/Game/Rigs/A/SK_Rig"), TEXT("/Game/Rigs/B/SK_Rig"), TEXT("/Game/Rigs/SK_Other") })
	{
		Assets.Add(AssetHelpers::CreateSkeleton(Name, { TEXT("root") }));
	}
	FAssetData Picked;
	// The filter admits skeletons only; the engine's major version decides whether the class is
	// given by path or by name.
	FAssetPickerConfig Config;
#if ENGINE_MAJOR_VERSION >= 5
	Config.Filter.ClassPaths.Add(USkeleton::StaticClass()->GetClassPathName());
#else
	Config.Filter.ClassNames.Add(USkeleton::StaticClass()->GetFName());
#endif
	// Picked is captured by reference, so the click at the end can be checked against it.
	Config.OnAssetSelected = FOnAssetSelected::CreateLambda([&Picked](const FAssetData& Asset)
		{ Picked = Asset; });
	const TSharedRef<SWidget> Picker = FModuleManager::LoadModuleChecked<FContentBrowserModule>("ContentBrowser").Get().CreateAssetPicker(Config);
	Environment.AddWindow(Picker);
	Input.Tick();

	TArray<FString> Rows;
	TArray<FString> ToolTips;
	// Each row is recorded as its text blocks joined by spaces, e.g. SK_Rig /Game/Rigs/A Skeleton,
	// and its tool tip is kept beside it.
	Input.ScrollThroughListRows(Picker, [&Rows, &ToolTips](const TSharedRef<SWidget>& Row)
		{
		TArray<FString> Texts;
		for (const TSharedRef<SWidget>& Text : WidgetQueries::FindWidgetsOfType(Row, TEXT("STextBlock")))
		{
			Texts.Add(WidgetQueries::GetWidgetText(*Text).Get(FString()));
		}
		Rows.Add(FString::Join(Texts, TEXT(" ")));
		ToolTips.Add(Row->GetToolTipText().ToString());
		return false; });
	EXPECT_EQ(Rows, (TArray<FString>{ TEXT("SK_Other Skeleton"), TEXT("SK_Rig /Game/Rigs/A Skeleton"), TEXT("SK_Rig /Game/Rigs/B Skeleton") }));
	EXPECT_EQ(ToolTips, (TArray<FString>{ TEXT("/Game/Rigs/SK_Other.SK_Other"), TEXT("/Game/Rigs/A/SK_Rig.SK_Rig"), TEXT("/Game/Rigs/B/SK_Rig.SK_Rig") }));

	// The row is found by its folder text, the one thing that tells the two SK_Rig rows apart.
	ASSERT_TRUE(Input.ClickListRow(Picker, TEXT("/Game/Rigs/B")));
	EXPECT_EQ(Picked.GetObjectPathString(), TEXT("/Game/Rigs/B/SK_Rig.SK_Rig"));
}
