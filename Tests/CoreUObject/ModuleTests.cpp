// A reflected plug-in module loaded by name: its classes exist exactly while its library is loaded.
#include "ObjectTestSupport.h"
#include "ReflectionTestTypes.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

namespace
{
	const TCHAR* const PluginModule = TEXT("CoreUObjectTestPlugin");
	const TCHAR* const PluginClassPath = TEXT("/Script/CoreUObjectTestPlugin.ReflectionTestPluginObject");

	UClass* FindPluginClass()
	{
		TArray<UClass*> Derived;
		GetDerivedClasses(UReflectionTestBase::StaticClass(), Derived);
		for (UClass* Class : Derived)
		{
			if (Class->GetName() == TEXT("ReflectionTestPluginObject"))
			{
				return Class;
			}
		}
		return nullptr;
	}
}

TEST(ModuleTests, PluginClassesComeAndGoWithTheirLibrary)
{
	ASSERT_TRUE(FModuleManager::Get().ModuleExists(PluginModule));
	ASSERT_EQ(FindPluginClass(), nullptr);
	for (int32 Round = 0; Round < 2; ++Round)
	{
		SCOPED_TRACE(Round);
		ASSERT_NE(FModuleManager::Get().LoadModule(PluginModule), nullptr);

		UClass* Class = FindPluginClass();
		ASSERT_NE(Class, nullptr);
		EXPECT_EQ(FindObject<UClass>(nullptr, PluginClassPath), Class);
		EXPECT_EQ(Class->GetOuter(), FindPackage(nullptr, TEXT("/Script/CoreUObjectTestPlugin")));
		EXPECT_EQ(Class->GetSuperClass(), UReflectionTestBase::StaticClass());
		EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract));
		FProperty* Value = Class->FindPropertyByName(TEXT("PluginValue"));
		ASSERT_NE(Value, nullptr);
		EXPECT_EQ(Class->FindPropertyByName(TEXT("BaseName")), UReflectionTestBase::StaticClass()->FindPropertyByName(TEXT("BaseName")));

		UReflectionTestBase* Instance = NewObject<UReflectionTestBase>(GetTransientPackage(), Class);
		ASSERT_NE(Instance, nullptr);
		EXPECT_TRUE(Instance->IsA(Class));
		EXPECT_TRUE(Value->ImportText_InContainer(TEXT("Imported"), Instance, Instance, PPF_None) != nullptr);
		FString Text;
		Value->ExportTextItem_InContainer(Text, Instance, nullptr, Instance, PPF_None);
		EXPECT_EQ(Text, TEXT("Imported"));
		TWeakObjectPtr<UReflectionTestBase> WeakInstance = Instance;
		TWeakObjectPtr<UClass> WeakClass = Class;

		EXPECT_TRUE(FModuleManager::Get().UnloadModule(PluginModule));
		EXPECT_FALSE(WeakInstance.IsValid(true)) << "objects of an unloaded class go with it";
		EXPECT_FALSE(WeakClass.IsValid(true));
		EXPECT_EQ(FindPluginClass(), nullptr);
		EXPECT_EQ(FindObject<UClass>(nullptr, PluginClassPath), nullptr);
		EXPECT_EQ(FindPackage(nullptr, TEXT("/Script/CoreUObjectTestPlugin")), nullptr);
	}
}
