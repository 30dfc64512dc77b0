#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
	TArray<FName> KeysOf(const TMap<FName, FName>& Map)
	{
		TArray<FName> Keys;
		for (const auto& Pair : Map)
		{
			Keys.Add(Pair.Key);
		}
		return Keys;
	}
}

TEST(MapTests, IteratesInInsertionOrderAndReusesFreedSlots)
{
	TMap<FName, FName> Map;
	Map.Add(TEXT("Hips"), TEXT("pelvis"));
	Map.Add(TEXT("Spine"), TEXT("spine_01"));
	Map.Add(TEXT("Neck"), TEXT("neck_01"));
	EXPECT_EQ(KeysOf(Map), (TArray<FName>{ TEXT("Hips"), TEXT("Spine"), TEXT("Neck") }));

	// Replacing a value keeps the element where it was.
	Map.Add(TEXT("hips"), TEXT("root"));
	EXPECT_EQ(KeysOf(Map), (TArray<FName>{ TEXT("Hips"), TEXT("Spine"), TEXT("Neck") }));
	EXPECT_EQ(*Map.Find(TEXT("HIPS")), FName(TEXT("root")));

	// A removed element's slot is taken by the next one added, as in the engine's sparse storage.
	EXPECT_EQ(Map.Remove(TEXT("Spine")), 1);
	EXPECT_EQ(Map.Remove(TEXT("Spine")), 0);
	Map.Add(TEXT("Head"), TEXT("head"));
	EXPECT_EQ(KeysOf(Map), (TArray<FName>{ TEXT("Hips"), TEXT("Head"), TEXT("Neck") }));
	EXPECT_EQ(Map.Num(), 3);
	EXPECT_EQ(Map.FindRef(TEXT("Missing")), FName());
}

TEST(MapTests, IteratorRemovesCurrent)
{
	TMap<FString, int32> Map{ { TEXT("a"), 1 }, { TEXT("b"), 2 }, { TEXT("c"), 3 } };
	for (auto It = Map.CreateIterator(); It; ++It)
	{
		if (It.Value() == 2)
		{
			It.RemoveCurrent();
		}
	}
	EXPECT_EQ(Map.Num(), 2);
	EXPECT_FALSE(Map.Contains(TEXT("B")));
}

TEST(ArrayTests, EngineOperations)
{
	TArray<int32> A{ 3, 1, 2, 1 };
	EXPECT_EQ(A.Find(1), 1);
	EXPECT_EQ(A.Remove(1), 2);
	EXPECT_EQ(A, (TArray<int32>{ 3, 2 }));
	A.AddUnique(3);
	A.Insert(7, 0);
	EXPECT_EQ(A, (TArray<int32>{ 7, 3, 2 }));
	A.Sort();
	EXPECT_EQ(A.Last(), 7);
	A.RemoveAt(0);
	EXPECT_EQ(A.Num(), 2);
	A.Empty();
	EXPECT_TRUE(A.IsEmpty());
}
