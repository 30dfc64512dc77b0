#include "CoreMinimal.h"

#include <gtest/gtest.h>

TEST(StringTests, Placeholder)
{
	EXPECT_TRUE(FString(TEXT("a")) == FString(TEXT("A")));
}
