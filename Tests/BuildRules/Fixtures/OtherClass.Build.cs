// Stops:  declares no ModuleRules class named OtherClass
using UnrealBuildTool;

public class SomethingElse : ModuleRules
{
	public SomethingElse(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.Add("Core");
	}
}
