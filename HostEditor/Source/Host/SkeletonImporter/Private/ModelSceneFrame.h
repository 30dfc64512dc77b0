// What a model file's scene says about its own units and up axis. Standard library and Assimp only, so
// that the capture simulator reads files in the same frame as the skeleton import.
#pragma once

#include <string>

struct aiScene;

/**
 * Centimetres per unit of the file: metres for glTF and GLB, an FBX file's own unit (its
 * UnitScaleFactor), centimetres for the others.
 */
double FileCentimetersPerUnit(const aiScene& Scene, const std::string& Path);

/** True when the file's settings say Z is up (FBX); Assimp gives the other formats Y up. */
bool FileIsZUp(const aiScene& Scene);
