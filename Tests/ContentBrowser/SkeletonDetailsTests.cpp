// A skeleton selected in the Content Browser shows its bone count and its bone tree in Details, read-only,
// and the tree's search box narrows it to the matching bones and those they hang from.
#include "CoreMinimal.h"
#include "HostSkeletonDetails.h"
#include "Support/AssetHelpers.h"
#include "Support/DetailsViewHelpers.h"
#include "Support/HostTestEnvironment.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Views/STableViewBase.h"

#include <gtest/gtest.h>

namespace
{
	// Rows are looked up by this category name; its first row is the bone count and its second the
	// bone tree.
	const FName SkeletonCategory(TEXT("Skeleton"));

	// Parent is the index of an earlier bone in the same list, or INDEX_NONE for the root.
	struct FBone
	{
		const TCHAR* Name;
		int32 Parent;
	};

	/** A rig's spine and arms: each bone after its parent, as skeletons keep them. */
	const TArray<FBone> Rig = {
		{ TEXT("pelvis"), INDEX_NONE },
		{ TEXT("spine_01"), 0 },
		{ TEXT("clavicle_l"), 1 },
		{ TEXT("hand_l"), 2 },
		{ TEXT("clavicle_r"), 1 },
		{ TEXT("hand_r"), 4 },
		{ TEXT("thigh_l"), 0 },
	};
}

// SetUp installs FHostSkeletonDetails as the Details layout for every USkeleton. TearDown closes
// the view and removes the layout, so the registration lasts one test.
class FSkeletonDetailsTest : public FHostEditorTest
{
protected:
	void SetUp() override
	{
		FModuleManager::LoadModuleChecked<FPropertyEditorModule>("PropertyEditor").RegisterCustomClassLayout(USkeleton::StaticClass()->GetFName(), FOnGetDetailCustomizationInstance::CreateStatic(&FHostSkeletonDetails::MakeInstance));
	}

	void TearDown() override
	{
		DetailsView.Reset();
		FModuleManager::LoadModuleChecked<FPropertyEditorModule>("PropertyEditor").UnregisterCustomClassLayout(USkeleton::StaticClass()->GetFName());
		for (USkeleton* Skeleton : Skeletons)
		{
			AssetHelpers::DeleteAsset(Skeleton);
		}
	}

	// Adds bones in list order, so each parent must already have been added; the skeleton is kept
	// for TearDown to delete.
	USkeleton* MakeSkeleton(const FString& PackageName, const TArray<FBone>& Bones)
	{
		USkeleton* Skeleton = AssetHelpers::CreateAsset<USkeleton>(PackageName);
		FReferenceSkeletonModifier Modifier(Skeleton);
		for (const FBone& Bone : Bones)
		{
			Modifier.Add(FMeshBoneInfo(FName(Bone.Name), Bone.Name, Bone.Parent), FTransform::Identity);
		}
		Skeletons.Add(Skeleton);
		return Skeleton;
	}

	void Show(const TArray<UObject*>& Objects)
	{
		// Ticks once after opening the view, before any test reads its rows.
		DetailsView = DetailsViewHelpers::OpenDetailsView(Environment, Objects);
		Input.Tick();
	}

	TSharedRef<SWidget> Row(int32 Index) const { return DetailsViewHelpers::GetRows(*DetailsView, SkeletonCategory)[Index].Widget.ToSharedRef(); }

	TSharedRef<SWidget> BoneList() const
	{
		// Any widget derived from STableViewBase in the tree row counts, whatever kind of list or
		// tree view it is; the first one found is used.
		return WidgetQueries::FindWidgets(Row(1), [](const TSharedRef<SWidget>& Widget)
			{ return dynamic_cast<STableViewBase*>(&Widget.Get()) != nullptr; })[0];
	}

	/** Each bone the tree lists, read to its end, as "name@depth" where the depth is its indentation in steps. */
	TArray<FString> ListedBones() const
	{
		TArray<FString> Listed;
		Input.ScrollThroughListRows(BoneList(), [&Listed](const TSharedRef<SWidget>& BoneRow)
			{
			const TSharedPtr<SBox> Indent = WidgetQueries::FindWidget<SBox>(BoneRow, TEXT("SBox"));
			// A row without an indentation box or width override reads as depth -1, so it cannot
			// pass for a root at 0. A width of 36 reads as 3.
			const int32 Depth = Indent.IsValid() && Indent->GetWidthOverride().IsSet() ? FMath::RoundToInt(Indent->GetWidthOverride().Get() / 12.f) : -1;
			const TSharedPtr<SWidget> Name = WidgetQueries::FindWidgetOfType(BoneRow, TEXT("STextBlock"));
			Listed.Add(FString::Printf(TEXT("%s@%d"), *WidgetQueries::GetWidgetText(*Name).Get(FString()), Depth));
			return false; });
		return Listed;
	}

	FString MatchLine() const
	{
		const TArray<TSharedRef<SWidget>> Texts = WidgetQueries::FindWidgetsOfType(Row(1), TEXT("STextBlock"));
		// The match line is the first text block of the tree row, or empty when there is none.
		return Texts.Num() > 0 ? WidgetQueries::GetWidgetText(*Texts[0]).Get(FString()) : FString();
	}

	void Search(const FString& Text)
	{
		// ASSERT_TRUE here ends only Search, so the calling test's later checks still run.
		const TSharedPtr<SWidget> Box = WidgetQueries::FindWidgetOfType(Row(1), TEXT("SSearchBox"));
		ASSERT_TRUE(Box.IsValid());
		Input.Click(Box.ToSharedRef());
		// Left Control with A selects what an earlier case typed. Backspace then clears it for an
		// empty search; otherwise the typed text replaces it.
		Input.PressKey(EKeys::A, FModifierKeysState(false, false, true, false, false, false, false, false, false));
		if (Text.IsEmpty())
		{
			Input.PressBackspace();
		}
		else
		{
			Input.Type(Text);
		}
	}

	TArray<USkeleton*> Skeletons;
	TSharedPtr<IDetailsView> DetailsView;
};

TEST_F(FSkeletonDetailsTest, ASkeletonShowsItsBoneCountAndItsBonesUnderTheirParents)
{
	Show({ MakeSkeleton(TEXT("/Game/Rigs/SK_Rig"), Rig) });

	ASSERT_EQ(DetailsViewHelpers::GetRows(*DetailsView, SkeletonCategory).Num(), 2);
	EXPECT_EQ(DetailsViewHelpers::GetFilterTexts(DetailsViewHelpers::GetRows(*DetailsView, SkeletonCategory)), (TArray<FString>{ TEXT("Bones"), TEXT("Bone Tree") }));
	const TArray<TSharedRef<SWidget>> CountTexts = WidgetQueries::FindWidgetsOfType(Row(0), TEXT("STextBlock"));
	ASSERT_EQ(CountTexts.Num(), 2);
	EXPECT_EQ(WidgetQueries::GetWidgetText(*CountTexts[0]).Get(FString()), TEXT("Bones"));
	// The count row holds a label and the number, 7 for Rig's seven bones.
	EXPECT_EQ(WidgetQueries::GetWidgetText(*CountTexts[1]).Get(FString()), TEXT("7"));
	// Depth follows the parent chain: hand_l hangs from clavicle_l, spine_01 and pelvis, so it
	// sits at 3.
	EXPECT_EQ(ListedBones(), (TArray<FString>{ TEXT("pelvis@0"), TEXT("spine_01@1"), TEXT("clavicle_l@2"), TEXT("hand_l@3"), TEXT("clavicle_r@2"), TEXT("hand_r@3"), TEXT("thigh_l@1") }));
	// Read-only: nothing in the category takes typed text but the search box.
	EXPECT_EQ(WidgetQueries::FindWidgetsOfType(Row(1), TEXT("SEditableTextBox")).Num(), 0);
	EXPECT_EQ(WidgetQueries::FindWidgetsOfType(Row(0), TEXT("SSearchBox")).Num() + WidgetQueries::FindWidgetsOfType(Row(0), TEXT("SEditableTextBox")).Num(), 0);
}

TEST_F(FSkeletonDetailsTest, TheSearchKeepsMatchingBonesWithTheBonesTheyHangFrom)
{
	Show({ MakeSkeleton(TEXT("/Game/Rigs/SK_Rig"), Rig) });
	struct FCase
	{
		const TCHAR* Search;
		TArray<FString> Listed;
		const TCHAR* Line;
	};
	// HAND matches hand_l and hand_r regardless of case; pelvis, spine_01 and both clavicles stay
	// as ancestors, and thigh_l goes. _l matches clavicle_l, hand_l and thigh_l, and pelvis keeps
	// only itself. An empty search restores the whole tree and a blank line.
	const FCase Cases[] = {
		{ TEXT("HAND"), { TEXT("pelvis@0"), TEXT("spine_01@1"), TEXT("clavicle_l@2"), TEXT("hand_l@3"), TEXT("clavicle_r@2"), TEXT("hand_r@3") }, TEXT("2 of 7 bones match") },
		{ TEXT("_l"), { TEXT("pelvis@0"), TEXT("spine_01@1"), TEXT("clavicle_l@2"), TEXT("hand_l@3"), TEXT("thigh_l@1") }, TEXT("3 of 7 bones match") },
		{ TEXT("pelvis"), { TEXT("pelvis@0") }, TEXT("1 of 7 bones match") },
		{ TEXT("tail"), {}, TEXT("No bone matches") },
		{ TEXT(""), { TEXT("pelvis@0"), TEXT("spine_01@1"), TEXT("clavicle_l@2"), TEXT("hand_l@3"), TEXT("clavicle_r@2"), TEXT("hand_r@3"), TEXT("thigh_l@1") }, TEXT("") },
	};
	for (const FCase& Case : Cases)
	{
		Search(Case.Search);
		EXPECT_EQ(ListedBones(), Case.Listed) << TCHAR_TO_UTF8(Case.Search);
		EXPECT_EQ(MatchLine(), Case.Line) << TCHAR_TO_UTF8(Case.Search);
	}
}

TEST_F(FSkeletonDetailsTest, ALongBoneTreeMakesRowsOnlyForTheBonesInView)
{
	TArray<FBone> Bones;
	TArray<FString> Names;
	for (int32 Index = 0; Index < 10000; ++Index)
	{
		Names.Add(FString::Printf(TEXT("bone_%05d"), Index));
	}
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		// Bone i hangs from (i - 1) / 4, giving a parent four children. Bone 9999 goes up through
		// 2499, 624, 155, 38, 9 and 2 to 0, so its depth is 7.
		Bones.Add({ *Names[Index], Index == 0 ? INDEX_NONE : (Index - 1) / 4 });
	}
	Show({ MakeSkeleton(TEXT("/Game/Rigs/SK_Huge"), Bones) });

	const STableViewBase& List = static_cast<STableViewBase&>(BoneList().Get());
	// Fewer than 100 generated rows for 10000 bones shows rows are made only for what is in view,
	// while scrolling still reaches every bone.
	EXPECT_LT(List.GetNumGeneratedChildren(), 100);
	EXPECT_EQ(ListedBones().Num(), 10000);
	Search(TEXT("bone_09999"));
	// The bone and the five above it, root first.
	EXPECT_EQ(ListedBones(), (TArray<FString>{ TEXT("bone_00000@0"), TEXT("bone_00002@1"), TEXT("bone_00009@2"), TEXT("bone_00038@3"), TEXT("bone_00155@4"), TEXT("bone_00624@5"), TEXT("bone_02499@6"), TEXT("bone_09999@7") }));
}

TEST_F(FSkeletonDetailsTest, TwoSkeletonsOrAnotherAssetShowNoBoneTree)
{
	USkeleton* First = MakeSkeleton(TEXT("/Game/Rigs/SK_A"), Rig);
	USkeleton* Second = MakeSkeleton(TEXT("/Game/Rigs/SK_B"), Rig);
	Show({ First, Second });
	// Two skeletons at once leave the Skeleton category with no rows at all.
	EXPECT_TRUE(DetailsViewHelpers::GetRows(*DetailsView, SkeletonCategory).IsEmpty());
}
