#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
	DECLARE_DELEGATE_TwoParams(FOnTwo, int32, const FString&);
	DECLARE_DELEGATE_RetVal_OneParam(int32, FOnRet, int32);
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnMulti, int32);

	class FListener : public TSharedFromThis<FListener>
	{
	public:
		void OnTwo(int32 Value, const FString& Text, FString Payload1, int32 Payload2)
		{
			Calls.Add(FString::Printf(TEXT("%d %s %s %d"), Value, *Text, *Payload1, Payload2));
		}
		int32 Twice(int32 Value) const { return Value * 2; }
		void OnOne(int32 Value) { Calls.Add(FString::FromInt(Value)); }
		FOnTwo MakeSelfBound() { return FOnTwo::CreateSP(this, &FListener::OnTwo, FString(TEXT("self")), 7); }
		TArray<FString> Calls;
	};
}

TEST(DelegateTests, PayloadFollowsCallArguments)
{
	TSharedRef<FListener> Listener = MakeShared<FListener>();
	FOnTwo Delegate = FOnTwo::CreateSP(Listener, &FListener::OnTwo, FString(TEXT("payload")), 3);
	EXPECT_TRUE(Delegate.ExecuteIfBound(1, TEXT("call")));
	EXPECT_EQ(Listener->Calls, (TArray<FString>{ TEXT("1 call payload 3") }));

	FOnTwo Raw = FOnTwo::CreateRaw(&Listener.Get(), &FListener::OnTwo, FString(TEXT("raw")), 4);
	Raw.Execute(2, TEXT("x"));
	EXPECT_EQ(Listener->Calls.Last(), FString(TEXT("2 x raw 4")));

	FOnTwo Self = Listener->MakeSelfBound();
	Self.Execute(3, TEXT("y"));
	EXPECT_EQ(Listener->Calls.Last(), FString(TEXT("3 y self 7")));
}

TEST(DelegateTests, WeakSharedPointerBindingStopsWhenOwnerIsGone)
{
	TSharedPtr<FListener> Listener = MakeShared<FListener>();
	FOnTwo Delegate = FOnTwo::CreateSP(Listener.ToSharedRef(), &FListener::OnTwo, FString(TEXT("p")), 0);
	FOnRet Getter = FOnRet::CreateSP(Listener.ToSharedRef(), &FListener::Twice);
	EXPECT_TRUE(Delegate.IsBound());
	EXPECT_EQ(Getter.Execute(21), 42);
	Listener.Reset();
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_FALSE(Getter.IsBound());
	EXPECT_FALSE(Delegate.ExecuteIfBound(1, TEXT("never")));
}

TEST(DelegateTests, LambdaStaticAndUnbound)
{
	int32 Seen = 0;
	FOnTwo Lambda = FOnTwo::CreateLambda([&Seen](int32 V, const FString&) { Seen = V; });
	Lambda.ExecuteIfBound(5, FString());
	EXPECT_EQ(Seen, 5);

	struct FStatics
	{
		static int32 Add(int32 V, int32 Extra) { return V + Extra; }
	};
	EXPECT_EQ(FOnRet::CreateStatic(&FStatics::Add, 10).Execute(1), 11);

	FOnTwo Unbound;
	EXPECT_FALSE(Unbound.IsBound());
	EXPECT_FALSE(Unbound.ExecuteIfBound(1, FString()));
}

TEST(DelegateTests, MulticastSkipsDeadListenersAndRemovesByHandle)
{
	FOnMulti Multi;
	int32 Sum = 0;
	const FDelegateHandle First = Multi.AddLambda([&Sum](int32 V) { Sum += V; });
	TSharedPtr<FListener> Listener = MakeShared<FListener>();
	Multi.AddSP(Listener.ToSharedRef(), &FListener::OnOne);
	Listener.Reset();
	Multi.Broadcast(2);
	EXPECT_EQ(Sum, 2);
	EXPECT_TRUE(Multi.Remove(First));
	Multi.Broadcast(2);
	EXPECT_EQ(Sum, 2);
}

TEST(AttributeTests, FixedAndBoundValues)
{
	TAttribute<FText> Fixed(FText::FromString(TEXT("fixed")));
	EXPECT_EQ(Fixed.Get().ToString(), FString(TEXT("fixed")));
	int32 Counter = 0;
	TAttribute<int32> Bound = TAttribute<int32>::CreateLambda([&Counter]() { return ++Counter; });
	EXPECT_EQ(Bound.Get(), 1);
	EXPECT_EQ(Bound.Get(), 2);
	EXPECT_FALSE(TAttribute<bool>().IsSet());
}
