// Stops: 9: the build reads no dependencies from this statement
using UnrealBuildTool;

public class IncludePathOnly : ModuleRules
{
	public IncludePathOnly(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.Add("Core");
		PrivateIncludePathModuleNames.AddRange(new string[] { "AssetTools" });
	}
}
