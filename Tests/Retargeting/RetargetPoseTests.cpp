// The retarget asset builds poses as the engine's remap asset does: each subject bone's transform lands,
// as it comes, in the bone its remapped name names; every other bone keeps what it held. And the host
// evaluates a driven skeleton from its reference pose to component space.
#include "Animation/Skeleton.h"
#include "BonePose.h"
#include "CoreMinimal.h"
#include "HostPoseEvaluator.h"
#include "ReferenceSkeleton.h"
#include "Roles/LiveLinkAnimationTypes.h"
#include "Support/LogCapture.h"
#include "TableRemapAsset.h"
#include "UObject/Package.h"
#include "VexorLiveLinkRetargetAsset.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace
{
	// `Parent` indexes an earlier entry of the same list; `INDEX_NONE` marks the root.
	struct FBoneSpec
	{
		const TCHAR* Name;
		int32 Parent;
		FTransform Pose;
	};

	// Builds a translation plus a turn about Z given in degrees and a uniform scale. `Pose(0, 0,
	// 95, 90)` is 95 up with a quarter turn.
	FTransform Pose(double X, double Y, double Z, double TurnDegreesAboutZ = 0.0, double Scale = 1.0)
	{
		// `FQuat`'s axis-angle constructor takes radians, hence the conversion.
		const FQuat Rotation(FVector(0, 0, 1), TurnDegreesAboutZ * 3.14159265358979323846 / 180.0);
		return FTransform(Rotation, FVector(X, Y, Z), FVector(Scale, Scale, Scale));
	}

	USkeleton* MakeSkeleton(const TCHAR* Name, std::initializer_list<FBoneSpec> Bones)
	{
		// Object names are unique within the transient package, so each test's skeletons get their own.
		static int32 Count = 0;
		// A counter suffix keeps names distinct: the first call gives "SK_Character_1", and the
		// counter keeps growing across all tests.
		USkeleton* Skeleton = NewObject<USkeleton>(GetTransientPackage(), FName(*FString::Printf(TEXT("%s_%d"), Name, ++Count)));
		check(Skeleton);
		// Bones are added in list order, so a bone's index in the skeleton equals its position in
		// the list.
		FReferenceSkeletonModifier Modifier(Skeleton);
		for (const FBoneSpec& Bone : Bones)
		{
			Modifier.Add(FMeshBoneInfo(FName(Bone.Name), Bone.Name, Bone.Parent), Bone.Pose);
		}
		return Skeleton;
	}

	/** A character rig: its reference pose differs from anything a subject sends. */
	USkeleton* MakeCharacter()
	{
		// Hierarchy: root, pelvis, spine_01, hand_l, twist_l, with head also under spine_01. The
		// offsets and turns here differ from every transform `MakeSubject` sends.
		return MakeSkeleton(TEXT("SK_Character"), {
													  { TEXT("root"), INDEX_NONE, Pose(0, 0, 0) },
													  { TEXT("pelvis"), 0, Pose(0, 0, 95, 90) },
													  { TEXT("spine_01"), 1, Pose(0, 0, 12) },
													  { TEXT("hand_l"), 2, Pose(30, 0, 20, -45) },
													  { TEXT("twist_l"), 3, Pose(5, 0, 0) },
													  { TEXT("head"), 2, Pose(0, 0, 40) },
												  });
	}

	struct FSubject
	{
		FLiveLinkSkeletonStaticData StaticData;
		FLiveLinkAnimationFrameData FrameData;
	};

	/** A subject whose every bone sends a transform unlike any other and unlike the rig's. */
	FSubject MakeSubject(std::initializer_list<const TCHAR*> Names)
	{
		FSubject Subject;
		int32 Index = 0;
		for (const TCHAR* Name : Names)
		{
			Subject.StaticData.BoneNames.Add(FName(Name));
			// Each bone's parent is the one before it, so the subject is a single chain whose
			// first bone has parent -1.
			Subject.StaticData.BoneParents.Add(Index - 1);
			// Bone i sends (100+i, 200+2i, 300+3i), turned 10(i+1) degrees, at scale 1+0.1i. Index
			// 2 sends (102, 204, 306), 30 degrees, scale 1.2, so no two bones share a transform.
			Subject.FrameData.Transforms.Add(Pose(100 + Index, 200 + 2 * Index, 300 + 3 * Index, 10 * (Index + 1), 1.0 + 0.1 * Index));
			++Index;
		}
		return Subject;
	}

	/** A pose of every bone of the skeleton, holding its reference pose. */
	struct FPoseUnderTest
	{
		// Declared before `Pose`, so it is built first and destroyed last; the pose holds a
		// pointer to it.
		FBoneContainer Container;
		FCompactPose Pose;

		explicit FPoseUnderTest(USkeleton& Skeleton)
		{
			TArray<FBoneIndexType> Required;
			// Every bone of the skeleton is required, so the compact pose covers all of them.
			for (int32 Index = 0; Index < Skeleton.GetReferenceSkeleton().GetNum(); ++Index)
			{
				Required.Add(FBoneIndexType(Index));
			}
			Container.InitializeTo(Required, FCurveEvaluationOption(false), Skeleton);
			Pose.SetBoneContainer(&Container);
			// Undriven bones hold the reference pose, which the tests compare against.
			Pose.ResetToRefPose();
		}

		const FTransform& Bone(const TCHAR* Name) const
		{
			// The name is resolved to a skeleton pose index, then to a compact index; an unknown
			// name stops the test at the check.
			const int32 Index = Container.GetPoseBoneIndexForBoneName(FName(Name));
			check(Index != INDEX_NONE);
			return Pose[Container.MakeCompactPoseIndex(FMeshPoseBoneIndex(Index))];
		}
	};

	::testing::AssertionResult Same(const FTransform& Actual, const FTransform& Expected)
	{
		// The tolerance is almost zero because a driven bone must hold the sent transform copied
		// as it is, not something recomputed.
		if (Actual.Equals(Expected, 1e-9f))
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << TCHAR_TO_UTF8(*Actual.ToString()) << " is not " << TCHAR_TO_UTF8(*Expected.ToString());
	}

	const FTransform& ReferencePose(const USkeleton& Skeleton, const TCHAR* Name)
	{
		const FReferenceSkeleton& Reference = Skeleton.GetReferenceSkeleton();
		return Reference.GetRefBonePose()[Reference.FindBoneIndex(FName(Name))];
	}

	// All six bones of `MakeCharacter`, so every check covers driven and undriven bones alike.
	const TCHAR* const CharacterBones[] = { TEXT("root"), TEXT("pelvis"), TEXT("spine_01"), TEXT("hand_l"), TEXT("twist_l"), TEXT("head") };
}

TEST(RetargetPoseTest, EachCaptureBoneDrivesTheBoneItsMappingNamesAndNothingElseMoves)
{
	USkeleton* Character = MakeCharacter();
	// "pelvis" is subject bone 4 and shares its name with a character bone, so name-to-itself
	// matching can be told apart from mapping.
	const FSubject Subject = MakeSubject({ TEXT("Hips"), TEXT("Spine"), TEXT("LeftHand"), TEXT("Head"), TEXT("pelvis") });

	struct FCase
	{
		const char* What;
		bool bEnableBoneMapping;
		std::initializer_list<std::pair<const TCHAR*, const TCHAR*>> Mapping;
		/** Character bone and the subject bone whose transform it must hold; the others keep the reference pose. */
		std::initializer_list<std::pair<const TCHAR*, int32>> Driven;
	};
	// Traced against the subject Hips 0, Spine 1, LeftHand 2, Head 3, pelvis 4. In the
	// two-onto-one case, Head (3) comes after Hips (0) in the subject, so head holds transform 3.
	// With mapping off, Head reaches head and pelvis reaches pelvis; Hips, Spine and LeftHand name
	// no bone, and the Hips entry is ignored.
	const FCase Cases[] = {
		{ "mapping on: three entries; Head has none and the subject's own pelvis is not mapped", true,
			{ { TEXT("Hips"), TEXT("pelvis") }, { TEXT("Spine"), TEXT("spine_01") }, { TEXT("LeftHand"), TEXT("hand_l") } },
			{ { TEXT("pelvis"), 0 }, { TEXT("spine_01"), 1 }, { TEXT("hand_l"), 2 } } },
		{ "mapping on, names compared without letter case", true,
			{ { TEXT("hips"), TEXT("PELVIS") }, { TEXT("lefthand"), TEXT("Hand_L") } },
			{ { TEXT("pelvis"), 0 }, { TEXT("hand_l"), 2 } } },
		{ "mapping on, no entries: nothing moves", true, {}, {} },
		{ "mapping on, two capture bones onto one target: the later bone of the subject wins", true,
			{ { TEXT("Hips"), TEXT("head") }, { TEXT("Head"), TEXT("head") } },
			{ { TEXT("head"), 3 } } },
		{ "mapping off: names map to themselves (without letter case), whatever the entries say", false,
			{ { TEXT("Hips"), TEXT("spine_01") } },
			{ { TEXT("head"), 3 }, { TEXT("pelvis"), 4 } } },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		// A fresh asset per case keeps entries from one case out of the next.
		UVexorLiveLinkRetargetAsset* Asset = NewObject<UVexorLiveLinkRetargetAsset>(GetTransientPackage());
		Asset->bEnableBoneMapping = Case.bEnableBoneMapping;
		for (const auto& Entry : Case.Mapping)
		{
			Asset->BoneMapping.Add(FName(Entry.first), FName(Entry.second));
		}
		// A fresh pose per case starts every bone from the reference pose again.
		FPoseUnderTest Under(*Character);
		Asset->BuildPoseFromAnimationData(0.f, &Subject.StaticData, &Subject.FrameData, Under.Pose);

		for (const TCHAR* Bone : CharacterBones)
		{
			SCOPED_TRACE(TCHAR_TO_UTF8(Bone));
			const auto* DrivenBy = std::find_if(Case.Driven.begin(), Case.Driven.end(), [Bone](const std::pair<const TCHAR*, int32>& Entry)
				{ return FCString::Strcmp(Entry.first, Bone) == 0; });
			// A bone listed in `Driven` must hold that subject bone's transform; any other must
			// still hold its reference pose.
			const FTransform& Expected = DrivenBy != Case.Driven.end() ? Subject.FrameData.Transforms[DrivenBy->second] : ReferencePose(*Character, Bone);
			EXPECT_TRUE(Same(Under.Bone(Bone), Expected));
		}
	}
}

TEST(RetargetPoseTest, PosesMatchTheEngineRemapAssetWithTheSameNames)
{
	USkeleton* Character = MakeCharacter();
	const FSubject Subject = MakeSubject({ TEXT("Hips"), TEXT("Spine"), TEXT("LeftHand"), TEXT("Head"), TEXT("Twist") });
	// Spine has no entry and Twist names a bone the character lacks, so both assets must leave
	// those untouched in the same way.
	const TPair<FName, FName> Mapping[] = {
		{ TEXT("Hips"), TEXT("pelvis") },
		{ TEXT("LeftHand"), TEXT("hand_l") },
		{ TEXT("Head"), TEXT("head") },
		{ TEXT("Twist"), TEXT("no_such_bone") },
	};
	UVexorLiveLinkRetargetAsset* Vexor = NewObject<UVexorLiveLinkRetargetAsset>(GetTransientPackage());
	Vexor->bEnableBoneMapping = true;
	UTableRemapAsset* Reference = NewObject<UTableRemapAsset>(GetTransientPackage());
	for (const TPair<FName, FName>& Entry : Mapping)
	{
		Vexor->BoneMapping.Add(Entry.Key, Entry.Value);
		Reference->Names.Add(Entry.Key, Entry.Value);
	}

	// The remap asset's event goes through the wrapper to the subclass's override.
	EXPECT_EQ(Reference->GetRemappedBoneName(TEXT("Head")), FName(TEXT("head")));
	// An unmapped name gives `NAME_None` from both assets alike.
	EXPECT_EQ(Reference->GetRemappedBoneName(TEXT("Spine")), NAME_None);
	EXPECT_EQ(Vexor->GetRemappedBoneName(TEXT("Spine")), NAME_None);

	FPoseUnderTest VexorPose(*Character);
	FPoseUnderTest ReferencePoseUnderTest(*Character);
	Vexor->BuildPoseFromAnimationData(0.f, &Subject.StaticData, &Subject.FrameData, VexorPose.Pose);
	Reference->BuildPoseFromAnimationData(0.f, &Subject.StaticData, &Subject.FrameData, ReferencePoseUnderTest.Pose);
	for (const TCHAR* Bone : CharacterBones)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Bone));
		// Bone for bone, both assets must build the same pose from the same names.
		EXPECT_TRUE(Same(VexorPose.Bone(Bone), ReferencePoseUnderTest.Bone(Bone)));
	}

	// With names of its own, the engine's remap asset drives the bones named like the subject's.
	ULiveLinkRemapAsset* Plain = NewObject<ULiveLinkRemapAsset>(GetTransientPackage());
	// Bones named root and hand_l match character bones by name; pelvis is not among them.
	const FSubject Named = MakeSubject({ TEXT("root"), TEXT("hand_l") });
	FPoseUnderTest PlainPose(*Character);
	Plain->BuildPoseFromAnimationData(0.f, &Named.StaticData, &Named.FrameData, PlainPose.Pose);
	// hand_l takes the subject's second transform; pelvis, absent from the subject, keeps its
	// reference pose.
	EXPECT_TRUE(Same(PlainPose.Bone(TEXT("hand_l")), Named.FrameData.Transforms[1]));
	EXPECT_TRUE(Same(PlainPose.Bone(TEXT("pelvis")), ReferencePose(*Character, TEXT("pelvis"))));
}

TEST(RetargetPoseTest, AnEditedMappingDrivesTheNextFrame)
{
	// The engine's remap asset keeps the first name it got for each bone; a mapping edited while a
	// character is driven must move the character at once.
	USkeleton* Character = MakeCharacter();
	// LeftHand is subject bone 1, so whichever bone is driven must hold `Transforms[1]`.
	const FSubject Subject = MakeSubject({ TEXT("Hips"), TEXT("LeftHand") });
	UVexorLiveLinkRetargetAsset* Asset = NewObject<UVexorLiveLinkRetargetAsset>(GetTransientPackage());
	Asset->bEnableBoneMapping = true;
	Asset->BoneMapping.Add(TEXT("LeftHand"), TEXT("hand_l"));

	// Edits accumulate on one asset in this order; `DrivenBone` is the single bone expected to
	// move after each edit, and `nullptr` means none.
	const struct
	{
		const char* What;
		std::function<void()> Edit;
		const TCHAR* DrivenBone;
	} Steps[] = {
		{ "as mapped", [] {}, TEXT("hand_l") },
		{ "target changed", [Asset]
			{ Asset->BoneMapping[TEXT("LeftHand")] = TEXT("head"); },
			TEXT("head") },
		{ "entry removed", [Asset]
			{ Asset->BoneMapping.Remove(TEXT("LeftHand")); },
			nullptr },
		{ "entry added back", [Asset]
			{ Asset->BoneMapping.Add(TEXT("LeftHand"), TEXT("twist_l")); },
			TEXT("twist_l") },
		{ "mapping off: no bone is named LeftHand", [Asset]
			{ Asset->bEnableBoneMapping = false; },
			nullptr },
	};
	for (const auto& Step : Steps)
	{
		SCOPED_TRACE(Step.What);
		Step.Edit();
		// A new pose each step returns the previously driven bone to its reference pose.
		FPoseUnderTest Under(*Character);
		Asset->BuildPoseFromAnimationData(0.f, &Subject.StaticData, &Subject.FrameData, Under.Pose);
		for (const TCHAR* Bone : CharacterBones)
		{
			SCOPED_TRACE(TCHAR_TO_UTF8(Bone));
			// With `DrivenBone` null, every bone is expected at its reference pose.
			const bool bDriven = Step.DrivenBone && FCString::Strcmp(Bone, Step.DrivenBone) == 0;
			EXPECT_TRUE(Same(Under.Bone(Bone), bDriven ? Subject.FrameData.Transforms[1] : ReferencePose(*Character, Bone)));
		}
	}
}

TEST(RetargetPoseTest, TargetsMissingFromTheSkeletonAreReportedOncePerSkeleton)
{
	USkeleton* Character = MakeCharacter();
	// Has only a root, so every target of the mapping is missing from it.
	USkeleton* Other = MakeSkeleton(TEXT("SK_Other"), { { TEXT("root"), INDEX_NONE, Pose(0, 0, 0) } });
	const FSubject Subject = MakeSubject({ TEXT("Hips"), TEXT("LeftHand"), TEXT("Head") });
	UVexorLiveLinkRetargetAsset* Asset = NewObject<UVexorLiveLinkRetargetAsset>(GetTransientPackage(), TEXT("RA_Missing"));
	Asset->bEnableBoneMapping = true;
	Asset->BoneMapping.Add(TEXT("Hips"), TEXT("pelvis"));
	// The character's bone is hand_l, so hand_left is a missing target while pelvis exists.
	Asset->BoneMapping.Add(TEXT("LeftHand"), TEXT("hand_left"));

	FLogCapture Log;
	// Three frames on the same skeleton must still give a single report.
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		FPoseUnderTest Under(*Character);
		Asset->BuildPoseFromAnimationData(0.f, &Subject.StaticData, &Subject.FrameData, Under.Pose);
	}
	EXPECT_EQ(Log.Count(TEXT("hand_left (mapped from LeftHand)")), 1) << Log.Describe();
	// The skeleton's name appears once, in that one report.
	EXPECT_EQ(Log.Count(TEXT("SK_Character")), 1) << Log.Describe();
	// Head has no entry: it drives nothing and is no missing target.
	EXPECT_EQ(Log.Count(TEXT("Head")), 0) << Log.Describe();

	// A target newly missing is reported, the one reported before is not again.
	Asset->BoneMapping.Add(TEXT("Head"), TEXT("skull"));
	{
		FPoseUnderTest Under(*Character);
		Asset->BuildPoseFromAnimationData(0.f, &Subject.StaticData, &Subject.FrameData, Under.Pose);
	}
	EXPECT_EQ(Log.Count(TEXT("skull (mapped from Head)")), 1) << Log.Describe();
	// Adding skull leaves the earlier report of hand_left as the only one.
	EXPECT_EQ(Log.Count(TEXT("hand_left")), 1) << Log.Describe();

	// Another skeleton is another report, naming it and all that it lacks.
	{
		FPoseUnderTest Under(*Other);
		Asset->BuildPoseFromAnimationData(0.f, &Subject.StaticData, &Subject.FrameData, Under.Pose);
	}
	// pelvis, hand_left and skull are all missing here, so the count is 3. The name's counter
	// suffix follows "SK_Other", so the expected text stops there.
	EXPECT_EQ(Log.Count(TEXT("3 target bone(s) of the bone mapping are not bones of /Engine/Transient.SK_Other")), 1) << Log.Describe();

	// With the mapping off, subject bones that name no bone are reported too (Head names the rig's head).
	Asset->bEnableBoneMapping = false;
	// Earlier reports are dropped so that only the mapping-off report is counted.
	Log.Clear();
	{
		FPoseUnderTest Under(*Character);
		Asset->BuildPoseFromAnimationData(0.f, &Subject.StaticData, &Subject.FrameData, Under.Pose);
	}
	EXPECT_EQ(Log.Count(TEXT("bone mapping is off")), 1) << Log.Describe();
	// With mapping off, Head matches head regardless of letter case, leaving Hips and LeftHand in
	// the report.
	EXPECT_EQ(Log.Count(TEXT("no bone named Hips, LeftHand;")), 1) << Log.Describe();
}

TEST(RetargetPoseTest, AFrameWithFewerTransformsThanBonesDrivesOnlyTheBonesItCarries)
{
	USkeleton* Character = MakeCharacter();
	FSubject Subject = MakeSubject({ TEXT("pelvis"), TEXT("spine_01"), TEXT("hand_l") });
	// The subject lists three bones but the frame now carries a single transform.
	Subject.FrameData.Transforms.SetNum(1);
	UVexorLiveLinkRetargetAsset* Asset = NewObject<UVexorLiveLinkRetargetAsset>(GetTransientPackage());
	UTableRemapAsset* Reference = NewObject<UTableRemapAsset>(GetTransientPackage());
	Reference->Names.Add(TEXT("pelvis"), TEXT("pelvis"));
	Reference->Names.Add(TEXT("hand_l"), TEXT("hand_l"));
	// Both run through the base class, and each must drive pelvis from transform 0 and leave
	// hand_l, which has no transform, at its reference pose.
	for (ULiveLinkRemapAsset* Remap : { static_cast<ULiveLinkRemapAsset*>(Asset), static_cast<ULiveLinkRemapAsset*>(Reference) })
	{
		FPoseUnderTest Under(*Character);
		Remap->BuildPoseFromAnimationData(0.f, &Subject.StaticData, &Subject.FrameData, Under.Pose);
		EXPECT_TRUE(Same(Under.Bone(TEXT("pelvis")), Subject.FrameData.Transforms[0]));
		EXPECT_TRUE(Same(Under.Bone(TEXT("hand_l")), ReferencePose(*Character, TEXT("hand_l"))));
	}
}

TEST(HostPoseEvaluationTest, ADrivenSkeletonIsComposedParentFirstIntoComponentSpace)
{
	// pelvis lifted 100 and turned a quarter about Z; spine 10 above it; the hand 10 along the spine's
	// X, which the pelvis's turn points along the component's Y.
	USkeleton* Rig = MakeSkeleton(TEXT("SK_Chain"), {
														{ TEXT("root"), INDEX_NONE, Pose(0, 0, 0) },
														{ TEXT("pelvis"), 0, Pose(7, 7, 7) },
														{ TEXT("spine"), 1, Pose(0, 0, 10) },
														{ TEXT("hand"), 2, Pose(10, 0, 0) },
														{ TEXT("leaf"), 3, Pose(0, 0, 0, 0, 2.0) },
													});
	FSubject Subject;
	Subject.StaticData.BoneNames = { TEXT("Hips") };
	Subject.StaticData.BoneParents = { INDEX_NONE };
	// The subject sends the pelvis up 100 and turned 90 degrees, replacing its reference offset of
	// (7, 7, 7).
	Subject.FrameData.Transforms = { Pose(0, 0, 100, 90) };
	UVexorLiveLinkRetargetAsset* Asset = NewObject<UVexorLiveLinkRetargetAsset>(GetTransientPackage());
	Asset->bEnableBoneMapping = true;
	Asset->BoneMapping.Add(TEXT("Hips"), TEXT("pelvis"));

	FHostPoseEvaluator Evaluator;
	FHostPose Result;
	FString Error;
	ASSERT_TRUE(Evaluator.RetargetFrame(Subject.StaticData, Subject.FrameData, *Asset, *Rig, Result, Error)) << TCHAR_TO_UTF8(*Error);
	ASSERT_EQ(Result.Bones.Num(), 5);
	const struct
	{
		const TCHAR* Name;
		int32 Parent;
		FVector Position;
		// Expected positions are traced below. spine is 10 above the pelvis: (0, 0, 110). The
		// hand's local (10, 0, 0) is turned by the pelvis's quarter turn to (0, 10, 0), giving (0,
		// 10, 110). leaf sits on the hand.
		const TCHAR* DrivenBy;
	} Expected[] = {
		{ TEXT("root"), INDEX_NONE, FVector(0, 0, 0), nullptr },
		{ TEXT("pelvis"), 0, FVector(0, 0, 100), TEXT("Hips") },
		{ TEXT("spine"), 1, FVector(0, 0, 110), nullptr },
		{ TEXT("hand"), 2, FVector(0, 10, 110), nullptr },
		{ TEXT("leaf"), 3, FVector(0, 10, 110), nullptr },
	};
	for (int32 Index = 0; Index < 5; ++Index)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Expected[Index].Name));
		const FHostPoseBone& Bone = Result.Bones[Index];
		EXPECT_EQ(Bone.Name, FName(Expected[Index].Name));
		EXPECT_EQ(Bone.ParentIndex, Expected[Index].Parent);
		EXPECT_TRUE(Bone.ComponentTransform.GetTranslation().Equals(Expected[Index].Position, 1e-4)) << TCHAR_TO_UTF8(*Bone.ComponentTransform.ToString());
		EXPECT_EQ(Bone.DrivenBy, Expected[Index].DrivenBy ? FName(Expected[Index].DrivenBy) : NAME_None);
	}
	// Local transforms are the pose as built: the driven one from the subject, the rest the reference.
	EXPECT_TRUE(Same(Result.Bones[1].LocalTransform, Subject.FrameData.Transforms[0]));
	EXPECT_TRUE(Same(Result.Bones[3].LocalTransform, ReferencePose(*Rig, TEXT("hand"))));
	// The leaf's scale of 2 reaches component space, since its parents all have scale 1.
	EXPECT_TRUE(Result.Bones[4].ComponentTransform.GetScale3D().Equals(FVector(2, 2, 2), 1e-6));

	// The subject's own skeleton, whatever order its static data lists parents in.
	FSubject Unordered;
	Unordered.StaticData.BoneNames = { TEXT("Hand"), TEXT("Hips"), TEXT("Spine") };
	// Parents come after their children here: Hand's parent is Spine (2), Spine's is Hips (1), and
	// Hips is the root.
	Unordered.StaticData.BoneParents = { 2, INDEX_NONE, 1 };
	Unordered.FrameData.Transforms = { Pose(10, 0, 0), Pose(0, 0, 100, 90), Pose(0, 0, 10) };
	FHostPose SubjectPose;
	ASSERT_TRUE(FHostPoseEvaluator::MakeSubjectPose(Unordered.StaticData, Unordered.FrameData, SubjectPose, Error)) << TCHAR_TO_UTF8(*Error);
	// Hand composes Hips, then Spine, then itself to (0, 10, 110), the same as the hand of the
	// driven chain above.
	EXPECT_TRUE(SubjectPose.Bones[0].ComponentTransform.GetTranslation().Equals(FVector(0, 10, 110), 1e-4));
	// Parent indices keep the static data's numbering; bones are not reordered.
	EXPECT_EQ(SubjectPose.Bones[0].ParentIndex, 2);

	// A parent chain that loops is refused, not followed.
	Unordered.StaticData.BoneParents = { 2, 0, 1 };
	EXPECT_FALSE(FHostPoseEvaluator::MakeSubjectPose(Unordered.StaticData, Unordered.FrameData, SubjectPose, Error));
	EXPECT_TRUE(Error.Contains(TEXT("its own ancestor"))) << TCHAR_TO_UTF8(*Error);
}

TEST(HostPoseEvaluationTest, EachRetargetAssetIsInitializedOncePerEvaluator)
{
	USkeleton* Character = MakeCharacter();
	const FSubject Subject = MakeSubject({ TEXT("Hips") });
	UTableRemapAsset* Asset = NewObject<UTableRemapAsset>(GetTransientPackage());
	FHostPoseEvaluator First;
	FHostPoseEvaluator Second;
	FHostPose Result;
	FString Error;
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		ASSERT_TRUE(First.RetargetFrame(Subject.StaticData, Subject.FrameData, *Asset, *Character, Result, Error));
	}
	// Three frames through one evaluator initialize the asset once.
	EXPECT_EQ(Asset->NumInitializeCalls, 1);
	ASSERT_TRUE(Second.RetargetFrame(Subject.StaticData, Subject.FrameData, *Asset, *Character, Result, Error));
	// A second evaluator initializes the same asset again.
	EXPECT_EQ(Asset->NumInitializeCalls, 2);

	USkeleton* Empty = MakeSkeleton(TEXT("SK_Empty"), {});
	EXPECT_FALSE(First.RetargetFrame(Subject.StaticData, Subject.FrameData, *Asset, *Empty, Result, Error));
	// A skeleton without bones is refused with an error rather than evaluated.
	EXPECT_TRUE(Error.Contains(TEXT("has no bones"))) << TCHAR_TO_UTF8(*Error);
}
