// Stops: 8: the build reads no dependencies from this statement
using UnrealBuildTool;

public class VersionOtherTest : ModuleRules
{
	public VersionOtherTest(ReadOnlyTargetRules Target) : base(Target)
	{
		if (Target.Version.MinorVersion >= 1)
		{
			PublicDependencyModuleNames.Add("LiveLinkAnimationCore");
		}
	}
}
