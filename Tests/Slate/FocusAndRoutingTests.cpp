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
		{
		}
		SLATE_ARGUMENT(FString, Name)
		SLATE_ARGUMENT(TArray<FString>*, Log)
		SLATE_ARGUMENT(bool, bFocusable)
		SLATE_ARGUMENT(TArray<FKey>, HandledKeys)
		SLATE_EVENT(FSimpleDelegate, OnLost)
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs)
		{
			Name = InArgs._Name;
			Log = InArgs._Log;
			bFocusable = InArgs._bFocusable;
			HandledKeys = InArgs._HandledKeys;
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

		FString Name;
		TArray<FString>* Log = nullptr;
		bool bFocusable = true;
		TArray<FKey> HandledKeys;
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
	struct FCase
	{
		const char* Name;
		bool bFocusable;
		bool bEnabled;
		bool bParentEnabled;
		EVisibility ParentVisibility;
		bool bInWindow;
		bool bAccepted;
	};
	const FCase Cases[] = {
		{ "focusable, enabled, shown", true, true, true, EVisibility::Visible, true, true },
		{ "does not support focus", false, true, true, EVisibility::Visible, true, false },
		{ "disabled", true, false, true, EVisibility::Visible, true, false },
		{ "parent disabled", true, true, false, EVisibility::Visible, true, false },
		{ "parent collapsed", true, true, true, EVisibility::Collapsed, true, false },
		{ "in no window", true, true, true, EVisibility::Visible, false, false },
	};
	for (const FCase& Case : Cases)
	{
		TSharedRef<SProbe> Probe = SNew(SProbe).bFocusable(Case.bFocusable).IsEnabled(Case.bEnabled);
		TSharedRef<SBox> Parent = SNew(SBox).IsEnabled(Case.bParentEnabled).Visibility(Case.ParentVisibility)[Probe];
		if (Case.bInWindow)
		{
			Environment.AddWindow(Parent);
		}
		EXPECT_EQ(FSlateApplication::Get().SetKeyboardFocus(Probe, EFocusCause::SetDirectly), Case.bAccepted) << Case.Name;
		EXPECT_EQ(Probe->HasKeyboardFocus(), Case.bAccepted) << Case.Name;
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

TEST_F(FFocusAndRoutingTest, TabVisitsTheFocusableWidgetsOfTheWindowInOrder)
{
	TSharedRef<SProbe> One = MakeProbe(TEXT("one"));
	TSharedRef<SProbe> NotFocusable = SNew(SProbe).bFocusable(false);
	TSharedRef<SProbe> Two = MakeProbe(TEXT("two"));
	TSharedRef<SProbe> Disabled = SNew(SProbe).IsEnabled(false);
	TSharedRef<SProbe> Three = MakeProbe(TEXT("three"));
	// clang-format off
	Environment.AddWindow(SNew(SVerticalBox)
		+ SVerticalBox::Slot()[One]
		+ SVerticalBox::Slot()[NotFocusable]
		+ SVerticalBox::Slot()[Two]
		+ SVerticalBox::Slot()[Disabled]
		+ SVerticalBox::Slot()[Three]);
	// clang-format on
	FSlateApplication::Get().SetKeyboardFocus(One);

	const FModifierKeysState Shift(true, false, false, false, false, false, false, false, false);
	Input.PressTab();
	EXPECT_TRUE(Two->HasKeyboardFocus());
	Input.PressTab();
	EXPECT_TRUE(Three->HasKeyboardFocus());
	Input.PressTab();
	EXPECT_TRUE(One->HasKeyboardFocus());
	Input.PressKey(EKeys::Tab, Shift);
	EXPECT_TRUE(Three->HasKeyboardFocus());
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
