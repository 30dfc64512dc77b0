// Stops: 10: a version condition inside another is not read
using UnrealBuildTool;

public class VersionNested : ModuleRules
{
	public VersionNested(ReadOnlyTargetRules Target) : base(Target)
	{
		if (Target.Version.MajorVersion >= 4)
		{
			if (Target.Version.MajorVersion >= 5)
			{
				PublicDependencyModuleNames.Add("LiveLinkAnimationCore");
			}
		}
	}
}
