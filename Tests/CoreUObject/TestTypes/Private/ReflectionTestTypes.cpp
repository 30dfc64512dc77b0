#include "ReflectionTestTypes.h"

int32 UReflectionTestTracked::LiveCount = 0;
int32 UReflectionTestTracked::BeginDestroyCount = 0;

void UReflectionTestObject::Touch()
{
	++PrivateCounter;
}

UReflectionTestTracked::UReflectionTestTracked()
{
	++LiveCount;
}

UReflectionTestTracked::~UReflectionTestTracked()
{
	--LiveCount;
}

void UReflectionTestTracked::BeginDestroy()
{
	++BeginDestroyCount;
	Super::BeginDestroy();
}

UReflectionTestInitializerConstructed::UReflectionTestInitializerConstructed(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, ConstructedName(ObjectInitializer.GetName())
{
	Component = CreateDefaultSubobject<UReflectionTestObject>(TEXT("Component"));
}

UReflectionTestLegacyBody::UReflectionTestLegacyBody(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, Value(42)
{
}
