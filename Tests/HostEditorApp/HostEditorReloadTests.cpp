// The host editor in this process, for what only its objects show: what the Details view holds across a
// reload of the plug-in's editor module.
#include "HostEditorApp.h"
#include "HostProject.h"
#include "IDetailsView.h"
#include "Support/InProcessEditor.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
	namespace fs = std::filesystem;

	typedef FInProcessEditorTest FHostEditorInProcessTest;
}

// An object of one of the editor module's classes goes with the module: an asset file of that class is
// refused, and one made some other way, shown in the Details view before a reload, is not handed to it
// again after (run under the sanitizers).
TEST_F(FHostEditorInProcessTest, AReloadNeverHandsTheDetailsViewAnObjectThatWentWithTheModule)
{
	UClass* FactoryClass = FindObject<UClass>(nullptr, TEXT("/Script/VexorLiveLinkEditor.VexorLiveLinkSourceFactory"));
	ASSERT_NE(FactoryClass, nullptr);
	FString Error;
	EXPECT_EQ(App.GetProject().CreateAsset(TEXT("/Game/Tools/Factory"), FactoryClass, Error), nullptr) << "an editor module's class is no asset class";
	EXPECT_THAT(TCHAR_TO_UTF8(*Error), ::testing::HasSubstr("it belongs to the editor module VexorLiveLinkEditor"));
	const FString Crafted = App.GetProject().GetFilenameForPackage(TEXT("/Game/Tools/Crafted"));
	fs::create_directories(fs::path(TCHAR_TO_UTF8(*Crafted)).parent_path());
	std::ofstream(TCHAR_TO_UTF8(*Crafted)) << "Begin Object Class=/Script/VexorLiveLinkEditor.VexorLiveLinkSourceFactory Name=\"Crafted\"\nEnd Object\n";
	EXPECT_EQ(App.GetProject().LoadAssetFile(Crafted, Error), nullptr);
	EXPECT_THAT(TCHAR_TO_UTF8(*Error), ::testing::HasSubstr("Crafted.t3d: class /Script/VexorLiveLinkEditor.VexorLiveLinkSourceFactory is not an asset class: it belongs to the editor module VexorLiveLinkEditor"));

	// As a crafted object that got into the project some other way would be.
	UPackage* Package = CreatePackage(TEXT("/Game/Tools/Factory"));
	UObject* Factory = NewObject<UObject>(Package, FactoryClass, TEXT("Factory"), RF_Public | RF_Standalone);
	App.GetProject().AddCreatedAsset(Factory);
	App.Tick();
	ASSERT_TRUE(Run(TEXT("select /Game/Tools/Factory /Game/LiveLink/RA_VexorRetarget")));
	ASSERT_EQ(App.GetDetailsView()->GetSelectedObjects().Num(), 2);

	ASSERT_TRUE(Run(TEXT("reload")));
	const TArray<TWeakObjectPtr<UObject>>& Shown = App.GetDetailsView()->GetSelectedObjects();
	ASSERT_EQ(Shown.Num(), 1);
	ASSERT_TRUE(Shown[0].IsValid());
	EXPECT_EQ(Shown[0]->GetOutermost()->GetName(), FString(TEXT("/Game/LiveLink/RA_VexorRetarget")));
	EXPECT_TRUE(Run(TEXT("expect \"Enable BoneMapping\" in=Details")));
}
