#include "LiveLinkTestFactories.h"
#include "LiveLinkTestSource.h"
#include "Modules/ModuleManager.h"
#include "VexorLiveLinkSource.h"

#define LOCTEXT_NAMESPACE "LiveLinkTestFactories"

FText ULiveLinkTestVexorFactory::GetSourceDisplayName() const
{
	return LOCTEXT("VexorName", "Test Vexor");
}

FText ULiveLinkTestVexorFactory::GetSourceTooltip() const
{
	return LOCTEXT("VexorTooltip", "Creates Vexor sources");
}

TSharedPtr<ILiveLinkSource> ULiveLinkTestVexorFactory::CreateSource(const FString& ConnectionString) const
{
	return MakeShared<FVexorLiveLinkSource>(FVexorLiveLinkConnectionSettings::FromString(ConnectionString));
}

FText ULiveLinkTestAbstractFactory::GetSourceDisplayName() const
{
	return LOCTEXT("AbstractName", "Abstract");
}

FText ULiveLinkTestAbstractFactory::GetSourceTooltip() const
{
	return LOCTEXT("AbstractTooltip", "Creates test sources");
}

TSharedPtr<ILiveLinkSource> ULiveLinkTestAbstractFactory::CreateSource(const FString& ConnectionString) const
{
	return MakeShared<FLiveLinkTestSource>(ConnectionString);
}

FText ULiveLinkTestMenuEntryFactory::GetSourceDisplayName() const
{
	return LOCTEXT("MenuEntryName", "Menu Entry Test");
}

TSharedPtr<ILiveLinkSource> ULiveLinkTestMenuEntryFactory::CreateSource(const FString& ConnectionString) const
{
	if (ConnectionString.Equals(TEXT("fail")))
	{
		return nullptr;
	}
	return Super::CreateSource(ConnectionString);
}

#undef LOCTEXT_NAMESPACE

IMPLEMENT_MODULE(FDefaultModuleImpl, LiveLinkTestFactories);
