/*
 * Reads what the scene's metadata says about the file's frame: how many centimetres one unit is,
 * and whether Z is up.
 */
#include "ModelSceneFrame.h"

#include <assimp/scene.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>

double FileCentimetersPerUnit(const aiScene& Scene, const std::string& Path)
{
	std::string Extension = std::filesystem::path(Path).extension().string();
	std::transform(Extension.begin(), Extension.end(), Extension.begin(), [](char C)
		{ return char(std::tolower(static_cast<unsigned char>(C))); });
	// glTF units are metres, so each one is 100 centimetres, whatever the metadata says.
	if (Extension == ".gltf" || Extension == ".glb")
	{
		return 100.0;
	}
	double UnitScale = 0.0;
	if (Scene.mMetaData && Scene.mMetaData->Get("UnitScaleFactor", UnitScale) && std::isfinite(UnitScale) && UnitScale > 0.0)
	{
		return UnitScale;
	}
	// Some readers store the factor as a float.
	float UnitScaleFloat = 0.f;
	if (Scene.mMetaData && Scene.mMetaData->Get("UnitScaleFactor", UnitScaleFloat) && std::isfinite(UnitScaleFloat) && UnitScaleFloat > 0.f)
	{
		return UnitScaleFloat;
	}
	// Without a finite, positive factor, one unit is taken as one centimetre.
	return 1.0;
}

bool FileIsZUp(const aiScene& Scene)
{
	int32_t UpAxis = 1;
	int32_t UpAxisSign = 1;
	if (!Scene.mMetaData || !Scene.mMetaData->Get("UpAxis", UpAxis))
	{
		return false;
	}
	Scene.mMetaData->Get("UpAxisSign", UpAxisSign);
	// Only +Z counts as Z up. A missing UpAxisSign keeps its default of 1, and a missing UpAxis
	// means Y up.
	return UpAxis == 2 && UpAxisSign == 1;
}
