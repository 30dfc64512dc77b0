#include "AssimpBoneHierarchy.h"

#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace
{
	const char* const FbxHelperMarker = "_$AssimpFbx$_";

	std::string ToStdString(const aiString& Name)
	{
		// Names stop at their first NUL, as every importer that writes them reads them.
		return std::string(Name.data, strnlen(Name.data, Name.length));
	}

	bool IsFbxHelper(const std::string& Name)
	{
		return Name.find(FbxHelperMarker) != std::string::npos;
	}

	void SetRest(const aiMatrix4x4& Matrix, FRawBone& OutBone)
	{
		aiVector3D Scaling;
		aiQuaternion Rotation;
		aiVector3D Position;
		Matrix.Decompose(Scaling, Rotation, Position);
		Rotation.Normalize();
		// A bone scaled to nothing (a rig hiding a part) has no rotation to decompose.
		const bool bRotationUsable = std::abs(Scaling.x) > 1e-6f && std::abs(Scaling.y) > 1e-6f && std::abs(Scaling.z) > 1e-6f && std::isfinite(Rotation.x) && std::isfinite(Rotation.y) && std::isfinite(Rotation.z) && std::isfinite(Rotation.w);
		const double Values[10] = { Position.x, Position.y, Position.z, Rotation.x, Rotation.y, Rotation.z, Rotation.w, Scaling.x, Scaling.y, Scaling.z };
		for (const double Value : Values)
		{
			// A matrix the file makes unusable leaves the bone at the identity rather than in no place.
			if (!std::isfinite(Value))
			{
				return;
			}
		}
		std::copy(Values, Values + 3, OutBone.RestTranslation);
		if (bRotationUsable)
		{
			std::copy(Values + 3, Values + 7, OutBone.RestRotation);
		}
		std::copy(Values + 7, Values + 10, OutBone.RestScale);
	}

	/** The scene's nodes in depth-first file order, FBX helpers left out. */
	struct FFlatNodes
	{
		std::vector<std::string> Names;
		std::vector<int32> Parents;
		std::vector<bool> bHoldsContent;
		/** Each node's transform in the scene, through every node above it, helpers included. */
		std::vector<aiMatrix4x4> Globals;
		// Assimp matches bone and channel names to node names exactly, letter case included, and
		// takes the first node of a name.
		std::unordered_map<std::string, int32> IndexByName;

		explicit FFlatNodes(const aiScene& Scene)
		{
			std::unordered_set<std::string> ContentNames;
			for (unsigned int Index = 0; Index < Scene.mNumCameras; ++Index)
			{
				ContentNames.insert(ToStdString(Scene.mCameras[Index]->mName));
			}
			for (unsigned int Index = 0; Index < Scene.mNumLights; ++Index)
			{
				ContentNames.insert(ToStdString(Scene.mLights[Index]->mName));
			}

			// An explicit stack: a file's nesting depth must not decide the depth of our call stack.
			struct FPending
			{
				const aiNode* Node;
				int32 ParentIndex;
				aiMatrix4x4 ParentGlobal;
			};
			std::vector<FPending> Stack;
			Stack.push_back(FPending{ Scene.mRootNode, -1, aiMatrix4x4() });
			while (!Stack.empty())
			{
				const FPending Pending = Stack.back();
				Stack.pop_back();
				const aiNode* Node = Pending.Node;
				int32 ParentIndex = Pending.ParentIndex;
				const aiMatrix4x4 Global = Pending.ParentGlobal * Node->mTransformation;

				std::string Name = ToStdString(Node->mName);
				if (ParentIndex == -1 || !IsFbxHelper(Name))
				{
					const int32 Index = int32(Names.size());
					IndexByName.emplace(Name, Index);
					bHoldsContent.push_back(Node->mNumMeshes > 0 || ContentNames.count(Name) > 0);
					Names.push_back(std::move(Name));
					Parents.push_back(ParentIndex);
					Globals.push_back(Global);
					ParentIndex = Index;
				}
				for (unsigned int Child = Node->mNumChildren; Child > 0; --Child)
				{
					if (const aiNode* ChildNode = Node->mChildren[Child - 1])
					{
						Stack.push_back(FPending{ ChildNode, ParentIndex, Global });
					}
				}
			}
		}

		int32 Num() const { return int32(Names.size()); }

		int32 Find(const aiString& Name) const
		{
			std::string Key = ToStdString(Name);
			const size_t Marker = Key.find(FbxHelperMarker);
			if (Marker != std::string::npos)
			{
				Key.resize(Marker);
			}
			const auto Found = IndexByName.find(Key);
			return Found == IndexByName.end() ? -1 : Found->second;
		}
	};
}

FAssimpBoneHierarchy::FAssimpBoneHierarchy(const aiScene& Scene)
{
	if (!Scene.mRootNode)
	{
		Error = EBoneHierarchyError::NoBones;
		return;
	}
	const FFlatNodes Nodes(Scene);
	const int32 NumNodes = Nodes.Num();

	std::vector<bool> bSeed(NumNodes, false);
	int32 NumSeeds = 0;
	const auto AddSeed = [&bSeed, &NumSeeds](int32 Index)
	{
		if (Index != -1 && !bSeed[Index])
		{
			bSeed[Index] = true;
			++NumSeeds;
		}
	};
	for (unsigned int MeshIndex = 0; MeshIndex < Scene.mNumMeshes; ++MeshIndex)
	{
		const aiMesh* Mesh = Scene.mMeshes[MeshIndex];
		for (unsigned int BoneIndex = 0; Mesh && BoneIndex < Mesh->mNumBones; ++BoneIndex)
		{
			if (const aiBone* Bone = Mesh->mBones[BoneIndex])
			{
				AddSeed(Nodes.Find(Bone->mName));
			}
		}
	}
	const bool bSkinned = NumSeeds > 0;
	for (unsigned int AnimIndex = 0; !bSkinned && AnimIndex < Scene.mNumAnimations; ++AnimIndex)
	{
		const aiAnimation* Animation = Scene.mAnimations[AnimIndex];
		for (unsigned int Channel = 0; Animation && Channel < Animation->mNumChannels; ++Channel)
		{
			if (const aiNodeAnim* NodeAnim = Animation->mChannels[Channel])
			{
				const int32 Index = Nodes.Find(NodeAnim->mNodeName);
				if (Index != -1 && !Nodes.bHoldsContent[Index])
				{
					AddSeed(Index);
				}
			}
		}
	}
	if (NumSeeds == 0)
	{
		Error = EBoneHierarchyError::NoBones;
		return;
	}

	// Parents come before their children, so one backward pass sums every subtree.
	std::vector<int32> SeedsBelow(NumNodes, 0);
	std::vector<int32> ContentBelow(NumNodes, 0);
	for (int32 Index = NumNodes - 1; Index >= 0; --Index)
	{
		SeedsBelow[Index] += bSeed[Index] ? 1 : 0;
		ContentBelow[Index] += Nodes.bHoldsContent[Index] ? 1 : 0;
		if (Nodes.Parents[Index] != -1)
		{
			SeedsBelow[Nodes.Parents[Index]] += SeedsBelow[Index];
			ContentBelow[Nodes.Parents[Index]] += ContentBelow[Index];
		}
	}

	// The nodes above every seed form a chain from the scene's root; its last is the common ancestor.
	int32 Root = 0;
	for (int32 Index = 0; Index < NumNodes; ++Index)
	{
		if (SeedsBelow[Index] == NumSeeds)
		{
			Root = Index;
		}
	}
	if (Root == 0 && !bSeed[0])
	{
		for (int32 Index = 1; Index < NumNodes; ++Index)
		{
			if (Nodes.Parents[Index] == 0 && SeedsBelow[Index] > 0)
			{
				SeparateRootNames.push_back(Nodes.Names[Index]);
			}
		}
		Error = EBoneHierarchyError::SeveralRoots;
		return;
	}
	while (Nodes.Parents[Root] > 0 && ContentBelow[Nodes.Parents[Root]] == ContentBelow[Root])
	{
		Root = Nodes.Parents[Root];
	}

	// A subtree is the run of nodes after its top whose parents lie inside it.
	std::vector<int32> BoneIndexOfNode(NumNodes, -1);
	std::vector<int32> NodeOfBone;
	for (int32 Index = Root; Index < NumNodes; ++Index)
	{
		const int32 Parent = Nodes.Parents[Index];
		if (Index != Root)
		{
			if (Parent < Root)
			{
				break;
			}
			const bool bOnPathToSeed = SeedsBelow[Index] > 0;
			const bool bHangingJoint = bSkinned && !Nodes.bHoldsContent[Index];
			if (BoneIndexOfNode[Parent] == -1 || !(bOnPathToSeed || bHangingJoint))
			{
				continue;
			}
		}
		BoneIndexOfNode[Index] = int32(Bones.size());
		FRawBone Bone;
		Bone.Name = Nodes.Names[Index];
		Bone.ParentIndex = Index == Root ? -1 : BoneIndexOfNode[Parent];
		const aiMatrix4x4 Rest = Bone.ParentIndex == -1 ? Nodes.Globals[Index] : aiMatrix4x4(Nodes.Globals[NodeOfBone[Bone.ParentIndex]]).Inverse() * Nodes.Globals[Index];
		SetRest(Rest, Bone);
		NodeOfBone.push_back(Index);
		Bones.push_back(std::move(Bone));
	}
}
