// The Details view of one skeleton asset: how many bones it has and its bone tree, read-only, with a
// search box that keeps the bones whose names hold the text and the bones they hang from.
#pragma once

#include "CoreMinimal.h"
#include "IDetailCustomization.h"

class HOSTEDITORAPP_API FHostSkeletonDetails : public IDetailCustomization
{
public:
	static TSharedRef<IDetailCustomization> MakeInstance();

	virtual void CustomizeDetails(IDetailLayoutBuilder& DetailBuilder) override;
};
