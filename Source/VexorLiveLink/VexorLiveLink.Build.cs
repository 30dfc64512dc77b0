using UnrealBuildTool;

public class VexorLiveLink : ModuleRules
{
	public VexorLiveLink(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = ModuleRules.PCHUsageMode.UseExplicitOrSharedPCHs;

		PublicDependencyModuleNames.AddRange(new string[]
		{
			"Core",
			"CoreUObject",
			"Engine",
			"LiveLinkInterface",
		});

		// The Live Link retarget assets moved out of the Live Link plug-in into the engine in 5.0.
		if (Target.Version.MajorVersion >= 5)
		{
			PublicDependencyModuleNames.Add("LiveLinkAnimationCore");
		}
		else
		{
			PublicDependencyModuleNames.Add("LiveLink");
		}

		PrivateDependencyModuleNames.AddRange(new string[]
		{
			"Networking",
			"Sockets",
		});
	}
}
