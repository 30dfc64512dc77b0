// Engine line 5 object pointer members, kept apart as line 4 has no TObjectPtr.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"
#include "ReflectionTestTypes.h"
#include "ReflectionTestObjectPtr.generated.h"

UCLASS()
class COREUOBJECTTESTOBJECTPTR_API UReflectionTestObjectPtrHolder : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Objects")
	TObjectPtr<UReflectionTestObject> Target;

	UPROPERTY(EditAnywhere, Category = "Objects")
	TArray<TObjectPtr<UReflectionTestBase>> Targets;
};
