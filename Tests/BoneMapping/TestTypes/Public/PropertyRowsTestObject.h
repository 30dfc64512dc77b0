#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "PropertyRowsTestObject.generated.h"

/** One property of each kind that a details panel's default rows edit or show. */
UCLASS()
class BONEMAPPINGTESTTYPES_API UPropertyRowsTestObject : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Numbers")
	int32 Count = 3;

	UPROPERTY(EditAnywhere, Category = "Numbers")
	float Scale = 1.5f;

	UPROPERTY(EditAnywhere, Category = "Names")
	FName Label;

	UPROPERTY(EditAnywhere, Category = "Names")
	FString Note;

	UPROPERTY(EditAnywhere, Category = "Switches")
	bool bActive = false;

	UPROPERTY(EditAnywhere, Category = "Lists")
	TArray<int32> Values;

	UPROPERTY(VisibleAnywhere, Category = "Numbers")
	int32 Revision = 7;

	/** Not editable, so not shown. */
	UPROPERTY()
	int32 Hidden = 0;
};
