// Stops: 12: the build reads an else of a version condition only as else
using UnrealBuildTool;

public class VersionElseIf : ModuleRules
{
	public VersionElseIf(ReadOnlyTargetRules Target) : base(Target)
	{
		if (Target.Version.MajorVersion >= 5)
		{
			PublicDependencyModuleNames.Add("LiveLinkAnimationCore");
		}
		else if (Target.Version.MajorVersion >= 4)
		{
			PublicDependencyModuleNames.Add("LiveLink");
		}
	}
}
