// Reads: Public=[Core@12, CoreUObject@12, Engine@15] Private=[Slate@19, SlateCore@19, ICU@23, Json@27]
using UnrealBuildTool;

/* A block comment; with "Quoted" names
   PublicDependencyModuleNames.Add("Commented"); */
public class EveryForm : ModuleRules
{
	public EveryForm(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = ModuleRules.PCHUsageMode.UseExplicitOrSharedPCHs; // PrivateDependencyModuleNames.Add("Nope");

		PublicDependencyModuleNames.AddRange(new string[] { "Core",
			"CoreUObject" });

		PublicDependencyModuleNames.AddRange(
			new string[]
			{ "Engine", });

		PrivateDependencyModuleNames.AddRange(new string[] { "Slate", "SlateCore" });

		if (Target.bCompileICU)
		{
			AddEngineThirdPartyPrivateStaticDependencies(
				Target, "ICU");
		}

		PrivateDependencyModuleNames.Add("Json");
	}
}
