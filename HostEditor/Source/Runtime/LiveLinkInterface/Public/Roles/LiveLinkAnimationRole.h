// The role of skeletal animation subjects: a skeleton as static data, bone transforms as frames.
#pragma once

#include "LiveLinkTypes.h"
#include "Roles/LiveLinkAnimationTypes.h"
#include "Roles/LiveLinkBasicRole.h"
#include "LiveLinkAnimationRole.generated.h"

// Extends the basic role and overrides every method the basic role overrides, and adds the
// static-data check that the basic role leaves to ULiveLinkRole.
UCLASS(BlueprintType, meta = (DisplayName = "Animation Role"))
class LIVELINKINTERFACE_API ULiveLinkAnimationRole : public ULiveLinkBasicRole
{
	GENERATED_BODY()

public:
	// These three struct getters give the types used for this role's static data, for its frames
	// and for the data handed to Blueprints.
	virtual UScriptStruct* GetStaticDataStruct() const override;
	virtual UScriptStruct* GetFrameDataStruct() const override;
	virtual UScriptStruct* GetBlueprintDataStruct() const override;
	bool InitializeBlueprintData(const FLiveLinkSubjectFrameData& InSourceData, FLiveLinkBlueprintDataStruct& OutBlueprintData) const override;
	virtual FText GetDisplayName() const override;
	virtual bool IsStaticDataValid(const FLiveLinkStaticDataStruct& InStaticData, bool& bOutShouldLogWarning) const override;
	// The static data comes in with the frame, so a frame can be judged against what the subject
	// declared once.
	virtual bool IsFrameDataValid(const FLiveLinkStaticDataStruct& InStaticData, const FLiveLinkFrameDataStruct& InFrameData, bool& bOutShouldLogWarning) const override;
};
