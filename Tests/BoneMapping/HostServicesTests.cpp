// What the host's details panel shows without a customization, and the skeletons the pickers read:
// the services the editor module relies on, held to the engine's behaviour.
#include "BoneMappingTest.h"
#include "DetailCategoryBuilder.h"
#include "DetailLayoutBuilder.h"
#include "DetailWidgetRow.h"
#include "IDetailCustomization.h"
#include "PropertyRowsTestObject.h"
#include "Support/GTestPrinters.h"

using namespace BoneMappingTest;

namespace
{
	class FDefaultRowsTest : public FHostEditorTest
	{
	protected:
		// Each test gets a fresh test object with exactly two Values, so the Lists row reads "2
		// Array elements". The object is shown in its own details view, and input is ticked once
		// before any row is read.
		virtual void SetUp() override
		{
			Object = AssetHelpers::CreateAsset<UPropertyRowsTestObject>(TEXT("/Game/HostServices/PropertyRows"));
			Object->Values = { 4, 5 };
			DetailsView = DetailsViewHelpers::OpenDetailsView(Environment, { Object });
			Input.Tick();
		}

		// The view is released before the asset is deleted, so the panel no longer holds the
		// object when it goes away.
		virtual void TearDown() override
		{
			DetailsView.Reset();
			AssetHelpers::DeleteAsset(Object);
		}

		// Searches only the named category and returns the first row whose filter text equals the
		// display name. If nothing matches, it records a non-fatal failure and returns the null
		// widget, so callers still get a reference they can search.
		TSharedRef<SWidget> GetRow(const TCHAR* Category, const TCHAR* DisplayName) const
		{
			for (const FDetailsViewRowInfo& Row : DetailsViewHelpers::GetRows(*DetailsView, Category))
			{
				if (Row.FilterText.ToString() == DisplayName)
				{
					return Row.Widget.ToSharedRef();
				}
			}
			ADD_FAILURE() << "no row " << TCHAR_TO_UTF8(DisplayName);
			return SNullWidget::NullWidget;
		}

		/** Replaces a text row's value as a user does: select all, type, Enter. */
		void EnterValue(const TCHAR* Category, const TCHAR* DisplayName, const FString& Text)
		{
			// The ASSERT below ends only this helper, not the calling test, when the row has no
			// editable text box.
			const TSharedPtr<SWidget> TextBox = WidgetQueries::FindWidgetOfType(GetRow(Category, DisplayName), TEXT("SEditableTextBox"));
			ASSERT_TRUE(TextBox.IsValid());
			Input.Click(TextBox.ToSharedRef());
			// Ctrl+A selects the old text so that typing replaces it rather than appending. Enter
			// commits the text, and the final tick lets the row show the result.
			Input.PressKey(EKeys::A, ControlDown);
			Input.Type(Text);
			Input.PressEnter();
			Input.Tick();
		}

		FString GetShownValue(const TCHAR* Category, const TCHAR* DisplayName) const
		{
			// Every descendant that carries text is collected in tree order. The last one is taken
			// as the value, so a Count row holding "Count" and "3" yields "3". A row with fewer
			// than two texts yields an empty string.
			const TArray<TSharedRef<SWidget>> Texts = WidgetQueries::FindWidgets(GetRow(Category, DisplayName), [](const TSharedRef<SWidget>& Widget)
				{ return WidgetQueries::GetWidgetText(*Widget).IsSet(); });
			return Texts.Num() > 1 ? WidgetQueries::GetWidgetText(*Texts.Last()).GetValue() : FString();
		}

		UPropertyRowsTestObject* Object = nullptr;
		TSharedPtr<IDetailsView> DetailsView;
	};
}

// Checks category order and row order as the engine lays them out without any customization.
// Revision shows its value 7 but has no text box, because the property is visible but not
// editable.
TEST_F(FDefaultRowsTest, EveryEditablePropertyHasARowInItsCategory)
{
	EXPECT_EQ(DetailsViewHelpers::GetCategoryNames(*DetailsView), (TArray<FString>{ TEXT("Numbers"), TEXT("Names"), TEXT("Switches"), TEXT("Lists") }));
	EXPECT_EQ(DetailsViewHelpers::GetFilterTexts(DetailsViewHelpers::GetRows(*DetailsView, TEXT("Numbers"))), (TArray<FString>{ TEXT("Count"), TEXT("Scale"), TEXT("Revision") }));
	EXPECT_EQ(DetailsViewHelpers::GetFilterTexts(DetailsViewHelpers::GetRows(*DetailsView, TEXT("Names"))), (TArray<FString>{ TEXT("Label"), TEXT("Note") }));
	EXPECT_EQ(DetailsViewHelpers::GetFilterTexts(DetailsViewHelpers::GetRows(*DetailsView, TEXT("Switches"))), TArray<FString>{ TEXT("Active") });
	EXPECT_EQ(GetShownValue(TEXT("Numbers"), TEXT("Count")), TEXT("3"));
	EXPECT_EQ(GetShownValue(TEXT("Lists"), TEXT("Values")), TEXT("2 Array elements"));
	EXPECT_EQ(GetShownValue(TEXT("Numbers"), TEXT("Revision")), TEXT("7"));
	EXPECT_FALSE(WidgetQueries::FindWidgetOfType(GetRow(TEXT("Numbers"), TEXT("Revision")), TEXT("SEditableTextBox")).IsValid()) << "a visible-only property is not editable";
}

TEST_F(FDefaultRowsTest, TypedValuesAreWrittenAndUnreadableTextChangesNothing)
{
	// Bolds of each case: the text typed, what the row must show afterwards, and whether the
	// object was written. The cases run in order and build on each other: "twelve" expects "12"
	// because the case before it wrote 12.
	struct FCase
	{
		const TCHAR* Category;
		const TCHAR* Row;
		const TCHAR* Typed;
		const TCHAR* Shown;
		bool bWritten;
	};
	const FCase Cases[] = {
		{ TEXT("Numbers"), TEXT("Count"), TEXT("12"), TEXT("12"), true },
		{ TEXT("Numbers"), TEXT("Count"), TEXT("twelve"), TEXT("12"), false },
		{ TEXT("Numbers"), TEXT("Scale"), TEXT("2.25"), TEXT("2.25"), true },
		{ TEXT("Numbers"), TEXT("Scale"), TEXT("2.5.1"), TEXT("2.25"), false },
		{ TEXT("Names"), TEXT("Label"), TEXT("pelvis"), TEXT("pelvis"), true },
		{ TEXT("Names"), TEXT("Note"), TEXT("a note"), TEXT("a note"), true },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Typed));
		// The package's dirty flag is cleared for each case, so IsDirty reports only what that
		// case's entry did.
		Object->GetOutermost()->SetDirtyFlag(false);
		FLogCapture Log;
		EnterValue(Case.Category, Case.Row, Case.Typed);
		EXPECT_EQ(GetShownValue(Case.Category, Case.Row), Case.Shown);
		EXPECT_EQ(Object->GetOutermost()->IsDirty(), Case.bWritten);
		// Rejected text is logged exactly once with the typed text in the message. Accepted text
		// leaves no log line containing it.
		EXPECT_EQ(Log.Count(Case.Typed), Case.bWritten ? 0 : 1) << "unreadable text is reported\n"
																<< Log.Describe();
	}
	// The object keeps the last accepted value for each row; the rejected entries in between did
	// not overwrite it.
	EXPECT_EQ(Object->Count, 12);
	EXPECT_FLOAT_EQ(Object->Scale, 2.25f);
	EXPECT_EQ(Object->Label, FName(TEXT("pelvis")));
	EXPECT_EQ(Object->Note, TEXT("a note"));
}

TEST_F(FDefaultRowsTest, CheckBoxRowWritesTheFlagAndFollowsIt)
{
	const TSharedPtr<SCheckBox> CheckBox = WidgetQueries::FindWidget<SCheckBox>(GetRow(TEXT("Switches"), TEXT("Active")), TEXT("SCheckBox"));
	ASSERT_TRUE(CheckBox.IsValid());

	// A click writes true to the flag and dirties the package.
	ASSERT_TRUE(Input.Click(CheckBox.ToSharedRef()));
	EXPECT_TRUE(Object->bActive);
	EXPECT_TRUE(Object->GetOutermost()->IsDirty());

	// The flag is then set directly, bypassing the panel, and the check box still shows false.
	// This shows the check box reads its state from the object rather than keeping its own copy.
	Object->bActive = false;
	EXPECT_TRUE(CheckBox->IsUnchecked());
}

namespace
{
	/** Adds one row to each named category, in order, and counts how its instances come and go. */
	class FCategoriesCustomization : public IDetailCustomization
	{
	public:
		// Shared by reference with every instance a Make delegate creates. Alive goes up in the
		// constructor and down in the destructor, and PendingDeletes counts the PendingDelete
		// calls. It must outlive every instance it is given to.
		struct FCounts
		{
			int32 Alive = 0;
			int32 PendingDeletes = 0;
		};

		FCategoriesCustomization(TArray<FName> InCategories, FCounts& InCounts)
			: Categories(MoveTemp(InCategories))
			, Counts(InCounts)
		{
			++Counts.Alive;
		}
		virtual ~FCategoriesCustomization() override { --Counts.Alive; }
		virtual void PendingDelete() override { ++Counts.PendingDeletes; }

		// Adds one whole-row custom row per listed category, named and labelled by that category.
		// It also hides Scale, which is why Numbers loses that row once this customization is
		// registered.
		virtual void CustomizeDetails(IDetailLayoutBuilder& DetailBuilder) override
		{
			for (const FName& Category : Categories)
			{
				DetailBuilder.EditCategory(Category).AddCustomRow(FText::FromName(Category)).WholeRowContent()[SNew(STextBlock).Text(FText::FromName(Category))];
			}
			DetailBuilder.HideProperty(TEXT("Scale"));
		}

		// The lambda copies Categories but captures Counts by reference, so every instance the
		// panel creates reports into the caller's FCounts.
		static FOnGetDetailCustomizationInstance Make(TArray<FName> Categories, FCounts& Counts)
		{
			return FOnGetDetailCustomizationInstance::CreateLambda([Categories, &Counts]() -> TSharedRef<IDetailCustomization>
				{ return MakeShared<FCategoriesCustomization>(Categories, Counts); });
		}

	private:
		TArray<FName> Categories;
		FCounts& Counts;
	};
}

TEST_F(FDefaultRowsTest, RegisteredCustomizationsLayOutOpenViewsAndReplaceEachOther)
{
	FPropertyEditorModule& PropertyEditor = FModuleManager::LoadModuleChecked<FPropertyEditorModule>("PropertyEditor");
	const FName ClassName = UPropertyRowsTestObject::StaticClass()->GetFName();
	FCategoriesCustomization::FCounts FirstCounts;
	FCategoriesCustomization::FCounts SecondCounts;

	// After registering, the notify call makes the already open view lay itself out again; the
	// later checks rely on that without reopening the view.
	PropertyEditor.RegisterCustomClassLayout(ClassName, FCategoriesCustomization::Make({ TEXT("Zeta"), TEXT("Alpha"), TEXT("Names") }, FirstCounts));
	PropertyEditor.NotifyCustomizationModuleChanged();
	// The customization's categories come first, in the order it made them; a default category it
	// added to keeps its property rows after the custom one.
	EXPECT_EQ(DetailsViewHelpers::GetCategoryNames(*DetailsView), (TArray<FString>{ TEXT("Zeta"), TEXT("Alpha"), TEXT("Names"), TEXT("Numbers"), TEXT("Switches"), TEXT("Lists") }));
	EXPECT_EQ(DetailsViewHelpers::GetFilterTexts(DetailsViewHelpers::GetRows(*DetailsView, TEXT("Names"))), (TArray<FString>{ TEXT("Names"), TEXT("Label"), TEXT("Note") }));
	EXPECT_EQ(DetailsViewHelpers::GetFilterTexts(DetailsViewHelpers::GetRows(*DetailsView, TEXT("Numbers"))), (TArray<FString>{ TEXT("Count"), TEXT("Revision") }));
	EXPECT_EQ(FirstCounts.Alive, 1);

	// A second registration for the same class replaces the first. The first instance receives
	// PendingDelete once and is then destroyed, bringing its Alive count to 0.
	PropertyEditor.RegisterCustomClassLayout(ClassName, FCategoriesCustomization::Make({ TEXT("Second") }, SecondCounts));
	PropertyEditor.NotifyCustomizationModuleChanged();
	EXPECT_EQ(DetailsViewHelpers::GetCategoryNames(*DetailsView)[0], TEXT("Second"));
	EXPECT_EQ(FirstCounts.Alive, 0);
	EXPECT_EQ(FirstCounts.PendingDeletes, 1);
	EXPECT_EQ(SecondCounts.Alive, 1);

	// Unregistering brings back the default order, including Scale's row, and releases the second
	// instance.
	PropertyEditor.UnregisterCustomClassLayout(ClassName);
	PropertyEditor.NotifyCustomizationModuleChanged();
	EXPECT_EQ(DetailsViewHelpers::GetCategoryNames(*DetailsView), (TArray<FString>{ TEXT("Numbers"), TEXT("Names"), TEXT("Switches"), TEXT("Lists") }));
	EXPECT_EQ(SecondCounts.Alive, 0);
}

TEST_F(FBoneMappingTest, DetailsSearchShowsTheRowsWhoseFilterTextCategoryValueOrShownTextMatches)
{
	OpenDetails();
	const TSharedPtr<SSearchBox> SearchBox = DetailsViewInspection::GetSearchBox(*DetailsView);
	ASSERT_TRUE(SearchBox.IsValid());

	// ShownMappingRows counts the visible rows whose filter text is BoneMapping; the three flags
	// cover the switch row, the skeleton row and the default category.
	struct FCase
	{
		const TCHAR* Search;
		int32 ShownMappingRows;
		bool bEnableRowShown;
		bool bSkeletonRowShown;
		bool bDefaultCategoryShown;
	};
	const FCase Cases[] = {
		{ TEXT("BoneMapping"), 53, true, false, false },
		{ TEXT("skeleton"), 0, false, true, false },
		{ TEXT("enable"), 0, true, false, true },
		{ TEXT("nothing like it"), 0, false, false, false },
		// What a mapping row shows (its bone's name) finds it, as its filter text alone would not.
		{ TEXT("LeftHand"), 16, false, false, false },
		{ TEXT("lefthand pinky"), 3, false, false, false },
		// A category whose name matches shows all its rows.
		{ TEXT("Vexor"), 53, true, true, false },
		// A default row is found by its value too.
		{ TEXT("False"), 0, false, false, true },
		{ TEXT(""), 53, true, true, true },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Search));
		// Each case selects and erases the previous search before typing, so no case builds on the
		// last one's text.
		Input.Click(SearchBox.ToSharedRef());
		Input.PressKey(EKeys::A, ControlDown);
		Input.PressBackspace();
		Input.Type(Case.Search);

		const TArray<FDetailsViewCategoryInfo> Categories = DetailsViewInspection::GetCategories(*DetailsView);
		ASSERT_EQ(Categories.Num(), 2);
		// In the customized category, row 0 is the switch, rows 1 to 53 are the mapping rows and
		// row 54 is the skeleton row. The category counts as shown exactly when one of these rows
		// is.
		const TArray<FDetailsViewRowInfo>& Rows = Categories[0].Rows;
		EXPECT_EQ(Rows[0].bShown, Case.bEnableRowShown);
		EXPECT_EQ(Rows.FilterByPredicate([](const FDetailsViewRowInfo& Row)
						  { return Row.bShown && Row.FilterText.ToString() == TEXT("BoneMapping"); })
					  .Num(),
			Case.ShownMappingRows);
		EXPECT_EQ(Rows[54].bShown, Case.bSkeletonRowShown);
		// Both the view's own shown flag and the row widget's visibility are checked, so a row
		// cannot be hidden in one and visible in the other.
		EXPECT_EQ(Rows[54].Widget->GetVisibility().IsVisible(), Case.bSkeletonRowShown);
		EXPECT_EQ(Categories[0].bShown, Case.bEnableRowShown || Case.bSkeletonRowShown || Case.ShownMappingRows > 0);
		EXPECT_EQ(Categories[1].bShown, Case.bDefaultCategoryShown);
	}
}

TEST(ReferenceSkeletonTest, VirtualBonesFollowTheRawBones)
{
	// With three raw bones, the virtual bone is appended at index 3. Its parent is its source bone
	// hand_l at index 1. A raw-only lookup does not find it. A second bone for the same pair, or
	// one whose target bone is missing, is refused.
	USkeleton* Skeleton = AssetHelpers::CreateSkeleton(TEXT("/Game/HostServices/VirtualBones"), { TEXT("root"), TEXT("hand_l"), TEXT("thumb_01_l") });
	FName VirtualBone;
	ASSERT_TRUE(Skeleton->AddNewVirtualBone(TEXT("hand_l"), TEXT("thumb_01_l"), VirtualBone));
	EXPECT_FALSE(Skeleton->AddNewVirtualBone(TEXT("hand_l"), TEXT("thumb_01_l"))) << "one virtual bone per pair";
	EXPECT_FALSE(Skeleton->AddNewVirtualBone(TEXT("hand_l"), TEXT("missing")));

	const FReferenceSkeleton& Bones = Skeleton->GetReferenceSkeleton();
	EXPECT_EQ(Bones.GetRawBoneNum(), 3);
	ASSERT_EQ(Bones.GetNum(), 4);
	EXPECT_EQ(Bones.GetBoneName(3), VirtualBone);
	EXPECT_EQ(VirtualBone, FName(TEXT("VB hand_l_thumb_01_l")));
	EXPECT_EQ(Bones.GetParentIndex(3), 1);
	EXPECT_EQ(Bones.FindBoneIndex(VirtualBone), 3);
	EXPECT_EQ(Bones.FindRawBoneIndex(VirtualBone), INDEX_NONE);
	AssetHelpers::DeleteAsset(Skeleton);
}

TEST(ReferenceSkeletonTest, RefusedBonesAreReportedAndLeaveTheSkeletonAsItWas)
{
	USkeleton* Skeleton = AssetHelpers::CreateSkeleton(TEXT("/Game/HostServices/RefusedBones"), { TEXT("root"), TEXT("pelvis") });
	// With root at 0 and pelvis at 1, each entry is refused: a repeated name, the same name in
	// other case, parent 2 (not yet present), parent -2, a second root, and a None name.
	const FMeshBoneInfo Refused[] = {
		FMeshBoneInfo(TEXT("pelvis"), TEXT("pelvis"), 0),
		FMeshBoneInfo(TEXT("Pelvis"), TEXT("Pelvis"), 0),
		FMeshBoneInfo(TEXT("spine_01"), TEXT("spine_01"), 2),
		FMeshBoneInfo(TEXT("spine_01"), TEXT("spine_01"), -2),
		FMeshBoneInfo(TEXT("second_root"), TEXT("second_root"), INDEX_NONE),
		FMeshBoneInfo(NAME_None, TEXT(""), 0),
	};
	for (const FMeshBoneInfo& Bone : Refused)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(*Bone.Name.ToString()));
		FLogCapture Log;
		{
			// The modifier sits in its own scope, so it is destroyed before the log and the
			// skeleton are read. The skeleton must still hold exactly root and pelvis after each
			// refusal.
			FReferenceSkeletonModifier Modifier(Skeleton);
			Modifier.Add(Bone, FTransform::Identity);
		}
		EXPECT_EQ(Log.Count(TEXT("not added")), 1);
		EXPECT_EQ(Skeleton->GetReferenceSkeleton().GetNum(), 2);
		EXPECT_EQ(Skeleton->GetReferenceSkeleton().GetBoneName(1), FName(TEXT("pelvis")));
	}
	AssetHelpers::DeleteAsset(Skeleton);
}
