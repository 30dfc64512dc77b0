// The "Viewport" window's content: the live subject, the character skeleton and the retarget asset
// that drives it, each chosen in a combo box; play and pause; a line telling what is shown; and the
// drawing area that the browser front end fills with the 3D view of the poses published to the feed.
#pragma once

#include "CoreMinimal.h"
#include "HostPoseEvaluator.h"
#include "SHostContentBrowser.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SComboBox.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SLeafWidget.h"

#include <memory>
#include <string>

class FHostViewportFeed;
class FLiveLinkClient;
class USkeleton;

/** Where the page draws; the editor itself draws nothing there. */
class SHostViewportCanvas : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SHostViewportCanvas) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs) {}
};

class SHostViewport : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SHostViewport) {}
	/** The project's assets: the skeletons and retarget assets are chosen among them. */
	SLATE_EVENT(FOnGetProjectAssets, OnGetAssets)
	SLATE_END_ARGS()

	/** One skeleton shown, as last evaluated: an empty pose when there is none. */
	struct FShownSkeleton
	{
		FString Name;
		FHostPose Pose;
	};

	virtual ~SHostViewport();
	void Construct(const FArguments& InArgs, TSharedRef<FLiveLinkClient> InClient, std::shared_ptr<FHostViewportFeed> InFeed);

	/** On the main thread, every frame: follows the subjects and, while playing, publishes each new frame's poses. */
	void Update();

	bool IsPlaying() const { return bPlaying; }
	/** How often the editor should run a frame for the viewport to keep up with its subject's stream. */
	double GetWantedFrameInterval() const;

	/** The live subject's skeleton and the character's as last evaluated; the character's is empty when none is chosen. */
	const FShownSkeleton& GetShownSubject() const { return ShownSubject; }
	const FShownSkeleton& GetShownCharacter() const { return ShownCharacter; }
	FText GetStatusText() const { return StatusText; }

private:
	typedef TSharedPtr<FString> FOptionPtr;
	typedef SComboBox<FOptionPtr> SOptionCombo;

	TSharedRef<SWidget> MakeRow(const FText& Caption, const FText& ToolTip, TSharedPtr<SOptionCombo>& OutCombo, TArray<FOptionPtr>& Options, void (SHostViewport::*Refresh)(), FOptionPtr& Chosen);
	void RefreshSubjectOptions();
	void RefreshSkeletonOptions();
	void RefreshRetargetOptions();
	void HandleSubjectsChanged();
	FReply HandlePlayPauseClicked();
	/** The project asset whose package is the option, or null for "None" and for assets that are gone. */
	UObject* FindChosenAsset(const FOptionPtr& Chosen) const;
	void Evaluate();
	void PublishSkeletons();
	void PublishPose(double ReceivedAtSeconds);
	void SetStatus(const FText& Text);

	TSharedPtr<FLiveLinkClient> Client;
	std::shared_ptr<FHostViewportFeed> Feed;
	FOnGetProjectAssets OnGetAssets;
	FDelegateHandle SubjectsChangedHandle;

	TArray<FOptionPtr> SubjectOptions;
	TArray<FOptionPtr> SkeletonOptions;
	TArray<FOptionPtr> RetargetOptions;
	TSharedPtr<SOptionCombo> SubjectCombo;
	TSharedPtr<SOptionCombo> SkeletonCombo;
	TSharedPtr<SOptionCombo> RetargetCombo;
	FOptionPtr ChosenSubject;
	FOptionPtr ChosenSkeleton;
	FOptionPtr ChosenRetarget;
	/** "None" in the skeleton and retarget asset lists. */
	FOptionPtr NoneOption;

	bool bPlaying = true;
	/** The client's identifier of the frame shown; a frame is evaluated once. */
	int32 ShownFrameId = INDEX_NONE;
	double SubjectFrameRate = 0.0;
	/** One per view, so that each retarget asset is initialized once, as one pose node's retargeter is. */
	FHostPoseEvaluator Evaluator;
	FShownSkeleton ShownSubject;
	FShownSkeleton ShownCharacter;
	/** What the page was last told about the skeletons; a change sends them again. */
	std::string PublishedLayoutKey;
	int32 LayoutVersion = 0;
	int32 NumPosesPublished = 0;
	FText StatusText;
};
