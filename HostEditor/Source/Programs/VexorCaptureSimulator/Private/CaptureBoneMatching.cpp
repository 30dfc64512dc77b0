#include "CaptureBoneMatching.h"

#include "Utf8Text.h"

#include <cctype>
#include <unordered_map>
#include <unordered_set>

const std::array<const char*, 53> CaptureBoneNames = {
	"Hips", "Spine", "Spine1", "Spine2", "Spine3", "Neck", "Head",
	"LeftShoulder", "LeftArm", "LeftForeArm", "LeftHand",
	"RightShoulder", "RightArm", "RightForeArm", "RightHand",
	"LeftUpLeg", "LeftLeg", "LeftFoot", "LeftToeBase",
	"RightUpLeg", "RightLeg", "RightFoot", "RightToeBase",
	"LeftHandThumb1", "LeftHandThumb2", "LeftHandThumb3",
	"LeftHandIndex1", "LeftHandIndex2", "LeftHandIndex3",
	"LeftHandMiddle1", "LeftHandMiddle2", "LeftHandMiddle3",
	"LeftHandRing1", "LeftHandRing2", "LeftHandRing3",
	"LeftHandPinky1", "LeftHandPinky2", "LeftHandPinky3",
	"RightHandThumb1", "RightHandThumb2", "RightHandThumb3",
	"RightHandIndex1", "RightHandIndex2", "RightHandIndex3",
	"RightHandMiddle1", "RightHandMiddle2", "RightHandMiddle3",
	"RightHandRing1", "RightHandRing2", "RightHandRing3",
	"RightHandPinky1", "RightHandPinky2", "RightHandPinky3"
};

namespace
{
	std::string Lower(const std::string& Name)
	{
		std::string Result = Name;
		for (char& Char : Result)
		{
			Char = char(std::tolower(static_cast<unsigned char>(Char)));
		}
		return Result;
	}

	bool StartsWith(const std::string& Text, const std::string& Prefix)
	{
		return Text.compare(0, Prefix.size(), Prefix) == 0;
	}

	/** The name reduced to what the table compares: see MatchCaptureBoneName. */
	std::string Normalized(const std::string& Name)
	{
		std::string Result = Lower(Name.substr(Name.find_last_of(':') == std::string::npos ? 0 : Name.find_last_of(':') + 1));
		for (const char* Prefix : { "mixamorig", "bip001", "bip01" })
		{
			if (StartsWith(Result, Prefix) && Result.size() > std::string(Prefix).size())
			{
				size_t End = std::string(Prefix).size();
				while (End < Result.size() && std::isdigit(static_cast<unsigned char>(Result[End])))
				{
					++End;
				}
				Result.erase(0, End);
				break;
			}
		}
		std::string Compact;
		for (const char Char : Result)
		{
			if (Char != ' ' && Char != '_' && Char != '-' && Char != '.')
			{
				Compact.push_back(Char);
			}
		}
		return Compact;
	}

	using FAliasTable = std::unordered_map<std::string, int>;

	void Add(FAliasTable& Table, const std::string& Alias, int CaptureIndex)
	{
		Table.emplace(Alias, CaptureIndex);
	}

	FAliasTable MakeAliasTable()
	{
		FAliasTable Table;
		for (int Index = 0; Index < int(CaptureBoneNames.size()); ++Index)
		{
			Add(Table, Lower(CaptureBoneNames[size_t(Index)]), Index);
		}
		for (const char* Alias : { "pelvis", "hip", "hips" })
		{
			Add(Table, Alias, 0);
		}
		// The mannequin's spine_01..04 and VRM's chest and upper chest.
		Add(Table, "spine01", 1);
		Add(Table, "spine02", 2);
		Add(Table, "chest", 2);
		Add(Table, "spine03", 3);
		Add(Table, "upperchest", 3);
		Add(Table, "spine04", 4);
		Add(Table, "neck01", 5);

		struct FSide
		{
			const char* Word;
			const char* Letter;
			int Offset;
		};
		// Limbs from LeftShoulder (7) and LeftUpLeg (15); fingers from LeftHandThumb1 (23).
		const FSide Sides[] = { { "left", "l", 0 }, { "right", "r", 1 } };
		for (const FSide& Side : Sides)
		{
			const std::string W = Side.Word;
			const std::string L = Side.Letter;
			const int Arm = 7 + 4 * Side.Offset;
			const int Leg = 15 + 4 * Side.Offset;
			const int Fingers = 23 + 15 * Side.Offset;
			for (const std::string& Alias : { "clavicle" + L, L + "clavicle", W + "clavicle", L + "shoulder", "shoulder" + L, W + "collar", L + "collar" })
			{
				Add(Table, Alias, Arm);
			}
			for (const std::string& Alias : { "upperarm" + L, W + "upperarm", L + "upperarm", L + "uparm", L + "arm", "arm" + L })
			{
				Add(Table, Alias, Arm + 1);
			}
			for (const std::string& Alias : { "lowerarm" + L, W + "lowerarm", L + "lowerarm", L + "forearm", "forearm" + L, W + "elbow", L + "elbow" })
			{
				Add(Table, Alias, Arm + 2);
			}
			for (const std::string& Alias : { "hand" + L, L + "hand", W + "wrist", L + "wrist" })
			{
				Add(Table, Alias, Arm + 3);
			}
			for (const std::string& Alias : { "thigh" + L, W + "thigh", L + "thigh", W + "upperleg", L + "upperleg", L + "upleg", "upperleg" + L, W + "hip", L + "hip" })
			{
				Add(Table, Alias, Leg);
			}
			for (const std::string& Alias : { "calf" + L, L + "calf", W + "lowerleg", L + "lowerleg", "lowerleg" + L, W + "knee", L + "knee", W + "shin", L + "shin", L + "leg" })
			{
				Add(Table, Alias, Leg + 1);
			}
			for (const std::string& Alias : { "foot" + L, L + "foot", W + "ankle", L + "ankle" })
			{
				Add(Table, Alias, Leg + 2);
			}
			for (const std::string& Alias : { "ball" + L, L + "ball", W + "toe", W + "toes", L + "toe", L + "toes", "toe" + L, "toes" + L })
			{
				Add(Table, Alias, Leg + 3);
			}

			const char* const FingerNames[] = { "thumb", "index", "middle", "ring", "pinky" };
			const char* const JointNamesVrm[] = { "proximal", "intermediate", "distal" };
			for (int Finger = 0; Finger < 5; ++Finger)
			{
				const std::string F = FingerNames[Finger];
				for (int Joint = 0; Joint < 3; ++Joint)
				{
					const int Capture = Fingers + 3 * Finger + Joint;
					const std::string N = std::to_string(Joint + 1);
					for (const std::string& Alias : { F + "0" + N + L, F + N + L, W + F + N, L + F + N, W + "hand" + F + N, W + F + JointNamesVrm[Joint] })
					{
						Add(Table, Alias, Capture);
					}
					if (Finger == 4)
					{
						for (const std::string& Alias : { W + "little" + JointNamesVrm[Joint], "little0" + N + L, W + "handlittle" + N })
						{
							Add(Table, Alias, Capture);
						}
					}
				}
			}
		}
		return Table;
	}
}

const char* MatchCaptureBoneName(const std::string& FileBoneName)
{
	static const FAliasTable Table = MakeAliasTable();
	const auto Found = Table.find(Normalized(FileBoneName));
	return Found == Table.end() ? nullptr : CaptureBoneNames[size_t(Found->second)];
}

std::vector<std::string> MapBoneNames(const std::vector<std::string>& FileBoneNames)
{
	constexpr size_t MaxNameBytes = 255;
	std::vector<std::string> Names;
	std::unordered_set<std::string> UsedLower;
	std::vector<std::string> Wanted(FileBoneNames.size());
	std::vector<bool> bCapture(FileBoneNames.size(), false);
	// Capture names first, so that a bone keeping its own name never takes one a later bone maps to.
	for (size_t Index = 0; Index < FileBoneNames.size(); ++Index)
	{
		const char* Capture = MatchCaptureBoneName(FileBoneNames[Index]);
		if (Capture && UsedLower.insert(Lower(Capture)).second)
		{
			Wanted[Index] = Capture;
			bCapture[Index] = true;
		}
	}
	for (size_t Index = 0; Index < FileBoneNames.size(); ++Index)
	{
		if (bCapture[Index])
		{
			Names.push_back(Wanted[Index]);
			continue;
		}
		std::string Name = CutUtf8(ToStreamableUtf8(FileBoneNames[Index]), MaxNameBytes);
		if (Name.empty())
		{
			Name = "Bone" + std::to_string(Index);
		}
		std::string Unique = Name;
		for (int Suffix = 2; UsedLower.count(Lower(Unique)) > 0; ++Suffix)
		{
			const std::string Tail = "_" + std::to_string(Suffix);
			Unique = CutUtf8(Name, MaxNameBytes - Tail.size()) + Tail;
		}
		UsedLower.insert(Lower(Unique));
		Names.push_back(Unique);
	}
	return Names;
}
