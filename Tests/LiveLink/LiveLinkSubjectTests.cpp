#include "CoreMinimal.h"
#include "LiveLinkClient.h"
#include "LiveLinkTestSource.h"
#include "Roles/LiveLinkAnimationRole.h"
#include "Roles/LiveLinkAnimationTypes.h"
#include "Roles/LiveLinkBasicRole.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
	FLiveLinkStaticDataStruct Skeleton(const TArray<FName>& Bones)
	{
		FLiveLinkStaticDataStruct Data(FLiveLinkSkeletonStaticData::StaticStruct());
		TArray<int32> Parents;
		for (int32 Index = 0; Index < Bones.Num(); ++Index)
		{
			Parents.Add(Index - 1);
		}
		Data.Cast<FLiveLinkSkeletonStaticData>()->SetBoneNames(Bones);
		Data.Cast<FLiveLinkSkeletonStaticData>()->SetBoneParents(Parents);
		return Data;
	}

	/** A frame whose every bone sits at (Marker, 0, 0). */
	FLiveLinkFrameDataStruct Pose(int32 BoneCount, float Marker)
	{
		FLiveLinkFrameDataStruct Data(FLiveLinkAnimationFrameData::StaticStruct());
		for (int32 Index = 0; Index < BoneCount; ++Index)
		{
			Data.Cast<FLiveLinkAnimationFrameData>()->Transforms.Add(FTransform(FQuat::Identity, FVector(Marker, 0, 0)));
		}
		return Data;
	}

	/** The marker of the subject's latest frame, or NaN when it cannot be evaluated. */
	float EvaluatedMarker(FLiveLinkClient& Client, FName Subject, TSubclassOf<ULiveLinkRole> Role = ULiveLinkAnimationRole::StaticClass())
	{
		FLiveLinkSubjectFrameData Frame;
		if (!Client.EvaluateFrame_AnyThread(Subject, Role, Frame))
		{
			return NAN;
		}
		const FLiveLinkAnimationFrameData* Animation = Frame.FrameData.Cast<FLiveLinkAnimationFrameData>();
		return Animation && Animation->Transforms.Num() > 0 ? float(Animation->Transforms[0].GetTranslation().X) : NAN;
	}
}

class LiveLinkSubjectTest : public ::testing::Test
{
protected:
	TSharedPtr<FLiveLinkClient> Client = MakeShared<FLiveLinkClient>();
	TSharedPtr<FLiveLinkTestSource> Source = MakeShared<FLiveLinkTestSource>();
	FGuid SourceGuid;
	const FName Performer = FName(TEXT("Performer"));

	void SetUp() override { SourceGuid = Client->AddSource(Source); }
	FLiveLinkSubjectKey Key(FName Name) const { return FLiveLinkSubjectKey(SourceGuid, Name); }
};

TEST_F(LiveLinkSubjectTest, FramesNeedStaticDataAndTheLatestIsEvaluated)
{
	const FName Bones[] = { TEXT("hips"), TEXT("spine") };
	Client->PushSubjectFrameData_AnyThread(Key(Performer), Pose(2, 1.f));
	EXPECT_TRUE(Client->GetSubjects(true, true).IsEmpty()) << "a frame before static data makes no subject";

	Client->PushSubjectStaticData_AnyThread(Key(Performer), ULiveLinkAnimationRole::StaticClass(), Skeleton({ Bones[0], Bones[1] }));
	EXPECT_EQ(Client->GetSubjects(false, false), TArray<FLiveLinkSubjectKey>{ Key(Performer) });
	EXPECT_TRUE(std::isnan(EvaluatedMarker(*Client, Performer))) << "no frame yet";

	for (int32 Frame = 1; Frame <= 3 * FLiveLinkClient::MaxBufferedFrames; ++Frame)
	{
		Client->PushSubjectFrameData_AnyThread(Key(Performer), Pose(2, float(Frame)));
	}
	EXPECT_EQ(EvaluatedMarker(*Client, Performer), float(3 * FLiveLinkClient::MaxBufferedFrames));
	FLiveLinkSubjectFrameData Frame;
	ASSERT_TRUE(Client->EvaluateFrame_AnyThread(Performer, ULiveLinkAnimationRole::StaticClass(), Frame));
	EXPECT_EQ(Frame.StaticData.Cast<FLiveLinkSkeletonStaticData>()->GetBoneNames(), (TArray<FName>{ Bones[0], Bones[1] }));
	EXPECT_NE(Frame.FrameData.GetBaseData()->FrameId, INDEX_NONE);
	// A subject is evaluated in its role or a role it derives from, not in another.
	EXPECT_EQ(EvaluatedMarker(*Client, Performer, ULiveLinkBasicRole::StaticClass()), float(3 * FLiveLinkClient::MaxBufferedFrames));
	EXPECT_TRUE(std::isnan(EvaluatedMarker(*Client, FName(TEXT("Nobody")))));

#if ENGINE_MAJOR_VERSION >= 5
	EXPECT_EQ(Client->GetSubjectRole_AnyThread(Key(Performer)).Get(), ULiveLinkAnimationRole::StaticClass());
#else
	EXPECT_EQ(Client->GetSubjectRole(Key(Performer)).Get(), ULiveLinkAnimationRole::StaticClass());
#endif
	const TArray<FLiveLinkSubjectSummary> Summaries = Client->GetSubjectSummaries();
	ASSERT_EQ(Summaries.Num(), 1);
	EXPECT_EQ(Summaries[0].BoneCount, 2);
	EXPECT_GE(Summaries[0].SecondsSinceLastFrame, 0.0);
}

TEST_F(LiveLinkSubjectTest, DataThatDoesNotFitTheRoleOrSkeletonIsRefused)
{
	// Static data of the wrong struct for the role, or bones without parents.
	Client->PushSubjectStaticData_AnyThread(Key(Performer), ULiveLinkAnimationRole::StaticClass(), FLiveLinkStaticDataStruct(FLiveLinkBaseStaticData::StaticStruct()));
	FLiveLinkStaticDataStruct NoParents(FLiveLinkSkeletonStaticData::StaticStruct());
	NoParents.Cast<FLiveLinkSkeletonStaticData>()->SetBoneNames({ FName(TEXT("hips")) });
	Client->PushSubjectStaticData_AnyThread(Key(Performer), ULiveLinkAnimationRole::StaticClass(), MoveTemp(NoParents));
	Client->PushSubjectStaticData_AnyThread(Key(Performer), TSubclassOf<ULiveLinkRole>(), Skeleton({ FName(TEXT("hips")) }));
	EXPECT_TRUE(Client->GetSubjects(true, true).IsEmpty());

	Client->PushSubjectStaticData_AnyThread(Key(Performer), ULiveLinkAnimationRole::StaticClass(), Skeleton({ FName(TEXT("hips")) }));
	Client->PushSubjectFrameData_AnyThread(Key(Performer), Pose(1, 5.f));
	Client->PushSubjectFrameData_AnyThread(Key(Performer), Pose(2, 6.f));
	Client->PushSubjectFrameData_AnyThread(Key(Performer), FLiveLinkFrameDataStruct(FLiveLinkBaseFrameData::StaticStruct()));
	EXPECT_EQ(EvaluatedMarker(*Client, Performer), 5.f) << "frames with the wrong bone count or struct are dropped";

	// A source the client does not know, or one already removed, pushes nothing.
	Client->PushSubjectStaticData_AnyThread(FLiveLinkSubjectKey(FGuid::NewGuid(), Performer), ULiveLinkAnimationRole::StaticClass(), Skeleton({ FName(TEXT("hips")) }));
	EXPECT_EQ(Client->GetSubjects(true, true).Num(), 1);
}

TEST_F(LiveLinkSubjectTest, NewStaticDataReplacesTheSkeletonAndDropsOldFrames)
{
	Client->PushSubjectStaticData_AnyThread(Key(Performer), ULiveLinkAnimationRole::StaticClass(), Skeleton({ FName(TEXT("hips")) }));
	Client->PushSubjectFrameData_AnyThread(Key(Performer), Pose(1, 1.f));
	Client->PushSubjectStaticData_AnyThread(Key(Performer), ULiveLinkAnimationRole::StaticClass(), Skeleton({ FName(TEXT("hips")), FName(TEXT("spine")), FName(TEXT("head")) }));
	EXPECT_TRUE(std::isnan(EvaluatedMarker(*Client, Performer))) << "the one-bone frame does not belong to the new skeleton";
	Client->PushSubjectFrameData_AnyThread(Key(Performer), Pose(1, 2.f));
	Client->PushSubjectFrameData_AnyThread(Key(Performer), Pose(3, 3.f));
	FLiveLinkSubjectFrameData Frame;
	ASSERT_TRUE(Client->EvaluateFrame_AnyThread(Performer, ULiveLinkAnimationRole::StaticClass(), Frame));
	EXPECT_EQ(Frame.StaticData.Cast<FLiveLinkSkeletonStaticData>()->GetBoneNames().Num(), 3);
	EXPECT_EQ(Frame.FrameData.Cast<FLiveLinkAnimationFrameData>()->Transforms.Num(), 3);
	EXPECT_EQ(Client->GetSubjects(true, true).Num(), 1);
}

TEST_F(LiveLinkSubjectTest, SubjectsGoWithTheirSourceOrOnRequest)
{
	const TSharedPtr<FLiveLinkTestSource> Other = MakeShared<FLiveLinkTestSource>();
	const FGuid OtherGuid = Client->AddSource(Other);
	int32 SubjectChanges = 0;
	Client->OnLiveLinkSubjectsChanged().AddLambda([&SubjectChanges]()
		{ ++SubjectChanges; });
	for (const FGuid& Guid : { SourceGuid, OtherGuid })
	{
		for (const TCHAR* Name : { TEXT("A"), TEXT("B") })
		{
			Client->PushSubjectStaticData_AnyThread(FLiveLinkSubjectKey(Guid, Name), ULiveLinkAnimationRole::StaticClass(), Skeleton({ FName(TEXT("hips")) }));
		}
	}
	Client->Tick();
	EXPECT_EQ(SubjectChanges, 1) << "changes are told on the main thread, once per tick";
	EXPECT_EQ(Client->GetSubjects(true, true).Num(), 4);

	Client->RemoveSubject_AnyThread(FLiveLinkSubjectKey(OtherGuid, TEXT("A")));
	Client->RemoveSource(SourceGuid);
	Client->Tick();
	EXPECT_EQ(SubjectChanges, 2);
	EXPECT_EQ(Client->GetSubjects(true, true), TArray<FLiveLinkSubjectKey>{ FLiveLinkSubjectKey(OtherGuid, TEXT("B")) });
	// A removed source's late pushes are not taken.
	Client->PushSubjectStaticData_AnyThread(Key(TEXT("A")), ULiveLinkAnimationRole::StaticClass(), Skeleton({ FName(TEXT("hips")) }));
	EXPECT_EQ(Client->GetSubjects(true, true).Num(), 1);

	Client->RemoveAllSources();
	EXPECT_TRUE(Client->GetSubjects(true, true).IsEmpty());
}

TEST_F(LiveLinkSubjectTest, PushesFromManyThreadsWhileEvaluatingKeepEveryFrameWhole)
{
	constexpr int32 Threads = 4;
	constexpr int32 FramesPerThread = 2000;
	constexpr int32 Bones = 53;
	for (int32 Index = 0; Index < Threads; ++Index)
	{
		TArray<FName> Names;
		for (int32 Bone = 0; Bone < Bones; ++Bone)
		{
			Names.Add(FName(*FString::Printf(TEXT("bone%d"), Bone)));
		}
		Client->PushSubjectStaticData_AnyThread(Key(FName(*FString::Printf(TEXT("S%d"), Index))), ULiveLinkAnimationRole::StaticClass(), Skeleton(Names));
	}
	std::atomic<bool> bDone{ false };
	std::atomic<int32> TornFrames{ 0 };
	std::thread Evaluator([&]()
		{
			while (!bDone)
			{
				for (int32 Index = 0; Index < Threads; ++Index)
				{
					FLiveLinkSubjectFrameData Frame;
					if (Client->EvaluateFrame_AnyThread(FName(*FString::Printf(TEXT("S%d"), Index)), ULiveLinkAnimationRole::StaticClass(), Frame))
					{
						// Every bone of one frame carries the same marker.
						const TArray<FTransform>& Transforms = Frame.FrameData.Cast<FLiveLinkAnimationFrameData>()->Transforms;
						for (const FTransform& Transform : Transforms)
						{
							TornFrames += Transform.GetTranslation().X != Transforms[0].GetTranslation().X || Transforms.Num() != Bones;
						}
					}
				}
				Client->GetSubjectSummaries();
			} });
	std::vector<std::thread> Pushers;
	for (int32 Index = 0; Index < Threads; ++Index)
	{
		Pushers.emplace_back([this, Index]()
			{
				const FLiveLinkSubjectKey SubjectKey = Key(FName(*FString::Printf(TEXT("S%d"), Index)));
				for (int32 Frame = 1; Frame <= FramesPerThread; ++Frame)
				{
					Client->PushSubjectFrameData_AnyThread(SubjectKey, Pose(Bones, float(Frame)));
				} });
	}
	for (std::thread& Pusher : Pushers)
	{
		Pusher.join();
	}
	bDone = true;
	Evaluator.join();
	EXPECT_EQ(TornFrames, 0);
	for (int32 Index = 0; Index < Threads; ++Index)
	{
		EXPECT_EQ(EvaluatedMarker(*Client, FName(*FString::Printf(TEXT("S%d"), Index))), float(FramesPerThread));
	}
}
