// The bones of an Assimp scene, chosen from its node tree and listed parents before children.
#pragma once

#include "CoreTypes.h"

#include <string>
#include <vector>

struct aiScene;

/** One bone: its name as the file writes it (UTF-8) and its parent's index. */
struct FRawBone
{
	std::string Name;
	int32 ParentIndex = -1;
	/**
	 * Where the bone rests relative to its parent bone, the root in the scene, in the file's units and
	 * axes: translation, rotation (X, Y, Z, W; a unit quaternion) and scale. Nodes between two bones (FBX
	 * helpers) are folded in.
	 */
	double RestTranslation[3] = { 0.0, 0.0, 0.0 };
	double RestRotation[4] = { 0.0, 0.0, 0.0, 1.0 };
	double RestScale[3] = { 1.0, 1.0, 1.0 };
};

enum class EBoneHierarchyError : uint8
{
	None,
	/** No mesh names a bone and no animation moves a node. */
	NoBones,
	/** The bones hang from the scene's root in several separate trees. */
	SeveralRoots,
};

/**
 * Which nodes are bones:
 * - The seed bones are the nodes named by the meshes' bone lists; a file without any (a BVH, an
 *   animation-only FBX) takes the nodes that its animations move, less meshes, cameras and lights.
 * - The root is the seeds' lowest common ancestor. It climbs on through parents that are neither the
 *   scene's root nor hold anything but joints (an armature or reference node above the hips, the
 *   engine mannequin's unweighted "root"), since rigs often leave such joints unweighted.
 * - Every node between the root and a seed is a bone. Skinned rigs also keep the other nodes below
 *   their bones that hold no mesh, camera or light (unweighted end, IK and socket joints);
 *   animation-only files do not, so that a BVH's end sites stay out.
 * - The scene's root node is a bone only when it is a seed itself: importers make it up for FBX,
 *   COLLADA and multi-root glTF scenes. Seeds that meet only there form several skeletons.
 * - Assimp's FBX pivot helper nodes ("<bone>_$AssimpFbx$_<part>") are never bones: their children
 *   hang from the helper's parent, and a name that points at a helper means the bone it belongs to.
 * Only the standard library is used here: this runs in the reader process (see FIsolatedModelReader).
 */
class FAssimpBoneHierarchy
{
public:
	explicit FAssimpBoneHierarchy(const aiScene& Scene);

	EBoneHierarchyError GetError() const { return Error; }
	/** Parents before children, depth first in the file's order; the first is the one root. */
	const std::vector<FRawBone>& GetBones() const { return Bones; }
	/** With SeveralRoots: the top node of each separate tree, in the file's order. */
	const std::vector<std::string>& GetSeparateRootNames() const { return SeparateRootNames; }

private:
	EBoneHierarchyError Error = EBoneHierarchyError::None;
	std::vector<FRawBone> Bones;
	std::vector<std::string> SeparateRootNames;
};
