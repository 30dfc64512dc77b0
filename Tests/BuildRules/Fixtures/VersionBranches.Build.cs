// Reads with engine 5: Public=[Core@9, LiveLinkAnimationCore@13, Engine@24] Private=[Slate@27]
// Reads with engine 4: Public=[Core@9, LiveLink@18, Json@19, Engine@24] Private=[Slate@27]
using UnrealBuildTool;

public class VersionBranches : ModuleRules
{
	public VersionBranches(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.Add("Core");

		if (Target.Version.MajorVersion >= 5)
		{
			PublicDependencyModuleNames.Add("LiveLinkAnimationCore");
		}
		else
		{
			// A branch the line does not take is still read for its form.
			PublicDependencyModuleNames.Add("LiveLink");
			PublicDependencyModuleNames.AddRange(new string[] { "Json" });
		}

		if (Target.Version.MajorVersion >= 6) { PrivateDependencyModuleNames.Add("Future"); }

		PublicDependencyModuleNames.Add("Engine");
		if (Target.bCompileICU)
		{
			PrivateDependencyModuleNames.Add("Slate");
		}
	}
}
