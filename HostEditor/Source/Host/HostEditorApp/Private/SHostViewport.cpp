/*
 * Lets the user choose a Live Link subject, a character skeleton and a retarget asset, then turns
 * the subject's newest frame into poses for a browser page. Update runs every frame. Evaluate
 * builds the subject's pose and the character's pose, the latter either retargeted or at rest, and
 * then publishes both to the shared feed as JSON strings. A skeleton layout message is sent only
 * when the bone structure changes, and each one gets a new LayoutVersion. Every pose message
 * carries that version, so a page can match positions to bones. Combo options are shared strings,
 * and the chosen pointers are kept across refreshes.
 */
#include "SHostViewport.h"

#include "Animation/Skeleton.h"
#include "HAL/PlatformTime.h"
#include "HostViewportFeed.h"
#include "LiveLinkClient.h"
#include "LiveLinkRetargetAsset.h"
#include "Roles/LiveLinkAnimationRole.h"
#include "Roles/LiveLinkAnimationTypes.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>

#define LOCTEXT_NAMESPACE "HostViewport"

namespace
{
	// The JSON library works on UTF-8 std::string, while the engine's strings are TCHAR.
	std::string ToUtf8(const FString& Text)
	{
		return std::string(TCHAR_TO_UTF8(*Text));
	}

	/** Seconds of the engine's clock (FPlatformTime) as milliseconds since 1970 on this machine's wall clock, which a page reads too. */
	double ToWallClockMilliseconds(double PlatformSeconds)
	{
		const double WallNow = std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
		// The offset is how long ago the platform time was. With the platform clock at 100.0 s and
		// an arrival at 99.98 s, the result is 20 ms before the wall clock's now.
		return WallNow - (FPlatformTime::Seconds() - PlatformSeconds) * 1000.0;
	}

	void AppendNumber(std::string& Out, double Value, const char* Format)
	{
		// printf would write "nan" or "inf", which is not JSON, so such values are written as 0.
		if (!FMath::IsFinite(Value))
		{
			Value = 0.0;
		}
		char Buffer[32];
		const int Length = std::snprintf(Buffer, sizeof(Buffer), Format, Value);
		// A negative return from snprintf means an error, and then nothing is appended.
		Out.append(Buffer, Length > 0 ? size_t(Length) : 0);
	}
}

SHostViewport::~SHostViewport()
{
	if (Client.IsValid())
	{
		// The subjects-changed handler is removed so the client no longer calls into this widget.
		Client->OnLiveLinkSubjectsChanged().Remove(SubjectsChangedHandle);
	}
	// A page still following the feed shows an empty view rather than the last pose of a closed window.
	if (Feed)
	{
		// The empty layout takes a number past the last one, so poses still in flight with the old
		// number no longer match any layout.
		Feed->PublishSkeletons(nlohmann::json{ { "layout", LayoutVersion + 1 }, { "skeletons", nlohmann::json::array() } }.dump());
	}
}

void SHostViewport::Construct(const FArguments& InArgs, TSharedRef<FLiveLinkClient> InClient, std::shared_ptr<FHostViewportFeed> InFeed)
{
	Client = InClient;
	Feed = MoveTemp(InFeed);
	OnGetAssets = InArgs._OnGetAssets;
	// "None" is one shared pointer that FindChosenAsset compares by identity, so an asset whose
	// package happened to be called "None" is not mistaken for it.
	NoneOption = MakeShared<FString>(TEXT("None"));
	// AddSP binds the handler to this widget's shared pointer; the destructor removes it through
	// the handle.
	SubjectsChangedHandle = Client->OnLiveLinkSubjectsChanged().AddSP(this, &SHostViewport::HandleSubjectsChanged);

	// clang-format off
	ChildSlot
	[
		SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()
			.FillWidth(1.f)
			[
				MakeRow(LOCTEXT("Subject", "Subject"), LOCTEXT("SubjectTooltip", "The Live Link subject whose skeleton moves, and drives the character"), SubjectCombo, SubjectOptions, &SHostViewport::RefreshSubjectOptions, ChosenSubject)
			]
			+ SHorizontalBox::Slot()
			.FillWidth(1.f)
			[
				MakeRow(LOCTEXT("Skeleton", "Skeleton"), LOCTEXT("SkeletonTooltip", "The character skeleton the subject drives"), SkeletonCombo, SkeletonOptions, &SHostViewport::RefreshSkeletonOptions, ChosenSkeleton)
			]
			+ SHorizontalBox::Slot()
			.FillWidth(1.f)
			[
				MakeRow(LOCTEXT("RetargetAsset", "Retarget Asset"), LOCTEXT("RetargetAssetTooltip", "The retarget asset that maps the subject's bones onto the character's"), RetargetCombo, RetargetOptions, &SHostViewport::RefreshRetargetOptions, ChosenRetarget)
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			[
				SNew(SButton)
				.Text_Lambda([this]() { return bPlaying ? LOCTEXT("Pause", "Pause") : LOCTEXT("Play", "Play"); })
				.ToolTipText(LOCTEXT("PlayPauseTooltip", "Stops the view at the pose shown, or follows the live stream again"))
				.OnClicked(this, &SHostViewport::HandlePlayPauseClicked)
			]
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SNew(STextBlock)
			.Text_Lambda([this]() { return bPlaying ? StatusText : FText::Format(LOCTEXT("Paused", "Paused: {0}"), StatusText); })
		]
		+ SVerticalBox::Slot()
		.FillHeight(1.f)
		[
			SNew(SBox)
			.MinDesiredHeight(240.f)
			[
				SNew(SHostViewportCanvas)
			]
		]
	];
	// clang-format on

	RefreshSubjectOptions();
	// The refresh calls come after ChildSlot because each one calls RefreshOptions on its combo,
	// and SAssignNew sets the combos only there.
	RefreshSkeletonOptions();
	RefreshRetargetOptions();
	SetStatus(LOCTEXT("NoSubject", "No subject: add a Live Link source that sends one."));
	// With both poses empty, this sends layout 1 with no skeletons, since the first publish is
	// never skipped.
	PublishSkeletons();
}

TSharedRef<SWidget> SHostViewport::MakeRow(const FText& Caption, const FText& ToolTip, TSharedPtr<SOptionCombo>& OutCombo, TArray<FOptionPtr>& Options, void (SHostViewport::*Refresh)(), FOptionPtr& Chosen)
{
	// The lambdas capture a pointer to the member Chosen, which lives as long as the widget and
	// its combos.
	FOptionPtr* ChosenSlot = &Chosen;
	// clang-format off
	return SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.AutoWidth()
		.VAlign(VAlign_Center)
		.Padding(FMargin(4.f, 0.f))
		[
			SNew(STextBlock)
			.Text(Caption)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(1.f)
		[
			SAssignNew(OutCombo, SComboBox<FOptionPtr>)
			.OptionsSource(&Options)
			.ToolTipText(ToolTip)
			.OnComboBoxOpening_Lambda([this, Refresh]() { (this->*Refresh)(); })
			.OnGenerateWidget_Lambda([](FOptionPtr Option) { return SNew(STextBlock).Text(FText::FromString(*Option)); })
			.OnSelectionChanged_Lambda([this, ChosenSlot](FOptionPtr Option, ESelectInfo::Type)
				{
					// A null option comes from a cleared selection, and the previous choice is
					// kept then.
					if (Option.IsValid())
					{
						*ChosenSlot = Option;
						// The next frame is evaluated afresh with the new choice, even while paused.
						ShownFrameId = INDEX_NONE;
						// The reset makes Evaluate process the current frame again instead of
						// skipping it as already shown.
						Evaluate();
					}
				})
			[
				SNew(STextBlock)
				.Text_Lambda([ChosenSlot]() { return ChosenSlot->IsValid() ? FText::FromString(**ChosenSlot) : LOCTEXT("NoneChosen", "None"); })
			]
		];
	// clang-format on
}

namespace
{
	/** The options as the texts, keeping the shared entries of texts still there, so that a combo box's choice stays chosen. */
	void SetOptions(TArray<TSharedPtr<FString>>& Options, const TArray<FString>& Texts)
	{
		// The list is rebuilt in the order of Texts, but an old pointer is reused when its text
		// remains. From old options {A, B} and texts {B, C}, B keeps its pointer, C is new and A
		// is dropped, so a chosen B stays selected.
		TArray<TSharedPtr<FString>> Kept;
		for (const FString& Text : Texts)
		{
			const TSharedPtr<FString>* Existing = Options.FindByPredicate([&Text](const TSharedPtr<FString>& Option)
				{ return *Option == Text; });
			Kept.Add(Existing ? *Existing : MakeShared<FString>(Text));
		}
		Options = MoveTemp(Kept);
	}
}

void SHostViewport::RefreshSubjectOptions()
{
	TArray<FString> Names;
	for (const FLiveLinkSubjectSummary& Summary : Client->GetSubjectSummaries())
	{
		const FString Name = Summary.Key.SubjectName.Name.ToString();
		// Only subjects in the animation role are listed, and a name sent by several sources
		// appears once.
		if (Summary.Role.Get() && Summary.Role->IsChildOf(ULiveLinkAnimationRole::StaticClass()) && !Names.Contains(Name))
		{
			Names.Add(Name);
		}
	}
	SetOptions(SubjectOptions, Names);
	SubjectCombo->RefreshOptions();
}

void SHostViewport::RefreshSkeletonOptions()
{
	TArray<FString> Paths;
	// An unbound delegate gives no assets. Each asset is named by its package.
	for (UObject* Asset : OnGetAssets.IsBound() ? OnGetAssets.Execute() : TArray<UObject*>())
	{
		if (Asset->IsA<USkeleton>())
		{
			Paths.Add(Asset->GetOutermost()->GetName());
		}
	}
	SetOptions(SkeletonOptions, Paths);
	// "None" goes back at the front after SetOptions has rebuilt the list without it.
	SkeletonOptions.Insert(NoneOption, 0);
	SkeletonCombo->RefreshOptions();
}

void SHostViewport::RefreshRetargetOptions()
{
	TArray<FString> Paths;
	for (UObject* Asset : OnGetAssets.IsBound() ? OnGetAssets.Execute() : TArray<UObject*>())
	{
		if (Asset->IsA<ULiveLinkRetargetAsset>())
		{
			Paths.Add(Asset->GetOutermost()->GetName());
		}
	}
	SetOptions(RetargetOptions, Paths);
	RetargetOptions.Insert(NoneOption, 0);
	RetargetCombo->RefreshOptions();
}

void SHostViewport::HandleSubjectsChanged()
{
	RefreshSubjectOptions();
	// Until a subject is chosen, the first to appear is shown.
	if (!ChosenSubject.IsValid() && SubjectOptions.Num() > 0)
	{
		// Selecting the item runs the combo's selection handler, which sets ChosenSubject and
		// evaluates.
		SubjectCombo->SetSelectedItem(SubjectOptions[0]);
	}
}

FReply SHostViewport::HandlePlayPauseClicked()
{
	bPlaying = !bPlaying;
	if (bPlaying)
	{
		// On resuming, the newest frame is shown at once instead of on the next Update.
		Evaluate();
	}
	return FReply::Handled();
}

UObject* SHostViewport::FindChosenAsset(const FOptionPtr& Chosen) const
{
	if (!Chosen.IsValid() || Chosen == NoneOption)
	{
		return nullptr;
	}
	// The assets are fetched again on every call, so an asset removed since it was chosen gives
	// null. The first asset whose package matches wins.
	for (UObject* Asset : OnGetAssets.IsBound() ? OnGetAssets.Execute() : TArray<UObject*>())
	{
		if (Asset->GetOutermost()->GetName() == *Chosen)
		{
			return Asset;
		}
	}
	return nullptr;
}

double SHostViewport::GetWantedFrameInterval() const
{
	// Four times the stream's rate: a frame waits at most a quarter of its frame time for the editor, a few milliseconds of the page's budget.
	return bPlaying && SubjectFrameRate > 0.0 ? 0.25 / SubjectFrameRate : 0.05;
}

void SHostViewport::Update()
{
	// When nothing is chosen and the client has subjects, the first one is picked without waiting
	// for the change notification.
	if (!ChosenSubject.IsValid() && Client->GetSubjectSummaries().Num() > 0)
	{
		HandleSubjectsChanged();
	}
	if (bPlaying)
	{
		Evaluate();
	}
}

void SHostViewport::SetStatus(const FText& Text)
{
	StatusText = Text;
}

void SHostViewport::Evaluate()
{
	if (!ChosenSubject.IsValid())
	{
		return;
	}
	const FName SubjectName(**ChosenSubject);
	// The rate is recomputed on each call as the highest among the summaries with this subject's
	// name; it is 0 when there are none.
	SubjectFrameRate = 0.0;
	for (const FLiveLinkSubjectSummary& Summary : Client->GetSubjectSummaries())
	{
		if (Summary.Key.SubjectName.Name == SubjectName)
		{
			SubjectFrameRate = FMath::Max(SubjectFrameRate, Summary.FramesPerSecond);
		}
	}
	FLiveLinkSubjectFrameData Data;
	const FLiveLinkSkeletonStaticData* StaticData = nullptr;
	const FLiveLinkAnimationFrameData* FrameData = nullptr;
	if (Client->EvaluateFrame_AnyThread(FLiveLinkSubjectName(SubjectName), ULiveLinkAnimationRole::StaticClass(), Data))
	{
		StaticData = Data.StaticData.Cast<FLiveLinkSkeletonStaticData>();
		FrameData = Data.FrameData.Cast<FLiveLinkAnimationFrameData>();
	}
	// A frame with a different number of transforms than bones is treated as not arrived yet.
	if (!StaticData || !FrameData || FrameData->Transforms.Num() != StaticData->BoneNames.Num())
	{
		SetStatus(FText::Format(LOCTEXT("WaitingForFrames", "{0}: waiting for frames"), FText::FromString(*ChosenSubject)));
		return;
	}
	// Update calls this every frame, and a frame already shown is neither evaluated nor published
	// again.
	if (FrameData->FrameId == ShownFrameId)
	{
		return;
	}
	ShownFrameId = FrameData->FrameId;

	FString Error;
	// The pose is reset before it is filled, so the shown subject is empty when MakeSubjectPose
	// fails.
	ShownSubject = FShownSkeleton();
	if (!FHostPoseEvaluator::MakeSubjectPose(*StaticData, *FrameData, ShownSubject.Pose, Error))
	{
		SetStatus(FText::Format(LOCTEXT("SubjectNotShown", "{0}: {1}"), FText::FromString(*ChosenSubject), FText::FromString(Error)));
		return;
	}
	ShownSubject.Name = *ChosenSubject;
	const FText SubjectText = FText::Format(LOCTEXT("SubjectShown", "{0}: {1} bones"), FText::FromString(ShownSubject.Name), FText::AsNumber(ShownSubject.Pose.Bones.Num()));

	// The character: driven through the retarget asset, or at rest without one.
	USkeleton* Skeleton = Cast<USkeleton>(FindChosenAsset(ChosenSkeleton));
	// Both assets are looked up on each evaluation, so a choice whose asset is gone behaves like
	// "None".
	ULiveLinkRetargetAsset* RetargetAsset = Cast<ULiveLinkRetargetAsset>(FindChosenAsset(ChosenRetarget));
	ShownCharacter = FShownSkeleton();
	if (!Skeleton)
	{
		SetStatus(SubjectText);
	}
	else if (!(RetargetAsset ? Evaluator.RetargetFrame(*StaticData, *FrameData, *RetargetAsset, *Skeleton, ShownCharacter.Pose, Error) : FHostPoseEvaluator::MakeReferencePose(*Skeleton, ShownCharacter.Pose, Error)))
	{
		// The pose may be partly filled by the failed call; emptying it keeps the character out of
		// what gets published.
		ShownCharacter = FShownSkeleton();
		SetStatus(FText::Format(LOCTEXT("CharacterNotShown", "{0}; {1} not shown: {2}"), SubjectText, FText::FromString(Skeleton->GetOutermost()->GetName()), FText::FromString(Error)));
	}
	else
	{
		ShownCharacter.Name = Skeleton->GetOutermost()->GetName();
		int32 NumDriven = 0;
		for (const FHostPoseBone& Bone : ShownCharacter.Pose.Bones)
		{
			// A bone counts as driven when it has a DrivenBy name.
			NumDriven += Bone.DrivenBy.IsNone() ? 0 : 1;
		}
		SetStatus(FText::Format(LOCTEXT("CharacterShown", "{0}, driving {1}: {2} of {3} bones"), SubjectText, FText::FromString(ShownCharacter.Name), FText::AsNumber(NumDriven), FText::AsNumber(ShownCharacter.Pose.Bones.Num())));
	}
	// Skeletons are published before the pose, so the layout number carried by the pose is one the
	// page has already received.
	PublishSkeletons();
	PublishPose(FrameData->ArrivalTime.WorldTime);
}

void SHostViewport::PublishSkeletons()
{
	nlohmann::json Skeletons = nlohmann::json::array();
	// The subject comes first, then the character, and empty poses are skipped. PublishPose uses
	// the same order, so the i-th positions array belongs to the i-th skeleton.
	for (const FShownSkeleton* Shown : { &ShownSubject, &ShownCharacter })
	{
		if (Shown->Pose.Bones.Num() == 0)
		{
			continue;
		}
		nlohmann::json Bones = nlohmann::json::array();
		nlohmann::json Parents = nlohmann::json::array();
		nlohmann::json Driven = nlohmann::json::array();
		for (const FHostPoseBone& Bone : Shown->Pose.Bones)
		{
			Bones.push_back(ToUtf8(Bone.Name.ToString()));
			Parents.push_back(Bone.ParentIndex);
			Driven.push_back(!Bone.DrivenBy.IsNone());
		}
		nlohmann::json Entry = { { "name", ToUtf8(Shown->Name) }, { "role", Shown == &ShownSubject ? "subject" : "character" }, { "bones", std::move(Bones) }, { "parents", std::move(Parents) } };
		if (Shown == &ShownCharacter)
		{
			// Only the character's entry carries the "driven" flags; the subject's bones are all
			// its own.
			Entry["driven"] = std::move(Driven);
		}
		Skeletons.push_back(std::move(Entry));
	}
	std::string Key = Skeletons.dump();
	// The key is the skeletons' JSON text. The LayoutVersion check makes the very first publish
	// happen even when that text is unchanged.
	if (LayoutVersion > 0 && Key == PublishedLayoutKey)
	{
		return;
	}
	PublishedLayoutKey = MoveTemp(Key);
	++LayoutVersion;
	Feed->PublishSkeletons(nlohmann::json{ { "layout", LayoutVersion }, { "skeletons", std::move(Skeletons) } }.dump());
}

void SHostViewport::PublishPose(double ReceivedAtSeconds)
{
	// The message is built by hand in the shape
	// {"layout":L,"pose":N,"receivedAt":ms,"publishedAt":ms,"positions":[[...],[...]]}. The
	// pre-increment numbers the first pose 1.
	std::string Message = "{\"layout\":" + std::to_string(LayoutVersion) + ",\"pose\":" + std::to_string(++NumPosesPublished) + ",\"receivedAt\":";
	AppendNumber(Message, ToWallClockMilliseconds(ReceivedAtSeconds), "%.3f");
	Message += ",\"publishedAt\":";
	AppendNumber(Message, ToWallClockMilliseconds(FPlatformTime::Seconds()), "%.3f");
	Message += ",\"positions\":[";
	bool bFirstSkeleton = true;
	for (const FShownSkeleton* Shown : { &ShownSubject, &ShownCharacter })
	{
		if (Shown->Pose.Bones.Num() == 0)
		{
			continue;
		}
		Message += bFirstSkeleton ? "[" : ",[";
		bFirstSkeleton = false;
		for (int32 Bone = 0; Bone < Shown->Pose.Bones.Num(); ++Bone)
		{
			// The translation of the component-space transform, one x, y, z triple per bone in the
			// same order as the layout's bones.
			const FVector Position = Shown->Pose.Bones[Bone].ComponentTransform.GetTranslation();
			for (int32 Axis = 0; Axis < 3; ++Axis)
			{
				// Each skeleton is one flat array with a comma before every number but the first:
				// two bones give [x0,y0,z0,x1,y1,z1].
				if (Bone > 0 || Axis > 0)
				{
					Message += ',';
				}
				// A hundredth of a centimetre is finer than the view can show.
				AppendNumber(Message, Axis == 0 ? Position.X : Axis == 1 ? Position.Y
																		 : Position.Z,
					"%.2f");
			}
		}
		Message += ']';
	}
	// This closes the positions array and the message object.
	Message += "]}";
	Feed->PublishPose(std::move(Message));
}

#undef LOCTEXT_NAMESPACE
