// Keyboard focus and the routing of keys and clicks through the application.
#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "Support/GTestPrinters.h"
#include "Support/HostTestEnvironment.h"
#include "WidgetQueries.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
	/** A focusable widget that writes down the events it gets and handles the keys it is told to. */
	class SProbe : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SProbe)
			: _Log(nullptr)
			, _bFocusable(true)
			, _NavigationRule(EUINavigationRule::Escape)
		{
		}
		SLATE_ARGUMENT(FString, Name)
		SLATE_ARGUMENT(TArray<FString>*, Log)
		SLATE_ARGUMENT(bool, bFocusable)
		SLATE_ARGUMENT(TArray<FKey>, HandledKeys)
		/** What a navigation that reaches the probe hears; Explicit sends it to ExplicitTarget. */
		SLATE_ARGUMENT(EUINavigationRule, NavigationRule)
		SLATE_ARGUMENT(TSharedPtr<SWidget>, ExplicitTarget)
		SLATE_EVENT(FSimpleDelegate, OnLost)
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs)
		{
			Name = InArgs._Name;
			Log = InArgs._Log;
			bFocusable = InArgs._bFocusable;
			HandledKeys = InArgs._HandledKeys;
			NavigationRule = InArgs._NavigationRule;
			ExplicitTarget = InArgs._ExplicitTarget;
			OnLost = InArgs._OnLost;
			ChildSlot[InArgs._Content.Widget];
		}

		virtual bool SupportsKeyboardFocus() const override { return bFocusable; }
		virtual FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent) override
		{
			Write(TEXT("received"));
			return FReply::Handled();
		}
		virtual void OnFocusLost(const FFocusEvent& InFocusEvent) override
		{
			Write(TEXT("lost"));
			OnLost.ExecuteIfBound();
		}
		virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override
		{
			Write(FString(TEXT("key ")) + InKeyEvent.GetKey().ToString());
			return HandledKeys.Contains(InKeyEvent.GetKey()) ? FReply::Handled() : FReply::Unhandled();
		}
		virtual FNavigationReply OnNavigation(const FGeometry& MyGeometry, const FNavigationEvent& InNavigationEvent) override
		{
			switch (NavigationRule)
			{
				case EUINavigationRule::Wrap:
					return FNavigationReply::Wrap();
				case EUINavigationRule::Stop:
					return FNavigationReply::Stop();
				case EUINavigationRule::Explicit:
					return FNavigationReply::Explicit(ExplicitTarget);
				default:
					return FNavigationReply::Escape();
			}
		}

		FString Name;
		TArray<FString>* Log = nullptr;
		bool bFocusable = true;
		TArray<FKey> HandledKeys;
		EUINavigationRule NavigationRule = EUINavigationRule::Escape;
		TSharedPtr<SWidget> ExplicitTarget;
		FSimpleDelegate OnLost;

	private:
		void Write(const FString& Event)
		{
			if (Log)
			{
				Log->Add(Name + TEXT(" ") + Event);
			}
		}
	};

	class FFocusAndRoutingTest : public FHostEditorTest
	{
	protected:
		TSharedRef<SProbe> MakeProbe(const TCHAR* Name, TArray<FKey> HandledKeys = TArray<FKey>(), TSharedRef<SWidget> Content = SNullWidget::NullWidget)
		{
			return SNew(SProbe).Name(Name).Log(&Log).HandledKeys(HandledKeys)[Content];
		}

		TArray<FString> Log;
	};
}

TEST_F(FFocusAndRoutingTest, FocusGoesOnlyToEnabledVisibleFocusableWidgetsInAnOpenWindow)
{
	enum class EGoesTo
	{
		Nowhere,
		Probe,
		Parent,
		Window
	};
	struct FCase
	{
		const char* Name;
		bool bFocusable;
		bool bEnabled;
		bool bParentFocusable;
		bool bParentEnabled;
		EVisibility ParentVisibility;
		bool bInWindow;
		EGoesTo GoesTo;
	};
	const FCase Cases[] = {
		{ "focusable, enabled, shown", true, true, false, true, EVisibility::Visible, true, EGoesTo::Probe },
		{ "does not support focus: its focusable parent takes it", false, true, true, true, EVisibility::Visible, true, EGoesTo::Parent },
		{ "does not support focus, nor does its parent: the window takes it", false, true, false, true, EVisibility::Visible, true, EGoesTo::Window },
		{ "disabled", true, false, false, true, EVisibility::Visible, true, EGoesTo::Nowhere },
		{ "parent disabled", true, true, false, false, EVisibility::Visible, true, EGoesTo::Nowhere },
		{ "parent collapsed", true, true, false, true, EVisibility::Collapsed, true, EGoesTo::Nowhere },
		{ "in no window", true, true, false, true, EVisibility::Visible, false, EGoesTo::Nowhere },
	};
	for (const FCase& Case : Cases)
	{
		TSharedRef<SProbe> Probe = SNew(SProbe).bFocusable(Case.bFocusable).IsEnabled(Case.bEnabled);
		TSharedRef<SProbe> Parent = SNew(SProbe).bFocusable(Case.bParentFocusable).IsEnabled(Case.bParentEnabled).Visibility(Case.ParentVisibility)[Probe];
		TSharedPtr<SWindow> Window = Case.bInWindow ? TSharedPtr<SWindow>(Environment.AddWindow(Parent)) : nullptr;
		EXPECT_EQ(FSlateApplication::Get().SetKeyboardFocus(Probe, EFocusCause::SetDirectly), Case.GoesTo != EGoesTo::Nowhere) << Case.Name;
		const TSharedPtr<SWidget> Focused = FSlateApplication::Get().GetKeyboardFocusedWidget();
		const TSharedPtr<SWidget> Expected = Case.GoesTo == EGoesTo::Probe ? TSharedPtr<SWidget>(Probe) : Case.GoesTo == EGoesTo::Parent ? TSharedPtr<SWidget>(Parent)
																									  : Case.GoesTo == EGoesTo::Window	 ? TSharedPtr<SWidget>(Window)
																																		 : nullptr;
		EXPECT_EQ(Focused, Expected) << Case.Name;
		FSlateApplication::Get().ClearKeyboardFocus();
	}
}

TEST_F(FFocusAndRoutingTest, TheLoserHearsFirstAndAFocusMoveMadeThenWins)
{
	TSharedRef<SProbe> First = MakeProbe(TEXT("first"));
	TSharedRef<SProbe> Second = MakeProbe(TEXT("second"));
	TSharedRef<SProbe> Third = MakeProbe(TEXT("third"));
	// clang-format off
	Environment.AddWindow(SNew(SVerticalBox)
		+ SVerticalBox::Slot()[First]
		+ SVerticalBox::Slot()[Second]
		+ SVerticalBox::Slot()[Third]);
	// clang-format on

	FSlateApplication::Get().SetKeyboardFocus(First);
	FSlateApplication::Get().SetKeyboardFocus(Second);
	EXPECT_EQ(Log, TArray<FString>({ TEXT("first received"), TEXT("first lost"), TEXT("second received") }));

	Log.Empty();
	Second->OnLost.BindLambda([&Third]()
		{ FSlateApplication::Get().SetKeyboardFocus(Third); });
	FSlateApplication::Get().SetKeyboardFocus(First);
	EXPECT_TRUE(Third->HasKeyboardFocus());
	EXPECT_FALSE(Log.Contains(TEXT("first received")));
}

TEST_F(FFocusAndRoutingTest, KeysBubbleFromTheFocusedWidgetUntilOneHandlesThem)
{
	TSharedRef<SProbe> Leaf = MakeProbe(TEXT("leaf"));
	TSharedRef<SProbe> Middle = MakeProbe(TEXT("middle"), { EKeys::Escape }, Leaf);
	TSharedRef<SProbe> Outer = MakeProbe(TEXT("outer"), { EKeys::Enter }, Middle);
	Environment.AddWindow(Outer);
	ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(Leaf));

	struct FCase
	{
		const char* Name;
		FKey Key;
		bool bHandled;
		TArray<FString> Heard;
	};
	const FCase Cases[] = {
		{ "handled by the middle", EKeys::Escape, true, { TEXT("leaf key Escape"), TEXT("middle key Escape") } },
		{ "handled at the top", EKeys::Enter, true, { TEXT("leaf key Enter"), TEXT("middle key Enter"), TEXT("outer key Enter") } },
		{ "handled by none", EKeys::F2, false, { TEXT("leaf key F2"), TEXT("middle key F2"), TEXT("outer key F2") } },
	};
	for (const FCase& Case : Cases)
	{
		Log.Empty();
		EXPECT_EQ(Input.PressKey(Case.Key), Case.bHandled) << Case.Name;
		EXPECT_EQ(Log, Case.Heard) << Case.Name;
	}

	// A widget that became disabled while holding focus takes no more keys; its enabled parents still do.
	Log.Empty();
	Middle->SetEnabled(false);
	EXPECT_TRUE(Input.PressKey(EKeys::Enter));
	EXPECT_EQ(Log, TArray<FString>({ TEXT("outer key Enter") }));
}

TEST_F(FFocusAndRoutingTest, TabVisitsTheFocusableWidgetsOfTheWindowInOrderAndStopsAtItsEnds)
{
	TSharedRef<SProbe> One = MakeProbe(TEXT("one"));
	TSharedRef<SProbe> NotFocusable = SNew(SProbe).bFocusable(false);
	TSharedRef<SProbe> Inner = MakeProbe(TEXT("inner"));
	TSharedRef<SProbe> Two = SNew(SProbe).Name(TEXT("two"))[Inner];
	TSharedRef<SProbe> Disabled = SNew(SProbe).IsEnabled(false);
	TSharedRef<SProbe> Three = MakeProbe(TEXT("three"));
	// clang-format off
	TSharedRef<SWindow> Window = Environment.AddWindow(SNew(SVerticalBox)
		+ SVerticalBox::Slot()[One]
		+ SVerticalBox::Slot()[NotFocusable]
		+ SVerticalBox::Slot()[Two]
		+ SVerticalBox::Slot()[Disabled]
		+ SVerticalBox::Slot()[Three]);
	// clang-format on
	const FModifierKeysState Shift(true, false, false, false, false, false, false, false, false);
	const FModifierKeysState Control(false, false, true, false, false, false, false, false, false);

	struct FStep
	{
		const char* Name;
		FModifierKeysState Modifiers;
		TSharedRef<SWidget> Expected;
	};
	// As the engine's focus path search: a focusable widget that holds focusable ones is passed for the first of them.
	const FStep Steps[] = {
		{ "from the window to its first widget", FModifierKeysState(), One },
		{ "over a widget that takes no focus, into the first focusable one inside the next", FModifierKeysState(), Inner },
		{ "over a disabled widget", FModifierKeysState(), Three },
		{ "at the window's end nothing wraps around", FModifierKeysState(), Three },
		{ "back", Shift, Inner },
		{ "back out of the inner widget to the one before its parent", Shift, One },
		{ "at the window's start nothing wraps around", Shift, One },
		{ "Ctrl+Tab is no navigation", Control, One },
	};
	FSlateApplication::Get().SetKeyboardFocus(Window);
	for (const FStep& Step : Steps)
	{
		Input.PressKey(EKeys::Tab, Step.Modifiers);
		EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(Step.Expected)) << Step.Name;
	}

	FSlateApplication::Get().SetKeyboardFocus(Two);
	Input.PressTab();
	EXPECT_TRUE(Inner->HasKeyboardFocus()) << "Tab goes into the focused widget first";
}

TEST_F(FFocusAndRoutingTest, AWidgetThatWrapsOrStopsKeepsTabInsideIt)
{
	for (const EUINavigationRule Rule : { EUINavigationRule::Wrap, EUINavigationRule::Stop })
	{
		TSharedRef<SProbe> First = MakeProbe(TEXT("first"));
		TSharedRef<SProbe> Last = MakeProbe(TEXT("last"));
		TSharedRef<SProbe> After = MakeProbe(TEXT("after"));
		// clang-format off
		Environment.AddWindow(SNew(SVerticalBox)
			+ SVerticalBox::Slot()
			[
				SNew(SProbe).bFocusable(false).NavigationRule(Rule)
				[
					SNew(SVerticalBox)
					+ SVerticalBox::Slot()[First]
					+ SVerticalBox::Slot()[Last]
				]
			]
			+ SVerticalBox::Slot()[After]);
		// clang-format on
		FSlateApplication::Get().SetKeyboardFocus(Last);
		Input.PressTab();
		EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(Rule == EUINavigationRule::Wrap ? First : Last)) << int32(Rule);
	}
}

TEST_F(FFocusAndRoutingTest, ArrowsMoveToTheNearestFocusableWidgetInLineInTheirDirection)
{
	// Two rows of two, and a wide one below:  A B / C D / E
	TSharedRef<SProbe> A = MakeProbe(TEXT("A"));
	TSharedRef<SProbe> B = MakeProbe(TEXT("B"));
	TSharedRef<SProbe> C = MakeProbe(TEXT("C"));
	TSharedRef<SProbe> D = MakeProbe(TEXT("D"));
	TSharedRef<SProbe> E = MakeProbe(TEXT("E"));
	// clang-format off
	Environment.AddWindow(SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()[A]
			+ SHorizontalBox::Slot()[B]
		]
		+ SVerticalBox::Slot()
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()[C]
			+ SHorizontalBox::Slot()[D]
		]
		+ SVerticalBox::Slot()[E]);
	// clang-format on
	struct FStep
	{
		TSharedRef<SProbe> From;
		FKey Key;
		TSharedRef<SProbe> Expected;
	};
	const FStep Steps[] = {
		{ A, EKeys::Down, C },
		{ A, EKeys::Right, B },
		{ B, EKeys::Down, D },
		{ D, EKeys::Up, B },
		{ D, EKeys::Left, C },
		{ D, EKeys::Down, E },
		{ E, EKeys::Up, C },
		{ A, EKeys::Up, A },
		{ A, EKeys::Left, A },
		{ E, EKeys::Down, E },
	};
	for (const FStep& Step : Steps)
	{
		FSlateApplication::Get().SetKeyboardFocus(Step.From);
		Input.PressKey(Step.Key);
		EXPECT_TRUE(Step.Expected->HasKeyboardFocus()) << TCHAR_TO_UTF8(*Step.From->Name) << " " << TCHAR_TO_UTF8(*Step.Key.ToString()) << " should reach " << TCHAR_TO_UTF8(*Step.Expected->Name);
	}
}

TEST_F(FFocusAndRoutingTest, NavigationGoesWhereTheFocusPathSaysAndNotAtAllWhenAWidgetTakesTheKey)
{
	TSharedRef<SProbe> Target = MakeProbe(TEXT("target"));
	TSharedRef<SProbe> Below = MakeProbe(TEXT("below"));
	TSharedRef<SProbe> TakesDown = SNew(SProbe).Name(TEXT("takes Down")).HandledKeys({ EKeys::Down });
	TSharedRef<SProbe> Leaf = MakeProbe(TEXT("leaf"));
	// clang-format off
	Environment.AddWindow(SNew(SVerticalBox)
		+ SVerticalBox::Slot()[Target]
		+ SVerticalBox::Slot()[SNew(SProbe).bFocusable(false).NavigationRule(EUINavigationRule::Explicit).ExplicitTarget(Target)[Leaf]]
		+ SVerticalBox::Slot()[TakesDown]
		+ SVerticalBox::Slot()[Below]);
	// clang-format on

	FSlateApplication::Get().SetKeyboardFocus(Leaf);
	Input.PressKey(EKeys::Down);
	EXPECT_TRUE(Target->HasKeyboardFocus()) << "a parent's explicit answer sends focus where it says, whatever the direction";

	FSlateApplication::Get().SetKeyboardFocus(TakesDown);
	EXPECT_TRUE(Input.PressKey(EKeys::Down));
	EXPECT_TRUE(TakesDown->HasKeyboardFocus()) << "a widget that handles the key itself keeps focus";
	Input.PressKey(EKeys::Up);
	EXPECT_TRUE(Leaf->HasKeyboardFocus());
}

TEST_F(FFocusAndRoutingTest, ClosingAWindowTakesFocusFromItsWidgetsAndKeysGoNowhere)
{
	TSharedRef<SProbe> Probe = MakeProbe(TEXT("probe"), { EKeys::Enter });
	TSharedRef<SWindow> Window = Environment.AddWindow(Probe);
	FSlateApplication::Get().SetKeyboardFocus(Probe);

	FSlateApplication::Get().DestroyWindowImmediately(Window);
	EXPECT_FALSE(FSlateApplication::Get().GetKeyboardFocusedWidget().IsValid());
	EXPECT_TRUE(Log.Contains(TEXT("probe lost")));
	Log.Empty();
	EXPECT_FALSE(Input.PressEnter());
	EXPECT_TRUE(Log.IsEmpty());
}
