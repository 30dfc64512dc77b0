/*
 * Adds a "Skeleton" category to the details panel when exactly one skeleton is selected, with a
 * bone count row and a searchable bone list. SHostBoneTree copies each bone's name, depth and
 * parent index into its own arrays during Construct, so it keeps no reference to the skeleton. The
 * list view reads Shown by address. A search rebuilds Shown in place, keeping the matching bones
 * plus their ancestors in skeleton order, then asks the list to refresh.
 */
#include "HostSkeletonDetails.h"

#include "HostIndentedRow.h"

#include "Animation/Skeleton.h"
#include "DetailCategoryBuilder.h"
#include "DetailLayoutBuilder.h"
#include "DetailWidgetRow.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/SListView.h"
#include "Widgets/Views/STableRow.h"

#define LOCTEXT_NAMESPACE "HostSkeletonDetails"

namespace
{
	struct FBoneTreeItem
	{
		FName Name;
		int32 Depth = 0;
	};
	typedef TSharedPtr<FBoneTreeItem> FBoneTreeItemPtr;

	/** The bones in the skeleton's order, each indented under its parent, and a search that narrows them. */
	class SHostBoneTree : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SHostBoneTree) {}
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs, const FReferenceSkeleton& ReferenceSkeleton)
		{
			const int32 NumBones = ReferenceSkeleton.GetNum();
			Bones.Reserve(NumBones);
			Parents.Reserve(NumBones);
			for (int32 Index = 0; Index < NumBones; ++Index)
			{
				// A parent listed after its child would make a loop of the tree; such a bone is shown as a root.
				const int32 Parent = ReferenceSkeleton.GetParentIndex(Index);
				// Requiring Parent < Index means Bones[Parent] already exists when its depth is
				// read. Example: root (parent -1), spine (parent 0) and arm (parent 1) get depths
				// 0, 1 and 2; if spine listed parent 2 instead, it would get depth 0.
				const bool bHasParent = Parent >= 0 && Parent < Index;
				Parents.Add(bHasParent ? Parent : INDEX_NONE);
				FBoneTreeItemPtr Item = MakeShared<FBoneTreeItem>();
				Item->Name = ReferenceSkeleton.GetBoneName(Index);
				Item->Depth = bHasParent ? Bones[Parent]->Depth + 1 : 0;
				Bones.Add(Item);
			}
			// The list was given &Shown, so Shown must stay this member and change in place, never
			// be swapped for another array.
			Shown = Bones;

			// clang-format off
			ChildSlot
			[
				SNew(SVerticalBox)
				+ SVerticalBox::Slot()
				.AutoHeight()
				[
					SNew(SSearchBox)
					.HintText(LOCTEXT("SearchBones", "Search bones"))
					.OnTextChanged(this, &SHostBoneTree::OnSearchTextChanged)
				]
				+ SVerticalBox::Slot()
				.AutoHeight()
				[
					SAssignNew(MatchText, STextBlock)
				]
				+ SVerticalBox::Slot()
				.AutoHeight()
				[
					SNew(SBox)
					.HeightOverride(400.f)
					[
						SAssignNew(List, SListView<FBoneTreeItemPtr>)
						.ListItemsSource(&Shown)
						.SelectionMode(ESelectionMode::Single)
						.OnGenerateRow(this, &SHostBoneTree::MakeRow)
					]
				]
			];
			// clang-format on
		}

	private:
		TSharedRef<ITableRow> MakeRow(FBoneTreeItemPtr Item, const TSharedRef<STableViewBase>& Owner)
		{
			// The indent is IndentPerDepth times the depth, so a depth-2 bone is moved in 24
			// units.
			return HostIndentedRow::Make<FBoneTreeItemPtr>(Owner, Item->Depth, FText::FromName(Item->Name));
		}

		void OnSearchTextChanged(const FText& Text)
		{
			const FString Search = Text.ToString().TrimStartAndEnd();
			Shown.Reset();
			int32 NumMatches = 0;
			if (Search.IsEmpty())
			{
				Shown = Bones;
			}
			else
			{
				// A match brings the bones above it, so that each shows where it hangs.
				TArray<uint8> Kept;
				Kept.SetNumZeroed(Bones.Num());
				// The climb stops at the first bone already kept, because every kept bone already
				// has all its ancestors kept. Example: a match at arm marks arm, spine and root; a
				// later match whose parent is spine marks only itself before stopping.
				for (int32 Index = Bones.Num() - 1; Index >= 0; --Index)
				{
					if (Bones[Index]->Name.ToString().Contains(Search, ESearchCase::IgnoreCase))
					{
						++NumMatches;
						// Roots hold INDEX_NONE in Parents, which ends the climb.
						for (int32 Above = Index; Above != INDEX_NONE && !Kept[Above]; Above = Parents[Above])
						{
							Kept[Above] = 1;
						}
					}
				}
				// This second pass keeps the skeleton's order, so each kept child still follows
				// its parent and the indents still read as a tree.
				for (int32 Index = 0; Index < Bones.Num(); ++Index)
				{
					if (Kept[Index])
					{
						Shown.Add(Bones[Index]);
					}
				}
			}
			// NumMatches counts only direct matches, not the ancestors brought along. Three
			// matches among 40 bones shows "3 of 40 bones match", even if more rows are listed.
			MatchText->SetText(Search.IsEmpty()	 ? FText::GetEmpty()
							   : NumMatches == 0 ? LOCTEXT("NoBoneMatches", "No bone matches")
												 : FText::Format(LOCTEXT("BonesMatch", "{0} of {1} bones match"), FText::AsNumber(NumMatches), FText::AsNumber(Bones.Num())));
			// The list's rows are rebuilt from Shown only after this request.
			List->RequestListRefresh();
			List->ScrollToTop();
		}

		TArray<FBoneTreeItemPtr> Bones;
		TArray<int32> Parents;
		TArray<FBoneTreeItemPtr> Shown;
		TSharedPtr<SListView<FBoneTreeItemPtr>> List;
		TSharedPtr<STextBlock> MatchText;
	};
}

TSharedRef<IDetailCustomization> FHostSkeletonDetails::MakeInstance()
{
	return MakeShared<FHostSkeletonDetails>();
}

void FHostSkeletonDetails::CustomizeDetails(IDetailLayoutBuilder& DetailBuilder)
{
	const TArray<TWeakObjectPtr<UObject>> Objects = DetailBuilder.GetSelectedObjects();
	// With several objects selected, or with anything other than a skeleton, no custom rows are
	// added.
	const USkeleton* Skeleton = Objects.Num() == 1 ? Cast<USkeleton>(Objects[0].Get()) : nullptr;
	if (Skeleton == nullptr)
	{
		return;
	}
	const FReferenceSkeleton& ReferenceSkeleton = Skeleton->GetReferenceSkeleton();
	IDetailCategoryBuilder& Category = DetailBuilder.EditCategory(TEXT("Skeleton"), LOCTEXT("SkeletonCategory", "Skeleton"));
	// clang-format off
	Category.AddCustomRow(LOCTEXT("BoneCountFilter", "Bones"))
	.WholeRowContent()
	[
		SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.FillWidth(1.f)
		[
			SNew(STextBlock)
			.Text(LOCTEXT("BoneCount", "Bones"))
		]
		+ SHorizontalBox::Slot()
		.FillWidth(1.f)
		[
			SNew(STextBlock)
			.Text(FText::AsNumber(ReferenceSkeleton.GetNum()))
		]
	];
	Category.AddCustomRow(LOCTEXT("BoneTreeFilter", "Bone Tree"))
	.WholeRowContent()
	[
		SNew(SHostBoneTree, ReferenceSkeleton)
	];
	// clang-format on
}

#undef LOCTEXT_NAMESPACE
