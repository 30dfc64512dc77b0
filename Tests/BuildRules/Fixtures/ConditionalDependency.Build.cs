// Stops: 9: the build reads no dependencies from this statement
using UnrealBuildTool;

public class ConditionalDependency : ModuleRules
{
	public ConditionalDependency(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.Add("Core");
		if (Target.bBuildEditor)
		{
			PrivateDependencyModuleNames.Add("UnrealEd");
		}
	}
}
