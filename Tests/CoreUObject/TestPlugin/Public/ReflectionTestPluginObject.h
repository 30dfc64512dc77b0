// A class of a plug-in module, deriving from a class of another module and exported by nothing
// but its reflection data, as a plug-in's Live Link factory is.
#pragma once

#include "CoreMinimal.h"
#include "ReflectionTestTypes.h"
#include "ReflectionTestPluginObject.generated.h"

UCLASS()
class UReflectionTestPluginObject : public UReflectionTestBase
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Plugin")
	FName PluginValue;
};
