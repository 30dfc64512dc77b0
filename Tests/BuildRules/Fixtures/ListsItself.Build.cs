// Stops: 8: the module ListsItself lists itself
using UnrealBuildTool;

public class ListsItself : ModuleRules
{
	public ListsItself(ReadOnlyTargetRules Target) : base(Target)
	{
		PrivateDependencyModuleNames.AddRange(new string[] { "Core", "ListsItself" });
	}
}
