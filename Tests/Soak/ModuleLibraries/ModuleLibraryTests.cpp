// Host modules that came into the process only as dependencies of the editor module's library stay
// for good, as modules linked into the engine do; the plug-in's own library really goes on unload,
// so that a reload starts from fresh module-lifetime state.
#include "CoreMinimal.h"
#include "Modules/ModuleManager.h"
#include "Soak/ProcessInspection.h"

#include <gtest/gtest.h>

namespace
{
	/** Host modules the editor module's library needs or loads by name as it starts. */
	const TCHAR* const HostModules[] = { TEXT("PropertyEditor"), TEXT("Slate"), TEXT("SlateCore"), TEXT("Engine") };

	FString LibraryOf(const TCHAR* ModuleName)
	{
		return FModuleManager::Get().GetModuleFilename(ModuleName);
	}
}

TEST(ModuleLibraryTests, HostModulesBroughtInByThePlugInStayWhileThePlugInsLibraryComesAndGoes)
{
	// The property editor comes in with the editor module's library: that is the case to see.
	ASSERT_FALSE(Soak::IsLibraryMapped(*LibraryOf(TEXT("PropertyEditor")))) << "the property editor is linked into this program after all";
	for (int32 Round = 0; Round < 3; ++Round)
	{
		SCOPED_TRACE(Round);
		ASSERT_NE(FModuleManager::Get().LoadModule(Soak::EditorModuleName), nullptr);
		EXPECT_TRUE(Soak::IsLibraryMapped(Soak::EditorModuleLibrary));
		IModuleInterface* PropertyEditor = FModuleManager::Get().GetModule(TEXT("PropertyEditor"));
		ASSERT_NE(PropertyEditor, nullptr) << "the editor module starts by loading the property editor";
		for (const TCHAR* Module : HostModules)
		{
			ASSERT_TRUE(Soak::IsLibraryMapped(*LibraryOf(Module))) << TCHAR_TO_UTF8(Module);
		}

		ASSERT_TRUE(FModuleManager::Get().UnloadModule(Soak::EditorModuleName));
		EXPECT_FALSE(Soak::IsLibraryMapped(Soak::EditorModuleLibrary));
		for (const TCHAR* Module : HostModules)
		{
			EXPECT_TRUE(Soak::IsLibraryMapped(*LibraryOf(Module))) << TCHAR_TO_UTF8(Module);
		}
		// The module object and the code behind it are still there.
		EXPECT_EQ(FModuleManager::Get().GetModule(TEXT("PropertyEditor")), PropertyEditor);
		EXPECT_TRUE(PropertyEditor->SupportsDynamicReloading());
	}
}
