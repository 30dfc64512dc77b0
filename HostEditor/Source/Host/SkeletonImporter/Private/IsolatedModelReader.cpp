#include "IsolatedModelReader.h"

#include "IsolatedReaderProcess.h"
#include "ModelFolderIOSystem.h"
#include "ModelSceneFrame.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/scene.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
	void ConfigureForBones(Assimp::Importer& Importer)
	{
		// Pivots folded into the bones' own transforms, so FBX adds no helper nodes between bones.
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
		// Rigs often hold joints that no vertex follows; they are bones all the same.
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_REMOVE_EMPTY_BONES, false);
		// A skeleton-only file would otherwise get a made-up mesh whose bones include every end site.
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_NO_SKELETON_MESHES, true);
		// A joint at rest through a whole take is still moved by the take.
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_OPTIMIZE_EMPTY_ANIMATION_CURVES, false);
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_TEXTURES, false);
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_MATERIALS, false);
		// Joint names as the artist wrote them ("Hips") rather than the document's ids ("Armature_Hips").
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_COLLADA_USE_COLLADA_NAMES, true);
	}

	/** The message between the processes: fixed-size fields in this machine's byte order. */
	class FMessageWriter
	{
	public:
		void Byte(uint8 Value) { Bytes.push_back(char(Value)); }
		void Int(int32 Value) { Bytes.append(reinterpret_cast<const char*>(&Value), sizeof(Value)); }
		void Double(double Value) { Bytes.append(reinterpret_cast<const char*>(&Value), sizeof(Value)); }
		void String(const std::string& Value)
		{
			Int(int32(Value.size()));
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
		bool Byte(uint8& Value)
		{
			if (Bytes.size() - Offset < 1)
			{
				return false;
			}
			Value = uint8(Bytes[Offset++]);
			return true;
		}
		bool Int(int32& Value)
		{
			if (Bytes.size() - Offset < sizeof(Value))
			{
				return false;
			}
			std::memcpy(&Value, Bytes.data() + Offset, sizeof(Value));
			Offset += sizeof(Value);
			return true;
		}
		bool Double(double& Value)
		{
			if (Bytes.size() - Offset < sizeof(Value))
			{
				return false;
			}
			std::memcpy(&Value, Bytes.data() + Offset, sizeof(Value));
			Offset += sizeof(Value);
			return std::isfinite(Value);
		}
		bool String(std::string& Value)
		{
			int32 Length = 0;
			if (!Int(Length) || Length < 0 || Bytes.size() - Offset < size_t(Length))
			{
				return false;
			}
			Value.assign(Bytes.data() + Offset, size_t(Length));
			Offset += size_t(Length);
			return true;
		}
		bool AtEnd() const { return Offset == Bytes.size(); }

	private:
		const std::string& Bytes;
		size_t Offset = 0;
	};

	/**
	 * A bone's rest transform in the engine's frame (left-handed, Z up, centimetres): both a Y-up and a
	 * Z-up right-handed frame reach it by a reflection, so a rotation's axis turns like a position and
	 * its sense flips. Translation, rotation (X, Y, Z, W), scale.
	 */
	std::array<double, 10> ToEngineFrame(const FRawBone& Bone, double CentimetersPerUnit, bool bZUp)
	{
		const double* T = Bone.RestTranslation;
		const double* Q = Bone.RestRotation;
		const double* S = Bone.RestScale;
		if (bZUp)
		{
			return { T[0] * CentimetersPerUnit, -T[1] * CentimetersPerUnit, T[2] * CentimetersPerUnit, -Q[0], Q[1], -Q[2], Q[3], S[0], S[1], S[2] };
		}
		return { T[0] * CentimetersPerUnit, T[2] * CentimetersPerUnit, T[1] * CentimetersPerUnit, -Q[0], -Q[2], -Q[1], Q[3], S[0], S[2], S[1] };
	}

	std::string ReadAndDescribe(const std::string& Utf8Filename)
	{
		FMessageWriter Message;
		// Never destroyed: the process ends once the answer is sent, and Assimp 5.2 frees some scenes
		// twice (FBX nodes that share a name) when its importer is destroyed.
		Assimp::Importer* Importer = new Assimp::Importer();
		ConfigureForBones(*Importer);
		Importer->SetIOHandler(new FModelFolderIOSystem(Utf8Filename));
		const aiScene* Scene = Importer->ReadFile(Utf8Filename, 0);
		if (!Scene)
		{
			Message.Byte(uint8(EModelReadStatus::ReadFailed));
			Message.String(Importer->GetErrorString());
			return Message.Get();
		}
		const FAssimpBoneHierarchy Hierarchy(*Scene);
		const double CentimetersPerUnit = FileCentimetersPerUnit(*Scene, Utf8Filename);
		const bool bZUp = FileIsZUp(*Scene);
		Message.Byte(uint8(EModelReadStatus::Read));
		Message.Byte(uint8(Hierarchy.GetError()));
		Message.Int(int32(Hierarchy.GetBones().size()));
		for (const FRawBone& Bone : Hierarchy.GetBones())
		{
			Message.String(Bone.Name);
			Message.Int(Bone.ParentIndex);
			for (const double Value : ToEngineFrame(Bone, CentimetersPerUnit, bZUp))
			{
				Message.Double(Value);
			}
		}
		Message.Int(int32(Hierarchy.GetSeparateRootNames().size()));
		for (const std::string& Name : Hierarchy.GetSeparateRootNames())
		{
			Message.String(Name);
		}
		return Message.Get();
	}

	bool Decode(const std::string& Bytes, FModelReadResult& Result)
	{
		FMessageReader Reader(Bytes);
		uint8 Status = 0;
		if (!Reader.Byte(Status))
		{
			return false;
		}
		if (Status == uint8(EModelReadStatus::ReadFailed))
		{
			Result.Status = EModelReadStatus::ReadFailed;
			return Reader.String(Result.Message) && Reader.AtEnd();
		}
		uint8 HierarchyError = 0;
		int32 NumBones = 0;
		if (Status != uint8(EModelReadStatus::Read) || !Reader.Byte(HierarchyError) || HierarchyError > uint8(EBoneHierarchyError::SeveralRoots) || !Reader.Int(NumBones) || NumBones < 0)
		{
			return false;
		}
		Result.Status = EModelReadStatus::Read;
		Result.HierarchyError = EBoneHierarchyError(HierarchyError);
		for (int32 Index = 0; Index < NumBones; ++Index)
		{
			FRawBone Bone;
			// Parents come before their children, as the skeleton needs them.
			if (!Reader.String(Bone.Name) || !Reader.Int(Bone.ParentIndex) || Bone.ParentIndex < -1 || Bone.ParentIndex >= Index)
			{
				return false;
			}
			for (double* Value : { &Bone.RestTranslation[0], &Bone.RestTranslation[1], &Bone.RestTranslation[2], &Bone.RestRotation[0], &Bone.RestRotation[1], &Bone.RestRotation[2], &Bone.RestRotation[3], &Bone.RestScale[0], &Bone.RestScale[1], &Bone.RestScale[2] })
			{
				if (!Reader.Double(*Value))
				{
					return false;
				}
			}
			Result.Bones.push_back(std::move(Bone));
		}
		int32 NumRoots = 0;
		if (!Reader.Int(NumRoots) || NumRoots < 0)
		{
			return false;
		}
		for (int32 Index = 0; Index < NumRoots; ++Index)
		{
			std::string Name;
			if (!Reader.String(Name))
			{
				return false;
			}
			Result.SeparateRootNames.push_back(std::move(Name));
		}
		return Reader.AtEnd();
	}

	FModelReadResult ReaderFailure(const std::string& Message)
	{
		FModelReadResult Result;
		Result.Status = EModelReadStatus::ReaderFailed;
		Result.Message = Message;
		return Result;
	}
}

FModelReadResult FIsolatedModelReader::ReadBoneHierarchy(const std::string& Utf8Filename, const FIsolatedReaderLimits& Limits)
{
	FIsolatedReaderOutput Output;
	std::string Error;
	if (!RunIsolatedReader([&Utf8Filename]()
			{ return ReadAndDescribe(Utf8Filename); },
			Limits, Output, Error))
	{
		return ReaderFailure(Error);
	}
	// A whole answer counts however the reader ended, unless it was stopped before its end.
	FModelReadResult Result;
	if (Output.End == EIsolatedReaderEnd::Ended && Decode(Output.Bytes, Result))
	{
		return Result;
	}
	Result = ReaderFailure(DescribeReaderEnd(Output, Limits));
	if (Output.End != EIsolatedReaderEnd::Ended)
	{
		Result.Status = EModelReadStatus::ReaderStopped;
		Result.ReaderEnd = Output.End;
	}
	return Result;
}
