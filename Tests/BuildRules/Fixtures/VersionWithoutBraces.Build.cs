// Stops: 9: the build reads a version condition's branches only in braces
using UnrealBuildTool;

public class VersionWithoutBraces : ModuleRules
{
	public VersionWithoutBraces(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.Add("Core");
		if (Target.Version.MajorVersion >= 5)
			PublicDependencyModuleNames.Add("LiveLinkAnimationCore");
	}
}
