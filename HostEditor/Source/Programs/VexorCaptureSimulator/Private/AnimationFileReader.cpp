#include "AnimationFileReader.h"

#include "AssimpBoneHierarchy.h"
#include "CaptureBoneMatching.h"
#include "IsolatedReaderProcess.h"
#include "ModelFolderIOSystem.h"
#include "ModelSceneFrame.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_map>

namespace
{
	// A long take at a high rate could otherwise fill the machine's memory.
	constexpr uint64_t MaxBoneFrames = 8u * 1024u * 1024u;

	std::string ToStdString(const aiString& Name)
	{
		return std::string(Name.data, strnlen(Name.data, Name.length));
	}

	/** Between the processes: fixed-size fields in this machine's byte order. */
	class FMessageWriter
	{
	public:
		template<typename T>
		void Put(const T& Value)
		{
			Bytes.append(reinterpret_cast<const char*>(&Value), sizeof(Value));
		}
		void String(const std::string& Value)
		{
			Put(uint32_t(Value.size()));
			Bytes.append(Value);
		}
		const std::string& Get() const { return Bytes; }

	private:
		std::string Bytes;
	};

	class FMessageReader
	{
	public:
		explicit FMessageReader(const std::string& InBytes)
			: Bytes(InBytes)
		{
		}
		template<typename T>
		bool Get(T& Value)
		{
			if (Bytes.size() - Offset < sizeof(Value))
			{
				return false;
			}
			std::memcpy(&Value, Bytes.data() + Offset, sizeof(Value));
			Offset += sizeof(Value);
			return true;
		}
		bool String(std::string& Value)
		{
			uint32_t Length = 0;
			if (!Get(Length) || Bytes.size() - Offset < Length)
			{
				return false;
			}
			Value.assign(Bytes.data() + Offset, Length);
			Offset += Length;
			return true;
		}
		size_t Remaining() const { return Bytes.size() - Offset; }

	private:
		const std::string& Bytes;
		size_t Offset = 0;
	};

	enum class EReadStatus : uint8_t
	{
		Read,
		Failed,
	};

	void ConfigureForMotion(Assimp::Importer& Importer)
	{
		// As the skeleton import reads files, so a file gives the same bones in both.
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_REMOVE_EMPTY_BONES, false);
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_NO_SKELETON_MESHES, true);
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_OPTIMIZE_EMPTY_ANIMATION_CURVES, false);
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_TEXTURES, false);
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_MATERIALS, false);
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_COLLADA_USE_COLLADA_NAMES, true);
	}

	template<typename TKey>
	size_t KeyAfter(const TKey* Keys, unsigned int NumKeys, double Time)
	{
		return size_t(std::upper_bound(Keys, Keys + NumKeys, Time, [](double T, const TKey& Key)
						  { return T < Key.mTime; }) -
					  Keys);
	}

	aiVector3D SampleVector(const aiVectorKey* Keys, unsigned int NumKeys, double Time)
	{
		const size_t After = KeyAfter(Keys, NumKeys, Time);
		if (After == 0)
		{
			return Keys[0].mValue;
		}
		if (After >= NumKeys)
		{
			return Keys[NumKeys - 1].mValue;
		}
		const aiVectorKey& A = Keys[After - 1];
		const aiVectorKey& B = Keys[After];
		const double Span = B.mTime - A.mTime;
		const ai_real Alpha = ai_real(Span > 0.0 ? (Time - A.mTime) / Span : 0.0);
		return A.mValue + (B.mValue - A.mValue) * Alpha;
	}

	aiQuaternion SampleRotation(const aiQuatKey* Keys, unsigned int NumKeys, double Time)
	{
		const size_t After = KeyAfter(Keys, NumKeys, Time);
		if (After == 0)
		{
			return Keys[0].mValue;
		}
		if (After >= NumKeys)
		{
			return Keys[NumKeys - 1].mValue;
		}
		const aiQuatKey& A = Keys[After - 1];
		const aiQuatKey& B = Keys[After];
		const double Span = B.mTime - A.mTime;
		aiQuaternion Result;
		aiQuaternion::Interpolate(Result, A.mValue, B.mValue, ai_real(Span > 0.0 ? (Time - A.mTime) / Span : 0.0));
		return Result.Normalize();
	}

	/** The scene's nodes in depth-first file order, each with its parent's index. */
	struct FSceneNodes
	{
		std::vector<const aiNode*> Nodes;
		std::vector<int32_t> Parents;
		std::unordered_map<std::string, int32_t> FirstByName;

		explicit FSceneNodes(const aiScene& Scene)
		{
			std::vector<std::pair<const aiNode*, int32_t>> Stack{ { Scene.mRootNode, -1 } };
			while (!Stack.empty())
			{
				const auto [Node, Parent] = Stack.back();
				Stack.pop_back();
				const int32_t Index = int32_t(Nodes.size());
				Nodes.push_back(Node);
				Parents.push_back(Parent);
				FirstByName.emplace(ToStdString(Node->mName), Index);
				for (unsigned int Child = Node->mNumChildren; Child > 0; --Child)
				{
					if (Node->mChildren[Child - 1])
					{
						Stack.emplace_back(Node->mChildren[Child - 1], Index);
					}
				}
			}
		}
	};

	std::string Fail(FMessageWriter& Message, const std::string& Reason)
	{
		Message.Put(uint8_t(EReadStatus::Failed));
		Message.String(Reason.empty() ? std::string("the reader refused the file") : Reason);
		return Message.Get();
	}

	FSimTransform ToSimTransform(const aiMatrix4x4& Matrix, double CentimetersPerUnit, bool bZUp)
	{
		aiVector3D Scaling;
		aiQuaternion Rotation;
		aiVector3D Position;
		Matrix.Decompose(Scaling, Rotation, Position);
		Rotation.Normalize();
		FSimTransform Transform;
		Transform.Translation = FSimVector{ Position.x * CentimetersPerUnit, Position.y * CentimetersPerUnit, Position.z * CentimetersPerUnit };
		Transform.Rotation = FSimQuat{ Rotation.x, Rotation.y, Rotation.z, Rotation.w };
		// A bone scaled to nothing (a rig hiding a part) has no rotation to decompose.
		const bool bRotationUsable = std::abs(Scaling.x) > 1e-6f && std::abs(Scaling.y) > 1e-6f && std::abs(Scaling.z) > 1e-6f && std::isfinite(Rotation.x) && std::isfinite(Rotation.y) && std::isfinite(Rotation.z) && std::isfinite(Rotation.w);
		if (!bRotationUsable)
		{
			Transform.Rotation = FSimQuat();
		}
		Transform.Scale = FSimVector{ Scaling.x, Scaling.y, Scaling.z };
		return bZUp ? FromZUpTransform(Transform) : Transform;
	}

	/** Runs in the reader process: reads, samples and describes the motion. */
	std::string ReadAndDescribe(const std::string& Path, const FAnimationFileSettings& Settings)
	{
		FMessageWriter Message;
		// Never destroyed, as in the skeleton import: the process ends once the answer is sent.
		Assimp::Importer* Importer = new Assimp::Importer();
		ConfigureForMotion(*Importer);
		Importer->SetIOHandler(new FModelFolderIOSystem(Path));
		const aiScene* Scene = Importer->ReadFile(Path, 0);
		if (!Scene)
		{
			return Fail(Message, Importer->GetErrorString());
		}
		const FAssimpBoneHierarchy Hierarchy(*Scene);
		if (Hierarchy.GetError() == EBoneHierarchyError::NoBones)
		{
			return Fail(Message, "the file has no bones");
		}
		if (Hierarchy.GetError() == EBoneHierarchyError::SeveralRoots)
		{
			std::string Roots;
			for (const std::string& Root : Hierarchy.GetSeparateRootNames())
			{
				Roots += (Roots.empty() ? "" : ", ") + Root;
			}
			return Fail(Message, "the bones hang from several roots (" + Roots + "); a subject has one");
		}
		const std::vector<FRawBone>& Bones = Hierarchy.GetBones();
		if (Bones.size() > 1024)
		{
			return Fail(Message, "the file has " + std::to_string(Bones.size()) + " bones; the stream carries at most 1024");
		}

		const FSceneNodes Nodes(*Scene);
		std::vector<int32_t> BoneNodes;
		for (const FRawBone& Bone : Bones)
		{
			const auto Found = Nodes.FirstByName.find(Bone.Name);
			if (Found == Nodes.FirstByName.end())
			{
				return Fail(Message, "bone " + Bone.Name + " has no node in the scene");
			}
			BoneNodes.push_back(Found->second);
		}

		const aiAnimation* Animation = nullptr;
		for (unsigned int Index = 0; Index < Scene->mNumAnimations && !Animation; ++Index)
		{
			if (Scene->mAnimations[Index] && Scene->mAnimations[Index]->mNumChannels > 0)
			{
				Animation = Scene->mAnimations[Index];
			}
		}
		std::vector<const aiNodeAnim*> Channels(Nodes.Nodes.size(), nullptr);
		double TicksPerSecond = 25.0;
		double DurationSeconds = 0.0;
		if (Animation)
		{
			// Assimp leaves the rate 0 when a file does not give one; its own tools then take 25.
			TicksPerSecond = Animation->mTicksPerSecond > 0.0 ? Animation->mTicksPerSecond : 25.0;
			// BVH files give their rate as a rounded frame time (0.008333 for 120 fps), which would
			// move the samples off the keys by a fifth of a frame over 5,000 frames.
			const double WholeRate = std::round(TicksPerSecond);
			if (WholeRate > 0.0 && std::abs(TicksPerSecond - WholeRate) <= 1e-4 * TicksPerSecond)
			{
				TicksPerSecond = WholeRate;
			}
			DurationSeconds = std::isfinite(Animation->mDuration) ? std::max(0.0, Animation->mDuration / TicksPerSecond) : 0.0;
			for (unsigned int Index = 0; Index < Animation->mNumChannels; ++Index)
			{
				const aiNodeAnim* Channel = Animation->mChannels[Index];
				if (!Channel)
				{
					continue;
				}
				const auto Found = Nodes.FirstByName.find(ToStdString(Channel->mNodeName));
				if (Found != Nodes.FirstByName.end() && !Channels[size_t(Found->second)])
				{
					Channels[size_t(Found->second)] = Channel;
				}
			}
		}
		const uint64_t NumFrames = uint64_t(std::floor(DurationSeconds * Settings.Rate + 1e-3)) + 1;
		if (NumFrames * Bones.size() > MaxBoneFrames)
		{
			return Fail(Message, "the take is too long to hold: " + std::to_string(NumFrames) + " frames of " + std::to_string(Bones.size()) + " bones at " + std::to_string(Settings.Rate) + " Hz (a lower --rate holds more)");
		}

		const double CentimetersPerUnit = Settings.CentimetersPerFileUnit > 0.0 ? Settings.CentimetersPerFileUnit : FileCentimetersPerUnit(*Scene, Path);
		const bool bZUp = Settings.UpAxis == EFileUpAxis::Z || (Settings.UpAxis == EFileUpAxis::Auto && FileIsZUp(*Scene));

		Message.Put(uint8_t(EReadStatus::Read));
		Message.Put(DurationSeconds);
		Message.Put(uint32_t(Bones.size()));
		for (const FRawBone& Bone : Bones)
		{
			Message.String(Bone.Name);
			Message.Put(int32_t(Bone.ParentIndex));
		}
		Message.Put(uint64_t(NumFrames));

		std::vector<aiMatrix4x4> Globals(Nodes.Nodes.size());
		for (uint64_t Frame = 0; Frame < NumFrames; ++Frame)
		{
			const double Ticks = double(Frame) / double(Settings.Rate) * TicksPerSecond;
			for (size_t Index = 0; Index < Nodes.Nodes.size(); ++Index)
			{
				const aiNode* Node = Nodes.Nodes[Index];
				aiMatrix4x4 Local = Node->mTransformation;
				if (const aiNodeAnim* Channel = Channels[Index])
				{
					// A channel replaces the node's transform; a part it has no keys for stays at rest.
					aiVector3D Scaling;
					aiQuaternion Rotation;
					aiVector3D Position;
					Local.Decompose(Scaling, Rotation, Position);
					if (Channel->mNumPositionKeys > 0)
					{
						Position = SampleVector(Channel->mPositionKeys, Channel->mNumPositionKeys, Ticks);
					}
					if (Channel->mNumRotationKeys > 0)
					{
						Rotation = SampleRotation(Channel->mRotationKeys, Channel->mNumRotationKeys, Ticks);
					}
					if (Channel->mNumScalingKeys > 0)
					{
						Scaling = SampleVector(Channel->mScalingKeys, Channel->mNumScalingKeys, Ticks);
					}
					Local = aiMatrix4x4(Scaling, Rotation, Position);
				}
				const int32_t Parent = Nodes.Parents[Index];
				Globals[Index] = Parent < 0 ? Local : Globals[size_t(Parent)] * Local;
			}
			for (size_t Bone = 0; Bone < Bones.size(); ++Bone)
			{
				const aiMatrix4x4& Global = Globals[size_t(BoneNodes[Bone])];
				const int32_t Parent = Bones[Bone].ParentIndex;
				const aiMatrix4x4 Local = Parent < 0 ? Global : aiMatrix4x4(Globals[size_t(BoneNodes[size_t(Parent)])]).Inverse() * Global;
				const FSimTransform Transform = ToSimTransform(Local, CentimetersPerUnit, bZUp);
				for (const double Value : { Transform.Translation.X, Transform.Translation.Y, Transform.Translation.Z, Transform.Rotation.X, Transform.Rotation.Y, Transform.Rotation.Z, Transform.Rotation.W, Transform.Scale.X, Transform.Scale.Y, Transform.Scale.Z })
				{
					Message.Put(Value);
				}
			}
		}
		return Message.Get();
	}

	bool Decode(const std::string& Bytes, FAnimationFile& OutFile, std::string& OutError)
	{
		FMessageReader Reader(Bytes);
		uint8_t Status = 0;
		if (!Reader.Get(Status))
		{
			return false;
		}
		if (Status == uint8_t(EReadStatus::Failed))
		{
			return Reader.String(OutError) && Reader.Remaining() == 0;
		}
		uint32_t NumBones = 0;
		if (Status != uint8_t(EReadStatus::Read) || !Reader.Get(OutFile.DurationSeconds) || !Reader.Get(NumBones) || NumBones == 0 || NumBones > 1024)
		{
			return false;
		}
		for (uint32_t Bone = 0; Bone < NumBones; ++Bone)
		{
			std::string Name;
			int32_t Parent = 0;
			if (!Reader.String(Name) || !Reader.Get(Parent) || Parent < -1 || Parent >= int32_t(Bone) || (Parent == -1) != (Bone == 0))
			{
				return false;
			}
			OutFile.FileBoneNames.push_back(std::move(Name));
			OutFile.Clip.BoneParents.push_back(Parent);
		}
		uint64_t NumFrames = 0;
		if (!Reader.Get(NumFrames) || NumFrames == 0 || NumFrames * NumBones > MaxBoneFrames || Reader.Remaining() != NumFrames * NumBones * 10 * sizeof(double))
		{
			return false;
		}
		OutFile.Clip.Frames.resize(size_t(NumFrames), std::vector<FSimTransform>(NumBones));
		for (std::vector<FSimTransform>& Pose : OutFile.Clip.Frames)
		{
			for (FSimTransform& T : Pose)
			{
				for (double* Value : { &T.Translation.X, &T.Translation.Y, &T.Translation.Z, &T.Rotation.X, &T.Rotation.Y, &T.Rotation.Z, &T.Rotation.W, &T.Scale.X, &T.Scale.Y, &T.Scale.Z })
				{
					Reader.Get(*Value);
				}
			}
		}
		OutFile.Clip.BoneNames = MapBoneNames(OutFile.FileBoneNames);
		for (size_t Bone = 0; Bone < NumBones; ++Bone)
		{
			const char* Capture = MatchCaptureBoneName(OutFile.FileBoneNames[Bone]);
			OutFile.NumCaptureNames += Capture && OutFile.Clip.BoneNames[Bone] == Capture ? 1 : 0;
		}
		return true;
	}
}

bool ReadAnimationFile(const std::string& Path, const FAnimationFileSettings& Settings, FAnimationFile& OutFile, std::string& OutError)
{
	OutFile = FAnimationFile();
	const auto Failed = [&Path, &OutError](const std::string& Reason)
	{
		OutError = Path + ": " + Reason;
		return false;
	};
	std::error_code ErrorCode;
	if (!std::filesystem::is_regular_file(Path, ErrorCode))
	{
		return Failed("no such file");
	}
	if (Settings.Rate == 0)
	{
		return Failed("no rate to sample at");
	}

	FIsolatedReaderOutput Output;
	std::string Error;
	const FIsolatedReaderLimits Limits;
	if (!RunIsolatedReader([&Path, &Settings]()
			{ return ReadAndDescribe(Path, Settings); },
			Limits, Output, Error))
	{
		return Failed(Error);
	}

	std::string Reason;
	if (Output.End == EIsolatedReaderEnd::Ended && Decode(Output.Bytes, OutFile, Reason))
	{
		if (Reason.empty())
		{
			return true;
		}
		OutFile = FAnimationFile();
		return Failed(Reason);
	}
	OutFile = FAnimationFile();
	return Failed(DescribeReaderEnd(Output, Limits));
}
