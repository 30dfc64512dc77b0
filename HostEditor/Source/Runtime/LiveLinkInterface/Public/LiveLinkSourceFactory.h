// Creates sources of one kind, from the Live Link panel or from a stored connection string.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LiveLinkSourceFactory.generated.h"

class ILiveLinkSource;
class SWidget;

UCLASS(Abstract)
class LIVELINKINTERFACE_API ULiveLinkSourceFactory : public UObject
{
	GENERATED_BODY()

public:
	enum class EMenuType
	{
		/** The panel shows the widget of BuildCreationPanel next to the menu entry. */
		SubPanel,
		/** The entry creates a source at once from an empty connection string. */
		MenuEntry,
		/** The entry is shown greyed out. */
		Disabled,
	};

	virtual FText GetSourceDisplayName() const PURE_VIRTUAL(ULiveLinkSourceFactory::GetSourceDisplayName, return FText(););
	virtual FText GetSourceTooltip() const PURE_VIRTUAL(ULiveLinkSourceFactory::GetSourceTooltip, return FText(););

	UE_DEPRECATED(4.23, "CreateSourceCreationPanel is deprecated. Use BuildCreationPanel instead.")
	virtual TSharedPtr<SWidget> CreateSourceCreationPanel();
	UE_DEPRECATED(4.23, "OnSourceCreationPanelClosed is deprecated. Use BuildCreationPanel instead.")
	virtual TSharedPtr<ILiveLinkSource> OnSourceCreationPanelClosed(bool bMakeSource);

	virtual EMenuType GetMenuType() const { return EMenuType::Disabled; }

	DECLARE_DELEGATE_TwoParams(FOnLiveLinkSourceCreated, TSharedPtr<ILiveLinkSource>, FString);

	/** The sub-panel; it reports the source it creates, with its connection string, through the callback. */
	virtual TSharedPtr<SWidget> BuildCreationPanel(FOnLiveLinkSourceCreated OnLiveLinkSourceCreated) const;

	virtual TSharedPtr<ILiveLinkSource> CreateSource(const FString& ConnectionString) const PURE_VIRTUAL(ULiveLinkSourceFactory::CreateSource, return TSharedPtr<ILiveLinkSource>(););
};
