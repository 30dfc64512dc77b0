// Reflected types covering every property kind, for the object system's tests.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Templates/SubclassOf.h"
#include "ReflectionTestTypes.generated.h"

UENUM(BlueprintType)
enum class EReflectionTestMode : uint8
{
	First,
	Second UMETA(DisplayName = "Second Mode"),
	Third = 7
};

UENUM()
namespace EReflectionTestLegacy
{
	enum Type
	{
		Alpha,
		Beta
	};
}

USTRUCT(BlueprintType)
struct COREUOBJECTTESTTYPES_API FReflectionTestInner
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Inner")
	int32 Count = 0;

	UPROPERTY(EditAnywhere, Category = "Inner")
	FString Label;

	bool operator==(const FReflectionTestInner& Other) const { return Count == Other.Count && Label.Equals(Other.Label, ESearchCase::CaseSensitive); }
};

USTRUCT()
struct COREUOBJECTTESTTYPES_API FReflectionTestStruct
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Values")
	bool bFlag = false;

	UPROPERTY(EditAnywhere, Category = "Values")
	FName Tag;

	UPROPERTY(EditAnywhere, Category = "Values")
	FReflectionTestInner Inner;

	UPROPERTY(EditAnywhere, Category = "Values")
	TArray<FReflectionTestInner> Inners;
};

/** A base class that cannot be instantiated. */
UCLASS(Abstract)
class COREUOBJECTTESTTYPES_API UReflectionTestBase : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Base")
	FString BaseName;
};

UCLASS(BlueprintType)
class COREUOBJECTTESTTYPES_API UReflectionTestObject : public UReflectionTestBase
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Mapping", meta = (DisplayName = "Enable Mapping"))
	bool bEnableBoneMapping = false;

	UPROPERTY(EditAnywhere, Category = "Mapping")
	TMap<FName, FName> BoneMapping;

	UPROPERTY(EditAnywhere, Category = "Numbers")
	int8 Int8Value = 0;

	UPROPERTY(EditAnywhere, Category = "Numbers")
	int16 Int16Value = 0;

	UPROPERTY(EditAnywhere, Category = "Numbers")
	int32 Int32Value = 0;

	UPROPERTY(EditAnywhere, Category = "Numbers")
	int64 Int64Value = 0;

	UPROPERTY(EditAnywhere, Category = "Numbers")
	uint8 UInt8Value = 0;

	UPROPERTY(EditAnywhere, Category = "Numbers")
	uint16 UInt16Value = 0;

	UPROPERTY(EditAnywhere, Category = "Numbers")
	uint32 UInt32Value = 0;

	UPROPERTY(EditAnywhere, Category = "Numbers")
	uint64 UInt64Value = 0;

	UPROPERTY(EditAnywhere, Category = "Numbers")
	float FloatValue = 0.0f;

	UPROPERTY(EditAnywhere, Category = "Numbers")
	double DoubleValue = 0.0;

	UPROPERTY(EditAnywhere, Category = "Texts")
	FString StringValue;

	UPROPERTY(EditAnywhere, Category = "Texts")
	FName NameValue;

	UPROPERTY(EditAnywhere, Category = "Texts")
	FText TextValue;

	UPROPERTY(EditAnywhere, Category = "Enums")
	EReflectionTestMode Mode = EReflectionTestMode::First;

	UPROPERTY(EditAnywhere, Category = "Enums")
	TEnumAsByte<EReflectionTestLegacy::Type> LegacyMode = EReflectionTestLegacy::Alpha;

	UPROPERTY(EditAnywhere, Category = "Structs")
	FReflectionTestStruct Struct;

	UPROPERTY(EditAnywhere, Category = "Containers")
	TArray<FString> Strings;

	UPROPERTY(EditAnywhere, Category = "Containers")
	TArray<int32> Numbers;

	UPROPERTY(EditAnywhere, Category = "Objects")
	UObject* RawObject = nullptr;

	UPROPERTY(EditAnywhere, Category = "Objects")
	UReflectionTestObject* Other = nullptr;

	UPROPERTY(EditAnywhere, Category = "Objects")
	TSoftObjectPtr<UObject> SoftObject;

	UPROPERTY(EditAnywhere, Category = "Objects")
	TWeakObjectPtr<UObject> WeakObject;

	UPROPERTY(EditAnywhere, Category = "Objects")
	TSubclassOf<UReflectionTestBase> BaseClass;

	UPROPERTY(EditAnywhere, Category = "Objects")
	TArray<UReflectionTestObject*> Children;

	/** Not reflected: no property describes it. */
	int32 NotReflected = 0;

	int32 GetPrivateCounter() const { return PrivateCounter; }

	UFUNCTION(BlueprintCallable, Category = "Test")
	void Touch();

private:
	UPROPERTY(VisibleAnywhere, Category = "Hidden")
	int32 PrivateCounter = 3;
};

/** Counts its constructions and destructions, and declares its own default constructor. */
UCLASS(Transient)
class COREUOBJECTTESTTYPES_API UReflectionTestTracked : public UObject
{
	GENERATED_BODY()

public:
	UReflectionTestTracked();
	virtual ~UReflectionTestTracked() override;
	virtual void BeginDestroy() override;

	static int32 LiveCount;
	static int32 BeginDestroyCount;

	UPROPERTY()
	FString Payload;
};

UCLASS()
class COREUOBJECTTESTTYPES_API UReflectionTestInitializerConstructed : public UObject
{
	GENERATED_BODY()

public:
	UReflectionTestInitializerConstructed(const FObjectInitializer& ObjectInitializer);

	FName ConstructedName;

	UPROPERTY(VisibleAnywhere, Category = "Subobjects")
	UReflectionTestObject* Component = nullptr;
};

UCLASS()
class COREUOBJECTTESTTYPES_API UReflectionTestLegacyBody : public UObject
{
	GENERATED_UCLASS_BODY()

	UPROPERTY()
	int32 Value;
};
