// Reads a model file's bone hierarchy through Assimp in a child process.
#pragma once

#include "AssimpBoneHierarchy.h"
#include "IsolatedReaderProcess.h"

#include <string>
#include <vector>

enum class EModelReadStatus : uint8
{
	Read,
	/** Assimp refused the file; Message holds its reason. */
	ReadFailed,
	/** The reader process ended without an answer (Assimp crashed on the file); Message says how. */
	ReaderFailed,
	/** The reader ran into a limit, or was interrupted (ReaderEnd says which); Message says so. */
	ReaderStopped,
};

struct FModelReadResult
{
	EModelReadStatus Status = EModelReadStatus::ReaderFailed;
	std::string Message;
	EIsolatedReaderEnd ReaderEnd = EIsolatedReaderEnd::Ended;
	/**
	 * With Read: what the file's bones are, as FAssimpBoneHierarchy found them, their rest transforms
	 * turned into the engine's frame (left-handed, Z up, centimetres).
	 */
	EBoneHierarchyError HierarchyError = EBoneHierarchyError::None;
	std::vector<FRawBone> Bones;
	std::vector<std::string> SeparateRootNames;
};

/**
 * Assimp's readers fault on some malformed and even some valid files (5.2's glTF reader on a skin
 * without inverse bind matrices), and a fault there must not take down the editor with the user's
 * unsaved work. The reading therefore happens in a forked child that sends back only the bones.
 */
class FIsolatedModelReader
{
public:
	static FModelReadResult ReadBoneHierarchy(const std::string& Utf8Filename, const FIsolatedReaderLimits& Limits);
};
