// How widgets are declared: arguments, attributes and their bindings, events, slots, construction.
#include "CoreMinimal.h"
#include "Support/HostTestEnvironment.h"
#include "WidgetQueries.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SComboBox.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SSplitter.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
	DECLARE_DELEGATE_OneParam(FOnPinged, int32);

	/** A widget declared as plug-in widgets are, with a getter and a handler of its own. */
	class SDeclaredPanel : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SDeclaredPanel)
			: _Count(7)
		{
		}
		SLATE_ARGUMENT(int32, Count)
		SLATE_ATTRIBUTE(FText, Caption)
		SLATE_EVENT(FOnPinged, OnPinged)
		SLATE_NAMED_SLOT(FArguments, Header)
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs)
		{
			Count = InArgs._Count;
			Caption = InArgs._Caption;
			OnPinged = InArgs._OnPinged;
			Header = InArgs._Header.Widget;
			SelfDuringConstruct = SharedThis(this);
			// clang-format off
			ChildSlot
			[
				SNew(SVerticalBox)
				+ SVerticalBox::Slot()
				.AutoHeight()
				[
					SAssignNew(CaptionBlock, STextBlock)
					.Text(this, &SDeclaredPanel::GetCaption)
				]
				+ SVerticalBox::Slot()
				[
					InArgs._Content.Widget
				]
			];
			// clang-format on
		}

		FText GetCaption() const { return FText::FromString(Caption.Get().ToString() + TEXT("!")); }
		void Ping(int32 Value) { OnPinged.ExecuteIfBound(Value); }

		int32 Count = 0;
		TAttribute<FText> Caption;
		FOnPinged OnPinged;
		TSharedPtr<SWidget> Header;
		TSharedPtr<STextBlock> CaptionBlock;
		TWeakPtr<SDeclaredPanel> SelfDuringConstruct;
	};

	/** Owns handlers bound to widget events, and dies before the widgets do. */
	class FHandlerOwner : public TSharedFromThis<FHandlerOwner>
	{
	public:
		void OnPinged(int32 Value) { Received.Add(Value); }
		FText GetText() const { return FText::FromString(TEXT("from owner")); }
		TArray<int32> Received;
	};

	FText StaticCaption(int32 Number)
	{
		return FText::AsNumber(Number);
	}

	void StaticPinged(int32 Value, TArray<int32>* Sink)
	{
		Sink->Add(Value);
	}

	/** A widget whose users see only its interface; New() makes the implementation. */
	class SMadeByNew : public SCompoundWidget
	{
	public:
		SLATE_USER_ARGS(SMadeByNew)
			: _Label(TEXT("unset"))
		{
		}
		SLATE_ARGUMENT(FString, Label)
		SLATE_END_ARGS()

		virtual void Construct(const FArguments& InArgs) = 0;
		virtual FString GetLabel() const = 0;
	};

	class SMadeByNewImpl : public SMadeByNew
	{
	public:
		virtual void Construct(const FArguments& InArgs) override { Label = InArgs._Label; }
		virtual FString GetLabel() const override { return Label; }

	private:
		FString Label;
	};

	class FDeclarativeSyntaxTest : public FHostEditorTest
	{
	};
}

TEST_F(FDeclarativeSyntaxTest, ConstructRunsOnceTheWidgetIsSharedAndTakesEveryKindOfArgument)
{
	TSharedPtr<SDeclaredPanel> Assigned;
	TSharedRef<STextBlock> HeaderWidget = SNew(STextBlock).Text(INVTEXT("header"));
	// clang-format off
	TSharedRef<SDeclaredPanel> Panel = SAssignNew(Assigned, SDeclaredPanel)
		.Caption(INVTEXT("hello"))
		.Header()
		[
			HeaderWidget
		]
		[
			SNew(STextBlock).Text(INVTEXT("content"))
		];
	// clang-format on

	EXPECT_EQ(Assigned, Panel);
	EXPECT_EQ(Panel->Count, 7);
	EXPECT_EQ(Panel->SelfDuringConstruct.Pin(), Panel);
	EXPECT_EQ(Panel->Header, HeaderWidget);
	EXPECT_EQ(Panel->CaptionBlock->GetText().ToString(), TEXT("hello!"));
	EXPECT_TRUE(WidgetQueries::FindWidgetByText(Panel, TEXT("content")).IsValid());
	EXPECT_EQ(Panel->GetTypeAsString(), TEXT("SDeclaredPanel"));
}

TSharedRef<SMadeByNew> SMadeByNew::New()
{
	return MakeShared<SMadeByNewImpl>();
}

TEST_F(FDeclarativeSyntaxTest, AWidgetDeclaredWithUserArgsIsMadeByItsNew)
{
	TSharedRef<SMadeByNew> Widget = SNew(SMadeByNew).Label(TEXT("made"));
	EXPECT_EQ(Widget->GetLabel(), TEXT("made"));
	EXPECT_EQ(Widget->GetTypeAsString(), TEXT("SMadeByNew"));
}

TEST_F(FDeclarativeSyntaxTest, EachWidgetKnowsTheLineThatDeclaredIt)
{
	const int32 FirstLine = __LINE__ + 1;
	TSharedRef<SMadeByNew> First = SNew(SMadeByNew);
	TSharedRef<SMadeByNew> Second = SNew(SMadeByNew);
	EXPECT_TRUE(First->GetReadableLocation().EndsWith(FString::Printf(TEXT("DeclarativeSyntaxTests.cpp(%d)"), FirstLine))) << TCHAR_TO_UTF8(*First->GetReadableLocation());
	EXPECT_TRUE(Second->GetReadableLocation().EndsWith(FString::Printf(TEXT("DeclarativeSyntaxTests.cpp(%d)"), FirstLine + 1))) << TCHAR_TO_UTF8(*Second->GetReadableLocation());
	EXPECT_EQ(First->GetCreatedInLocation(), FName(*First->GetReadableLocation()));
	EXPECT_EQ(Second->GetType(), FName(TEXT("SMadeByNew")));
}

TEST_F(FDeclarativeSyntaxTest, AttributeBindingsAreReadEachTime)
{
	int32 Calls = 0;
	TSharedRef<FHandlerOwner> Owner = MakeShared<FHandlerOwner>();
	struct FCase
	{
		const char* Name;
		TSharedRef<STextBlock> Block;
		FString Expected;
	};
	const FCase Cases[] = {
		{ "fixed", SNew(STextBlock).Text(INVTEXT("fixed")), TEXT("fixed") },
		{ "lambda", SNew(STextBlock).Text_Lambda([&Calls]()
						{ ++Calls; return INVTEXT("lambda"); }),
			TEXT("lambda") },
		{ "static", SNew(STextBlock).Text_Static(&StaticCaption, 42), TEXT("42") },
		{ "raw", SNew(STextBlock).Text_Raw(&Owner.Get(), &FHandlerOwner::GetText), TEXT("from owner") },
		{ "shared", SNew(STextBlock).Text(Owner, &FHandlerOwner::GetText), TEXT("from owner") },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Block->GetText().ToString(), Case.Expected) << Case.Name;
	}
	Cases[1].Block->GetText();
	EXPECT_EQ(Calls, 2);
}

TEST_F(FDeclarativeSyntaxTest, EventBindingsReachTheirHandlersAndSharedOnesStopWithTheirOwner)
{
	TArray<int32> StaticSink;
	TArray<int32> LambdaSink;
	TSharedRef<FHandlerOwner> Owner = MakeShared<FHandlerOwner>();
	TSharedRef<SDeclaredPanel> ToShared = SNew(SDeclaredPanel).OnPinged(Owner, &FHandlerOwner::OnPinged);
	TSharedRef<SDeclaredPanel> ToRaw = SNew(SDeclaredPanel).OnPinged_Raw(&Owner.Get(), &FHandlerOwner::OnPinged);
	TSharedRef<SDeclaredPanel> ToStatic = SNew(SDeclaredPanel).OnPinged_Static(&StaticPinged, &StaticSink);
	TSharedRef<SDeclaredPanel> ToLambda = SNew(SDeclaredPanel).OnPinged_Lambda([&LambdaSink](int32 Value)
		{ LambdaSink.Add(Value); });

	ToShared->Ping(1);
	ToRaw->Ping(2);
	ToStatic->Ping(3);
	ToLambda->Ping(4);
	EXPECT_EQ(Owner->Received, TArray<int32>({ 1, 2 }));
	EXPECT_EQ(StaticSink, TArray<int32>({ 3 }));
	EXPECT_EQ(LambdaSink, TArray<int32>({ 4 }));

	TWeakPtr<FHandlerOwner> WeakOwner = Owner;
	Owner = MakeShared<FHandlerOwner>();
	ASSERT_FALSE(WeakOwner.IsValid());
	ToShared->Ping(5);
	EXPECT_FALSE(ToShared->OnPinged.IsBound());
}

TEST_F(FDeclarativeSyntaxTest, SlotsKeepTheirLayoutSettings)
{
	// clang-format off
	TSharedRef<SVerticalBox> Box = SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.HAlign(HAlign_Right)
		.AutoHeight()
		.Padding(2.f, 3.f)
		[
			SNew(STextBlock)
		]
		+ SVerticalBox::Slot()
		[
			SNew(STextBlock)
		];
	TSharedRef<SHorizontalBox> Row = SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.FillWidth(0.5f)
		.VAlign(VAlign_Center)
		[
			SNew(STextBlock)
		];
	TSharedRef<SSplitter> Splitter = SNew(SSplitter)
		.Orientation(Orient_Vertical)
		+ SSplitter::Slot()
		.Value(0.1f)
		[
			SNew(STextBlock)
		]
		+ SSplitter::Slot()
		.Value(0.9f)
		[
			SNew(STextBlock)
		];
	// clang-format on

	ASSERT_EQ(Box->NumSlots(), 2);
	EXPECT_EQ(Box->GetSlot(0).GetSizeRule(), FSizeParam::SizeRule_Auto);
	EXPECT_EQ(Box->GetSlot(0).GetHorizontalAlignment(), HAlign_Right);
	EXPECT_EQ(Box->GetSlot(0).GetPadding(), FMargin(2.f, 3.f));
	EXPECT_EQ(Box->GetSlot(1).GetSizeRule(), FSizeParam::SizeRule_Stretch);
	EXPECT_EQ(Box->GetSlot(1).GetSizeValue(), 1.f);
	EXPECT_EQ(Row->GetSlot(0).GetSizeRule(), FSizeParam::SizeRule_Stretch);
	EXPECT_EQ(Row->GetSlot(0).GetSizeValue(), 0.5f);
	EXPECT_EQ(Row->GetSlot(0).GetVerticalAlignment(), VAlign_Center);
	ASSERT_EQ(Splitter->NumSlots(), 2);
	EXPECT_EQ(Splitter->GetOrientation(), Orient_Vertical);
	EXPECT_FLOAT_EQ(Splitter->SlotAt(0).GetSizeValue(), 0.1f);
	EXPECT_FLOAT_EQ(Splitter->SlotAt(1).GetSizeValue(), 0.9f);
}

TEST_F(FDeclarativeSyntaxTest, ChildrenKnowTheirParentAndAWidgetMovedElsewhereKeepsItsNewOne)
{
	TSharedRef<STextBlock> Shared = SNew(STextBlock);
	TSharedRef<SBox> First = SNew(SBox)[Shared];
	EXPECT_EQ(Shared->GetParentWidget(), First);

	TSharedRef<SBox> Second = SNew(SBox)[Shared];
	EXPECT_EQ(Shared->GetParentWidget(), Second);

	First = SNew(SBox);
	EXPECT_EQ(Shared->GetParentWidget(), Second) << "the old parent going away must not take the new link";

	Second = SNew(SBox);
	EXPECT_FALSE(Shared->GetParentWidget().IsValid());
}

TEST_F(FDeclarativeSyntaxTest, TemplateWidgetsAreTypedAsDeclared)
{
	typedef TSharedPtr<FString> FComboItemType;
	TArray<FComboItemType> Options;
	TSharedRef<SWidget> Combo = SNew(SComboBox<FComboItemType>).OptionsSource(&Options);

	EXPECT_EQ(Combo->GetTypeAsString(), TEXT("SComboBox<FComboItemType>"));
	EXPECT_TRUE(WidgetQueries::IsOfType(*Combo, TEXT("SComboBox")));
	EXPECT_TRUE(WidgetQueries::IsOfType(*Combo, TEXT("SComboBox<FComboItemType>")));
	EXPECT_FALSE(WidgetQueries::IsOfType(*Combo, TEXT("SComboButton")));
}

TEST_F(FDeclarativeSyntaxTest, AWidgetIsEnabledOnlyWhenEveryParentIs)
{
	TSharedPtr<SButton> Button;
	// clang-format off
	TSharedRef<SBox> Outer = SNew(SBox)
	[
		SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		[
			SAssignNew(Button, SButton)
		]
	];
	// clang-format on
	EXPECT_TRUE(Button->IsEnabled());
	Outer->SetEnabled(false);
	EXPECT_FALSE(Button->IsEnabled());
	Outer->SetEnabled(true);
	Button->SetEnabled(false);
	EXPECT_FALSE(Button->IsEnabled());
	EXPECT_TRUE(Outer->IsEnabled());
}
