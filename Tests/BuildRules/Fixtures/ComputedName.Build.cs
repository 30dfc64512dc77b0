// Stops: 9: a module list holds something other than module names in double quotes
using UnrealBuildTool;

public class ComputedName : ModuleRules
{
	public ComputedName(ReadOnlyTargetRules Target) : base(Target)
	{
		string Renderer = "Slate";
		PrivateDependencyModuleNames.AddRange(new string[] { "Core", Renderer });
	}
}
