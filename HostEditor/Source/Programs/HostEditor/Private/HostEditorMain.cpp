// The host editor: starts like the engine editor, loads the plug-in's modules by name in their
// loading phases, and shows what they registered.

#include "Animation/Skeleton.h"
#include "CoreMinimal.h"
#include "DetailsViewArgs.h"
#include "DetailsViewInspection.h"
#include "Framework/Application/SlateApplication.h"
#include "IDetailsView.h"
#include "LiveLinkClient.h"
#include "LiveLinkModule.h"
#include "Modules/ModuleManager.h"
#include "PluginDescriptor.h"
#include "PropertyEditorModule.h"
#include "ReferenceSkeleton.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"
#include "WidgetText.h"

#include <cstdio>

namespace
{
	void PrintLine(const FString& Line)
	{
		std::printf("%s\n", TCHAR_TO_UTF8(*Line));
	}

	int32 PrintUsage()
	{
		std::fprintf(stderr, "Usage: HostEditor --plugin <path to .uplugin>\n");
		return 2;
	}

	/** Prints every reflected class the module registered in its script package. */
	void PrintReflectedClasses(const FName& ModuleName)
	{
		const FString PackageName = FString(TEXT("/Script/")) + ModuleName.ToString();
		for (TObjectIterator<UClass> It; It; ++It)
		{
			UClass* Class = *It;
			if (Class->GetOutermost()->GetName() == PackageName)
			{
				PrintLine(FString::Printf(TEXT("  %s"), *Class->GetPathName()));
			}
		}
	}
}

namespace
{
	const TCHAR* MenuTypeName(ULiveLinkSourceFactory::EMenuType MenuType)
	{
		switch (MenuType)
		{
			case ULiveLinkSourceFactory::EMenuType::SubPanel:
				return TEXT("SubPanel");
			case ULiveLinkSourceFactory::EMenuType::MenuEntry:
				return TEXT("MenuEntry");
			default:
				return TEXT("Disabled");
		}
	}

	/** The Live Link panel's "Add Source" menu, made from every source factory class found. */
	void PrintLiveLinkSourceMenu()
	{
		TSharedPtr<FLiveLinkClient> Client = FModuleManager::LoadModuleChecked<FLiveLinkModule>(TEXT("LiveLink")).GetClient();
		PrintLine(TEXT("Live Link source menu:"));
		for (const FLiveLinkSourceMenuEntry& Entry : Client->GetSourceFactoryMenu())
		{
			PrintLine(FString::Printf(TEXT("  \"%s\" (%s): %s"), *Entry.DisplayName.ToString(), MenuTypeName(Entry.MenuType), *Entry.Tooltip.ToString()));
		}
	}

	/** A small skeleton in the engine mannequin's naming, to pick in the bone mapping rows. */
	USkeleton* MakeSampleSkeleton(UPackage* Package)
	{
		USkeleton* Skeleton = NewObject<USkeleton>(Package, TEXT("SampleMannequin"));
		FReferenceSkeletonModifier Modifier(Skeleton);
		const TCHAR* const Bones[][2] = {
			{ TEXT("root"), nullptr },
			{ TEXT("pelvis"), TEXT("root") },
			{ TEXT("spine_01"), TEXT("pelvis") },
			{ TEXT("neck_01"), TEXT("spine_01") },
			{ TEXT("head"), TEXT("neck_01") },
			{ TEXT("clavicle_l"), TEXT("spine_01") },
			{ TEXT("upperarm_l"), TEXT("clavicle_l") },
			{ TEXT("lowerarm_l"), TEXT("upperarm_l") },
			{ TEXT("hand_l"), TEXT("lowerarm_l") },
		};
		TArray<FName> Added;
		for (const auto& Bone : Bones)
		{
			const int32 Parent = Bone[1] ? Added.Find(FName(Bone[1])) : INDEX_NONE;
			Modifier.Add(FMeshBoneInfo(FName(Bone[0]), FString(Bone[0]), Parent));
			Added.Add(FName(Bone[0]));
		}
		return Skeleton;
	}

	/** Creates a retarget asset and a skeleton and prints the asset's details view, row by row. */
	bool PrintRetargetAssetDetails()
	{
		UClass* RetargetClass = FindObject<UClass>(nullptr, TEXT("/Script/VexorLiveLink.VexorLiveLinkRetargetAsset"));
		if (!RetargetClass)
		{
			std::fprintf(stderr, "Error: the retarget asset class is not registered\n");
			return false;
		}
		UPackage* Package = CreatePackage(TEXT("/Game/Sample"));
		UObject* Asset = NewObject<UObject>(Package, RetargetClass, TEXT("SampleRetarget"));
		MakeSampleSkeleton(Package);

		FPropertyEditorModule& PropertyModule = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
		TSharedRef<IDetailsView> DetailsView = PropertyModule.CreateDetailView(FDetailsViewArgs());
		DetailsView->SetObject(Asset);
		PrintLine(FString::Printf(TEXT("Details of %s:"), *Asset->GetFullName()));
		for (const FDetailsViewCategoryInfo& Category : DetailsViewInspection::GetCategories(*DetailsView))
		{
			PrintLine(FString::Printf(TEXT("  Category \"%s\" (%d rows)"), *Category.Name.ToString(), Category.Rows.Num()));
			for (const FDetailsViewRowInfo& Row : Category.Rows)
			{
				const FString Content = Row.Widget.IsValid() ? WidgetText::DescribeInline(Row.Widget.ToSharedRef()) : FString();
				PrintLine(FString::Printf(TEXT("    %-22s %s"), *FString::Printf(TEXT("<%s>"), *Row.FilterText.ToString()), *Content));
			}
		}
		return true;
	}
}

int main(int argc, char** argv)
{
	FString PluginPath;
	for (int32 Index = 1; Index < argc; ++Index)
	{
		const FString Argument(UTF8_TO_TCHAR(argv[Index]));
		if (Argument == TEXT("--plugin") && Index + 1 < argc)
		{
			PluginPath = UTF8_TO_TCHAR(argv[++Index]);
		}
		else
		{
			return PrintUsage();
		}
	}
	if (PluginPath.IsEmpty())
	{
		return PrintUsage();
	}

	FSlateApplication::Create();

	FPluginDescriptor Descriptor;
	FString Error;
	if (!FPluginDescriptor::Load(PluginPath, Descriptor, Error))
	{
		std::fprintf(stderr, "Error: %s\n", TCHAR_TO_UTF8(*Error));
		return 1;
	}

	PrintLine(FString::Printf(TEXT("Plug-in: %s %s"), *Descriptor.FriendlyName, *Descriptor.VersionName));
	for (const FModuleDescriptor& Module : Descriptor.GetEditorModulesInLoadOrder())
	{
		if (!FModuleManager::Get().ModuleExists(*Module.Name.ToString()))
		{
			PrintLine(FString::Printf(TEXT("Module %s: not built, skipped"), *Module.Name.ToString()));
			continue;
		}
		if (!FModuleManager::Get().LoadModule(Module.Name))
		{
			std::fprintf(stderr, "Error: module %s could not be loaded\n", TCHAR_TO_UTF8(*Module.Name.ToString()));
			return 1;
		}
		PrintLine(FString::Printf(TEXT("Module %s: loaded and started; reflected classes:"), *Module.Name.ToString()));
		PrintReflectedClasses(Module.Name);
	}

	if (FModuleManager::Get().IsModuleLoaded(TEXT("VexorLiveLinkEditor")))
	{
		PrintLiveLinkSourceMenu();
		if (!PrintRetargetAssetDetails())
		{
			return 1;
		}
	}

	GIsRequestingExit = true;
	FModuleManager::Get().UnloadModulesAtShutdown();
	PrintLine(TEXT("Modules shut down."));
	FSlateApplication::Shutdown();
	return 0;
}
