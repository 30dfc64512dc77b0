#include "CoreMinimal.h"
#include "Containers/Set.h"
#include "Misc/Guid.h"

#include <gtest/gtest.h>

TEST(GuidTests, TextForms)
{
	const FGuid Guid(0x01234567, 0x89ABCDEF, 0x0011AA22, 0xFFFFFFFF);
	EXPECT_TRUE(Guid.ToString().Equals(TEXT("0123456789ABCDEF0011AA22FFFFFFFF"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Guid.ToString(EGuidFormats::Type::DigitsWithHyphens).Equals(TEXT("01234567-89AB-CDEF-0011-AA22FFFFFFFF"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(FGuid().ToString().Equals(TEXT("00000000000000000000000000000000")));
}

TEST(GuidTests, NewGuidsAreValidAndDistinct)
{
	TSet<FString> Seen;
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		FGuid Guid = FGuid::NewGuid();
		ASSERT_TRUE(Guid.IsValid());
		Seen.Add(Guid.ToString());
		Guid.Invalidate();
		EXPECT_FALSE(Guid.IsValid());
		EXPECT_EQ(Guid, FGuid());
	}
	EXPECT_EQ(Seen.Num(), 1000);
}
