// The Content Browser as a user works with it: folders, search, Duplicate, Rename and Delete, each
// refusing with a reason where it would leave a reference to nothing or lose a file.
#include "AssetOperations.h"
#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "HostProject.h"
#include "ReflectionTestTypes.h"
#include "SHostContentBrowser.h"
#include "Support/AssetHelpers.h"
#include "Support/HostTestEnvironment.h"
#include "UObject/Package.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Layout/SBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

// Each test gets its own project in a fresh temporary folder, with a browser window over it. The
// project holds three skeletons and /Game/Data/Holder, all saved. Holder's soft reference to
// SK_Prop is what Rename and Delete refuse to break.
class FContentBrowserTest : public FHostEditorTest
{
protected:
	void SetUp() override
	{
		// mkdtemp replaces the XXXXXX in place, which is why the template is a writable array and
		// not a string literal.
		char Template[] = "/tmp/ContentBrowserTest-XXXXXX";
		Directory = UTF8_TO_TCHAR(mkdtemp(Template));
		FString Error;
		Project = FHostProject::Open(Directory, Error);
		// A failed ASSERT in SetUp ends only SetUp; the message carries the project's own error.
		ASSERT_TRUE(Project.IsValid()) << TCHAR_TO_UTF8(*Error);
		// These paths make the folders the folder test expects: Characters with Mannequin and
		// Twist under it, and Props. Holder below adds Data.
		for (const TCHAR* Name : { TEXT("/Game/Characters/Mannequin/SK_Mannequin"), TEXT("/Game/Characters/Twist/SK_Twist"), TEXT("/Game/Props/SK_Prop") })
		{
			USkeleton* Skeleton = Cast<USkeleton>(Project->CreateAsset(Name, USkeleton::StaticClass(), Error));
			ASSERT_NE(Skeleton, nullptr) << TCHAR_TO_UTF8(*Error);
			// Two bones, root and hand_l under it at parent index 0, give the Duplicate test
			// something to compare in the copy.
			FReferenceSkeletonModifier Modifier(Skeleton);
			Modifier.Add(FMeshBoneInfo(TEXT("root"), TEXT("root"), INDEX_NONE), FTransform::Identity);
			Modifier.Add(FMeshBoneInfo(TEXT("hand_l"), TEXT("hand_l"), 0), FTransform::Identity);
		}
		// An asset that refers to the prop.
		UReflectionTestObject* Holder = Cast<UReflectionTestObject>(Project->CreateAsset(TEXT("/Game/Data/Holder"), UReflectionTestObject::StaticClass(), Error));
		ASSERT_NE(Holder, nullptr) << TCHAR_TO_UTF8(*Error);
		Holder->SoftObject = Project->FindAsset(TEXT("/Game/Props/SK_Prop"));
		TArray<FString> Errors;
		// Saving puts every package on disk and leaves it clean. FileExists then holds for each
		// original, and a copy's dirty flag means only that the copy is new.
		ASSERT_TRUE(Project->SaveDirtyPackages(Errors)) << TCHAR_TO_UTF8(*FString::Join(Errors, TEXT("; ")));

		// The browser asks the project for its assets each time it lists them, and each selection
		// change is appended to Selections.
		SAssignNew(Browser, SHostContentBrowser)
			.Project(Project)
			.OnGetAssets_Lambda([this]()
				{ return Project->GetAssets(); })
			.OnSelectionChanged_Lambda([this](const TArray<UObject*>& Selected)
				{ Selections.Add(Selected); });
		Environment.AddWindow(Browser.ToSharedRef());
		Input.Tick();
	}

	void TearDown() override
	{
		// The browser is released before the assets are deleted and the folder is removed from
		// disk.
		Browser.Reset();
		for (UObject* Asset : Project->GetAssets())
		{
			AssetHelpers::DeleteAsset(Asset);
		}
		fs::remove_all(TCHAR_TO_UTF8(*Directory));
	}

	// Maps a package name to its file in the project folder and checks the file on disk, not the
	// loaded object.
	bool FileExists(const FString& PackageName) const { return fs::exists(TCHAR_TO_UTF8(*Project->GetFilenameForPackage(PackageName))); }

	// The folder tree is the first SListView found in the browser; the asset list is the one the
	// browser hands out.
	TSharedRef<SWidget> FolderList() const { return WidgetQueries::FindWidgetsOfType(Browser.ToSharedRef(), TEXT("SListView"))[0]; }
	TSharedRef<SWidget> AssetList() const { return Browser->GetAssetList().ToSharedRef(); }

	/** The asset list's package names, read to its end. */
	TArray<FString> ListedAssets() const
	{
		TArray<FString> Names;
		Input.ScrollThroughListRows(AssetList(), [&Names](const TSharedRef<SWidget>& Row)
			{
			// Only the first text block of each row is read, which holds the package name the
			// tests compare against.
			Names.Add(WidgetQueries::GetWidgetText(*WidgetQueries::FindWidgetOfType(Row, TEXT("STextBlock"))).Get(FString()));
			return false; });
		return Names;
	}

	bool Click(const FString& Text) const
	{
		const TSharedPtr<SWidget> Widget = WidgetQueries::FindWidgetByText(Browser.ToSharedRef(), Text);
		// Returns false when no widget shows the text; the const_cast lets this const helper drive
		// the input.
		return Widget.IsValid() && const_cast<FInputDriver&>(Input).Click(Widget.ToSharedRef());
	}

	TArray<FString> SelectedNames() const
	{
		TArray<FString> Names;
		for (UObject* Asset : Browser->GetSelectedAssets())
		{
			// Uses outermost package names, so selections compare directly with the package paths
			// the cases use.
			Names.Add(Asset->GetOutermost()->GetName());
		}
		return Names;
	}

	FString Directory;
	TSharedPtr<FHostProject> Project;
	TSharedPtr<SHostContentBrowser> Browser;
	// Every selection the browser reports, in order.
	TArray<TArray<UObject*>> Selections;
};

TEST_F(FContentBrowserTest, TheFolderTreeShowsEachFolderUnderItsParentAndAFolderShowsItsAssets)
{
	TArray<FString> Folders;
	// Each folder row is read as name@depth, where the depth is its indentation box's width
	// divided by 12. For example, a width of 24 for Mannequin gives Mannequin@2.
	Input.ScrollThroughListRows(FolderList(), [&Folders](const TSharedRef<SWidget>& Row)
		{
		const TSharedPtr<SBox> Indent = WidgetQueries::FindWidget<SBox>(Row, TEXT("SBox"));
		Folders.Add(FString::Printf(TEXT("%s@%d"), *WidgetQueries::GetWidgetText(*WidgetQueries::FindWidgetOfType(Row, TEXT("STextBlock"))).Get(FString()), FMath::RoundToInt(Indent->GetWidthOverride().Get() / 12.f)));
		return false; });
	EXPECT_EQ(Folders, (TArray<FString>{ TEXT("Game@0"), TEXT("Characters@1"), TEXT("Mannequin@2"), TEXT("Twist@2"), TEXT("Data@1"), TEXT("Props@1") }));

	struct FCase
	{
		const TCHAR* Folder;
		TArray<FString> Assets;
	};
	// A folder also lists the assets of its subfolders. Characters shows both character skeletons,
	// and Game shows all four assets, each list sorted by path.
	const FCase Cases[] = {
		{ TEXT("Characters"), { TEXT("/Game/Characters/Mannequin/SK_Mannequin"), TEXT("/Game/Characters/Twist/SK_Twist") } },
		{ TEXT("Twist"), { TEXT("/Game/Characters/Twist/SK_Twist") } },
		{ TEXT("Game"), { TEXT("/Game/Characters/Mannequin/SK_Mannequin"), TEXT("/Game/Characters/Twist/SK_Twist"), TEXT("/Game/Data/Holder"), TEXT("/Game/Props/SK_Prop") } },
	};
	for (const FCase& Case : Cases)
	{
		ASSERT_TRUE(Input.ClickListRow(FolderList(), Case.Folder)) << TCHAR_TO_UTF8(Case.Folder);
		EXPECT_EQ(ListedAssets(), Case.Assets) << TCHAR_TO_UTF8(Case.Folder);
	}
}

TEST_F(FContentBrowserTest, TheSearchBoxKeepsTheAssetsWhoseNamesHoldItsText)
{
	const TSharedPtr<SWidget> Search = WidgetQueries::FindWidgetOfType(Browser.ToSharedRef(), TEXT("SSearchBox"));
	ASSERT_TRUE(Search.IsValid());
	// Typing TWIST finds SK_Twist, so the search ignores case.
	Input.TypeInto(Search.ToSharedRef(), TEXT("TWIST"));
	EXPECT_EQ(ListedAssets(), TArray<FString>{ TEXT("/Game/Characters/Twist/SK_Twist") });
	// A folder and the search narrow together; a folder's name is no asset's name.
	ASSERT_TRUE(Input.ClickListRow(FolderList(), TEXT("Props")));
	EXPECT_TRUE(ListedAssets().IsEmpty());
	Input.TypeInto(Search.ToSharedRef(), TEXT(""));
	// Left Control with A selects the box's text and Backspace erases it, which brings back the
	// Props folder's one asset.
	Input.PressKey(EKeys::A, FModifierKeysState(false, false, true, false, false, false, false, false, false));
	Input.PressBackspace();
	EXPECT_EQ(ListedAssets(), TArray<FString>{ TEXT("/Game/Props/SK_Prop") });
}

TEST_F(FContentBrowserTest, DuplicateMakesAnUnsavedCopyBesideEachSelectedAssetAndSelectsIt)
{
	// Duplicate selects the copy it makes. The second press therefore copies SK_Mannequin1, and
	// its trailing number counts on to SK_Mannequin2.
	ASSERT_TRUE(Input.ClickListRow(AssetList(), TEXT("/Game/Characters/Mannequin/SK_Mannequin")));
	ASSERT_TRUE(Click(TEXT("Duplicate")));
	EXPECT_EQ(SelectedNames(), TArray<FString>{ TEXT("/Game/Characters/Mannequin/SK_Mannequin1") });
	ASSERT_TRUE(Click(TEXT("Duplicate")));
	EXPECT_EQ(SelectedNames(), TArray<FString>{ TEXT("/Game/Characters/Mannequin/SK_Mannequin2") });

	const USkeleton* Copy = Cast<USkeleton>(Project->FindAsset(TEXT("/Game/Characters/Mannequin/SK_Mannequin2")));
	ASSERT_NE(Copy, nullptr);
	EXPECT_EQ(Copy->GetName(), TEXT("SK_Mannequin2"));
	// The copy carries the source's two bones.
	ASSERT_EQ(Copy->GetReferenceSkeleton().GetNum(), 2);
	EXPECT_EQ(Copy->GetReferenceSkeleton().GetBoneName(1), FName(TEXT("hand_l")));
	// The copy is dirty and has no file yet: Duplicate makes it in memory only.
	EXPECT_TRUE(Copy->GetOutermost()->IsDirty());
	EXPECT_FALSE(FileExists(TEXT("/Game/Characters/Mannequin/SK_Mannequin2")));
	EXPECT_TRUE(ListedAssets().Contains(TEXT("/Game/Characters/Mannequin/SK_Mannequin1")));
	// The one copied from is untouched.
	EXPECT_FALSE(Project->FindAsset(TEXT("/Game/Characters/Mannequin/SK_Mannequin"))->GetOutermost()->IsDirty());
}

TEST_F(FContentBrowserTest, RenameMovesTheAssetAndItsFileAndRefusesWhatWouldBreakOrLoseAnything)
{
	struct FCase
	{
		const TCHAR* Asset;
		const TCHAR* Typed;
		bool bEnter;
		const TCHAR* Expected;
		const TCHAR* StatusStart;
	};
	// The cases run in order on one project, each starting from what the one before left. They
	// cover a plain rename, a name the browser rejects, and a rename cancelled with Escape even
	// though SK_Mannequin was typed. The last is a refusal because Holder refers to SK_Prop.
	const FCase Cases[] = {
		{ TEXT("/Game/Characters/Twist/SK_Twist"), TEXT("SK_TwistRig"), true, TEXT("/Game/Characters/Twist/SK_TwistRig"), TEXT("Renamed") },
		{ TEXT("/Game/Characters/Twist/SK_TwistRig"), TEXT("bad name!"), true, TEXT("/Game/Characters/Twist/SK_TwistRig"), TEXT("/Game/Characters/Twist/SK_TwistRig is not renamed") },
		{ TEXT("/Game/Characters/Twist/SK_TwistRig"), TEXT("SK_Mannequin"), false, TEXT("/Game/Characters/Twist/SK_TwistRig"), TEXT("/Game/Characters/Twist/SK_TwistRig keeps its name") },
		{ TEXT("/Game/Props/SK_Prop"), TEXT("SK_Crate"), true, TEXT("/Game/Props/SK_Prop"), TEXT("/Game/Props/SK_Prop is not renamed: /Game/Data/Holder refers to it") },
	};
	for (const FCase& Case : Cases)
	{
		ASSERT_TRUE(Input.ClickListRow(AssetList(), Case.Asset)) << TCHAR_TO_UTF8(Case.Asset);
		ASSERT_TRUE(Click(TEXT("Rename")));
		// Pressing Rename must leave keyboard focus on an editable text box, which Input.Type then
		// writes into.
		const TSharedPtr<SEditableTextBox> Box = StaticCastSharedPtr<SEditableTextBox>(FSlateApplication::Get().GetKeyboardFocusedWidget());
		ASSERT_TRUE(Box.IsValid() && WidgetQueries::IsOfType(*Box, TEXT("SEditableTextBox")));
		Input.Type(Case.Typed);
		if (Case.bEnter)
		{
			Input.PressEnter();
		}
		else
		{
			Input.PressEscape();
		}
		// Only the start of the status is compared; the full text is printed when it differs.
		EXPECT_TRUE(Browser->GetStatus().StartsWith(Case.StatusStart)) << TCHAR_TO_UTF8(*Browser->GetStatus());
		EXPECT_EQ(SelectedNames(), TArray<FString>{ Case.Expected }) << TCHAR_TO_UTF8(Case.Typed);
		// The selected asset's file exists after every case, whether the asset was renamed or not.
		EXPECT_TRUE(FileExists(Case.Expected)) << TCHAR_TO_UTF8(Case.Expected);
	}
	// After the loop the old SK_Twist has neither a file nor an object, and no SK_Crate file was
	// ever written.
	EXPECT_FALSE(FileExists(TEXT("/Game/Characters/Twist/SK_Twist")));
	EXPECT_EQ(Project->FindAsset(TEXT("/Game/Characters/Twist/SK_Twist")), nullptr);
	EXPECT_FALSE(FileExists(TEXT("/Game/Props/SK_Crate")));
	EXPECT_TRUE(ListedAssets().Contains(TEXT("/Game/Characters/Twist/SK_TwistRig")));
}

TEST_F(FContentBrowserTest, DeleteAsksFirstAndRefusesWhileAnotherAssetRefersToTheAsset)
{
	ASSERT_TRUE(Input.ClickListRow(AssetList(), TEXT("/Game/Props/SK_Prop")));
	// Delete on SK_Prop refuses at once because Holder refers to it, and a second press still
	// deletes nothing.
	ASSERT_TRUE(Click(TEXT("Delete")));
	EXPECT_EQ(Browser->GetStatus(), TEXT("/Game/Props/SK_Prop is not deleted: /Game/Data/Holder refers to it."));
	ASSERT_TRUE(Click(TEXT("Delete")));
	EXPECT_TRUE(FileExists(TEXT("/Game/Props/SK_Prop")));
	EXPECT_NE(Project->FindAsset(TEXT("/Game/Props/SK_Prop")), nullptr);

	ASSERT_TRUE(Input.ClickListRow(AssetList(), TEXT("/Game/Characters/Twist/SK_Twist")));
	ASSERT_TRUE(Click(TEXT("Delete")));
	// An unreferenced asset is deleted only on a second Delete press with the same selection; the
	// first press asks.
	EXPECT_EQ(Browser->GetStatus(), TEXT("Delete /Game/Characters/Twist/SK_Twist and its file? Press Delete again to delete."));
	EXPECT_TRUE(FileExists(TEXT("/Game/Characters/Twist/SK_Twist")));
	// Choosing something else in between asks again.
	ASSERT_TRUE(Input.ClickListRow(AssetList(), TEXT("/Game/Characters/Mannequin/SK_Mannequin")));
	// Reselecting SK_Twist after another asset makes the next press ask again rather than delete.
	ASSERT_TRUE(Input.ClickListRow(AssetList(), TEXT("/Game/Characters/Twist/SK_Twist")));
	ASSERT_TRUE(Click(TEXT("Delete")));
	EXPECT_TRUE(FileExists(TEXT("/Game/Characters/Twist/SK_Twist")));
	ASSERT_TRUE(Click(TEXT("Delete")));
	EXPECT_EQ(Browser->GetStatus(), TEXT("Deleted /Game/Characters/Twist/SK_Twist."));
	EXPECT_FALSE(FileExists(TEXT("/Game/Characters/Twist/SK_Twist")));
	EXPECT_EQ(Project->FindAsset(TEXT("/Game/Characters/Twist/SK_Twist")), nullptr);
	EXPECT_FALSE(ListedAssets().Contains(TEXT("/Game/Characters/Twist/SK_Twist")));
	// Deleting also clears the selection.
	EXPECT_TRUE(SelectedNames().IsEmpty());

	// With its referencer gone too, the prop may go: both selected, the one refers only to the other.
	ASSERT_TRUE(Input.ClickListRow(AssetList(), TEXT("/Game/Data/Holder")));
	const TSharedPtr<SWidget> PropRow = WidgetQueries::FindWidgetByText(AssetList(), TEXT("/Game/Props/SK_Prop"));
	ASSERT_TRUE(PropRow.IsValid());
	// Left Control with the click adds SK_Prop to Holder's selection. With both going together,
	// Holder's reference no longer blocks the delete, which again takes two presses.
	Input.ClickAt(PropRow.ToSharedRef(), FModifierKeysState(false, false, true, false, false, false, false, false, false));
	ASSERT_TRUE(Click(TEXT("Delete")));
	ASSERT_TRUE(Click(TEXT("Delete")));
	EXPECT_FALSE(FileExists(TEXT("/Game/Props/SK_Prop")));
	EXPECT_FALSE(FileExists(TEXT("/Game/Data/Holder")));
}

TEST_F(FContentBrowserTest, NewNamesNeverTakeAnAssetsOrAFilesPlace)
{
	// SK_Prop exists, so the first free name appends 1.
	EXPECT_EQ(AssetOperations::MakeUniquePackageName(*Project, TEXT("/Game/Props/SK_Prop")), TEXT("/Game/Props/SK_Prop1"));
	// A file nobody loaded holds its name too.
	fs::create_directories(fs::path(TCHAR_TO_UTF8(*Project->GetFilenameForPackage(TEXT("/Game/Props/SK_Prop1")))).parent_path());
	std::FILE* File = std::fopen(TCHAR_TO_UTF8(*Project->GetFilenameForPackage(TEXT("/Game/Props/SK_Prop1"))), "w");
	std::fclose(File);
	// With an empty file at SK_Prop1's filename, the next free name is SK_Prop2, though no
	// SK_Prop1 asset is loaded.
	EXPECT_EQ(AssetOperations::MakeUniquePackageName(*Project, TEXT("/Game/Props/SK_Prop")), TEXT("/Game/Props/SK_Prop2"));
	// A trailing number counts on.
	EXPECT_EQ(AssetOperations::MakeUniquePackageName(*Project, TEXT("/Game/Props/SK_Prop7")), TEXT("/Game/Props/SK_Prop8"));
	// A name only a prefix of another's is no reference to it.
	EXPECT_TRUE(AssetOperations::FindReferencers(*Project, *Project->FindAsset(TEXT("/Game/Characters/Twist/SK_Twist"))).IsEmpty());
}

TEST_F(FContentBrowserTest, AnImportedAssetsSourceGoesWithItsCopiesAndItsNewNameAndIsReadBack)
{
	// The import source is set on SK_Twist in memory only; Duplicate and Rename must each carry it
	// over.
	Project->SetImportSource(*Project->FindAsset(TEXT("/Game/Characters/Twist/SK_Twist")), TEXT("/art/twist rig.fbx"));
	ASSERT_TRUE(Input.ClickListRow(AssetList(), TEXT("/Game/Characters/Twist/SK_Twist")));
	ASSERT_TRUE(Click(TEXT("Duplicate")));
	UObject* Copy = Project->FindAsset(TEXT("/Game/Characters/Twist/SK_Twist1"));
	ASSERT_NE(Copy, nullptr);
	EXPECT_EQ(Project->GetImportSource(*Copy), TEXT("/art/twist rig.fbx"));

	// SK_Twist is still there after the duplicate, so it can be selected and renamed.
	ASSERT_TRUE(Input.ClickListRow(AssetList(), TEXT("/Game/Characters/Twist/SK_Twist")));
	ASSERT_TRUE(Click(TEXT("Rename")));
	Input.Type(TEXT("SK_Twisted"));
	Input.PressEnter();
	UObject* Renamed = Project->FindAsset(TEXT("/Game/Characters/Twist/SK_Twisted"));
	ASSERT_NE(Renamed, nullptr);
	EXPECT_EQ(Project->GetImportSource(*Renamed), TEXT("/art/twist rig.fbx"));

	// The saved file keeps the source; a project opened on it reads it back.
	const FString Filename = Project->GetFilenameForPackage(TEXT("/Game/Characters/Twist/SK_Twisted"));
	// The renamed object is deleted and garbage is collected before loading. The source checked
	// next must then come from the file the rename wrote.
	AssetHelpers::DeleteAsset(Renamed);
	CollectGarbage();
	FString Error;
	UObject* Loaded = Project->LoadAssetFile(Filename, Error);
	ASSERT_NE(Loaded, nullptr) << TCHAR_TO_UTF8(*Error);
	EXPECT_EQ(Project->GetImportSource(*Loaded), TEXT("/art/twist rig.fbx"));
}

TEST_F(FContentBrowserTest, AnAssetFileWithAMalformedImportSourceIsNotLoaded)
{
	// Each line breaks one rule of the ImportSource entry: an unquoted value, an empty quoted
	// value, a key other than File, and text after the value.
	const char* const Cases[] = {
		"\tCustomProperties ImportSource File=/art/rig.fbx\n",
		"\tCustomProperties ImportSource File=\"\"\n",
		"\tCustomProperties ImportSource Path=\"/art/rig.fbx\"\n",
		"\tCustomProperties ImportSource File=\"/art/rig.fbx\" extra\n",
	};
	int32 Number = 0;
	for (const char* Line : Cases)
	{
		// ++Number names the packages SK_Bad1 to SK_Bad4, one file per case.
		const FString PackageName = FString::Printf(TEXT("/Game/Bad/SK_Bad%d"), ++Number);
		const FString Filename = Project->GetFilenameForPackage(PackageName);
		fs::create_directories(fs::path(TCHAR_TO_UTF8(*Filename)).parent_path());
		std::FILE* File = std::fopen(TCHAR_TO_UTF8(*Filename), "w");
		// The rest of each file is a skeleton with one root bone, so the ImportSource line is the
		// only thing that can make the load fail.
		std::fprintf(File, "Begin Object Class=/Script/Engine.Skeleton Name=\"SK_Bad%d\"\n\tCustomProperties Bone Name=\"root\" Parent=-1\n%sEnd Object\n", Number, Line);
		std::fclose(File);
		FString Error;
		EXPECT_EQ(Project->LoadAssetFile(Filename, Error), nullptr) << Line;
		// For every case the error names the expected form, ImportSource File=.
		EXPECT_TRUE(Error.Contains(TEXT("expected ImportSource File="))) << TCHAR_TO_UTF8(*Error);
	}
}
