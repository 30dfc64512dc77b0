// Copyright Vexor Live Link developers.

using UnrealBuildTool;

public class VexorLiveLinkEditor : ModuleRules
{
	public VexorLiveLinkEditor(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = ModuleRules.PCHUsageMode.UseExplicitOrSharedPCHs;

		PublicDependencyModuleNames.AddRange(
			new string[]
			{
				"Core",
				"CoreUObject",
				"LiveLinkInterface",
				"VexorLiveLink",
			});

		PrivateDependencyModuleNames.AddRange(
			new string[]
			{
				"AssetRegistry",
				"ContentBrowser",
				"EditorStyle",
				"Engine",
				"InputCore",
				"PropertyEditor",
				"Slate",
				"SlateCore",
				"Sockets",
			});
	}
}
