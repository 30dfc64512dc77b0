#include "Factories/Factory.h"

#include "AssetTypeCategories.h"
#include "UObject/Class.h"

UFactory::UFactory(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, bCreateNew(false)
	, bEditAfterNew(false)
	, bEditorImport(false)
	, bText(false)
{
}

bool UFactory::ShouldShowInNewMenu() const
{
	return CanCreateNew();
}

FText UFactory::GetDisplayName() const
{
	// The engine asks the class's asset type actions first; the host registers none.
	UClass* LocalSupportedClass = GetSupportedClass();
	return LocalSupportedClass ? LocalSupportedClass->GetDisplayNameText() : FText();
}

uint32 UFactory::GetMenuCategories() const
{
	return EAssetTypeCategories::Misc;
}

FText UFactory::GetToolTip() const
{
	return GetSupportedClass()->GetToolTipText();
}

UClass* UFactory::GetSupportedClass() const
{
	return SupportedClass;
}

FString UFactory::GetDefaultNewAssetName() const
{
	return FString(TEXT("New")) + GetSupportedClass()->GetName();
}
