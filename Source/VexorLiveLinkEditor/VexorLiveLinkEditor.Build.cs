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
				"AssetTools",
				"ContentBrowser",
				"EditorStyle",
				"Engine",
				"InputCore",
				"PropertyEditor",
				"Slate",
				"SlateCore",
				"Sockets",
				"UnrealEd",
			});

		// The bone filter searches with ICU itself, which lets it bound a search the user types.
		if (Target.bCompileICU)
		{
			AddEngineThirdPartyPrivateStaticDependencies(Target, "ICU");
		}
	}
}
