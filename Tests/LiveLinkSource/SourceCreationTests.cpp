/*
 * Drives the Vexor source factory's connection panel in a host test window, with faked socket
 * subsystems supplying the adapter list, and records every source the panel reports back. SetUp
 * loads the editor module and finds the factory class by reflection. Each test opens panels
 * through OpenPanel, finds their controls by widget type and tree order, and acts on them through
 * Input as a user would. Panel choices outlive a single panel while the module stays loaded, so
 * TearDown works in a fixed order: it pumps pending tasks, destroys the tracked factories,
 * releases recorded sources, closes menus and windows, and only then unloads the module.
 */
#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "ILiveLinkSource.h"
#include "LiveLinkSourceFactory.h"
#include "Modules/ModuleManager.h"
#include "Runtime/Launch/Resources/Version.h"
#include "Support/FakeSocketSubsystem.h"
#include "Support/HostTestEnvironment.h"
#include "WidgetQueries.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"
#include "VexorLiveLinkConnectionSettings.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
	// Used both by LoadModule in SetUp and by UnloadModule in TearDown; the factory class is
	// expected in this module's /Script package.
	const FName EditorModuleName(TEXT("VexorLiveLinkEditor"));

	// One call of the host's creation callback, kept in call order so a test can inspect the
	// first, the last or a count.
	struct FCreatedSource
	{
		TSharedPtr<ILiveLinkSource> Source;
		// Parsed back by LastSettings through FVexorLiveLinkConnectionSettings::FromString, and
		// fed to CreateSource to rebuild a source.
		FString ConnectionString;
	};

	/**
	 * A connection panel as the Live Link panel shows it: the editor module loaded through its library,
	 * the factory found through reflection, the panel in a window, a user at the keyboard.
	 */
	class SourceCreationTest : public FHostEditorTest
	{
	protected:
		// A fatal ASSERT in SetUp skips the test body, so a module that fails to load or a missing
		// factory class fails the test instead of leaving FactoryClass null for NewFactory.
		void SetUp() override
		{
			ASSERT_NE(FModuleManager::Get().LoadModule(EditorModuleName), nullptr);
			FactoryClass = FindFactoryClass();
			ASSERT_NE(FactoryClass, nullptr);
		}

		void TearDown() override
		{
			// Runs pending main-thread work, such as a panel's deferred focus task, while the
			// factories and windows still exist.
			Environment.PumpMainThread();
			for (ULiveLinkSourceFactory* Factory : Factories)
			{
				DestroyFactory(Factory);
			}
			// Sources made by the module and its panels go before it unloads, as the editor lets them go.
			Created.Empty();
			FSlateApplication::Get().DismissAllMenus();
			// Iterates a copy, because each destroyed window leaves the application's own
			// top-level list.
			for (const TSharedRef<SWindow>& Window : TArray<TSharedRef<SWindow>>(FSlateApplication::Get().GetTopLevelWindows()))
			{
				FSlateApplication::Get().DestroyWindowImmediately(Window);
			}
			// Unloading resets the choices the panels remember for as long as the module is loaded.
			FModuleManager::Get().UnloadModule(EditorModuleName);
		}

		// Scans every loaded UClass and returns the first one with that exact name that also
		// derives from ULiveLinkSourceFactory. Null means the module registered no such class,
		// which SetUp turns into a failure.
		static UClass* FindFactoryClass()
		{
			for (TObjectIterator<UClass> It; It; ++It)
			{
				if (It->GetName() == TEXT("VexorLiveLinkSourceFactory") && It->IsChildOf(ULiveLinkSourceFactory::StaticClass()))
				{
					return *It;
				}
			}
			return nullptr;
		}

		// Each instance lives in the transient package and is tracked in Factories, so TearDown
		// can mark and collect it. FactoryClass must already be set by SetUp.
		ULiveLinkSourceFactory* NewFactory()
		{
			ULiveLinkSourceFactory* Factory = NewObject<ULiveLinkSourceFactory>(GetTransientPackage(), FactoryClass);
			Factories.Add(Factory);
			return Factory;
		}

		void DestroyFactory(ULiveLinkSourceFactory* Factory)
		{
			// Only a factory still tracked is destroyed. A test that destroys one and then reaches
			// TearDown therefore collects it once. The full garbage collection right after the
			// mark means the factory is gone before the caller's next line.
			if (Factories.Remove(Factory) > 0)
			{
#if ENGINE_MAJOR_VERSION >= 5
				Factory->MarkAsGarbage();
#else
				Factory->MarkPendingKill();
#endif
				CollectGarbage(RF_NoFlags);
			}
		}

		/** Opens a panel and shows it; the host's callback records every source it is given. */
		TSharedRef<SWidget> OpenPanel(ULiveLinkSourceFactory* Factory = nullptr, bool bRunDeferredTasks = true)
		{
			// With no factory passed, each panel gets a fresh one; passing one lets several panels
			// share a factory.
			Factory = Factory ? Factory : NewFactory();
			// The callback appends every source, valid or not, with its string to Created, so
			// tests can count confirmations as well as read them.
			TSharedPtr<SWidget> Panel = Factory->BuildCreationPanel(ULiveLinkSourceFactory::FOnLiveLinkSourceCreated::CreateLambda(
				[this](TSharedPtr<ILiveLinkSource> Source, FString ConnectionString)
				{ Created.Add({ Source, ConnectionString }); }));
			EXPECT_TRUE(Panel.IsValid());
			Environment.AddWindow(Panel.ToSharedRef());
			// Tests that must see the panel before its deferred tasks run pass false and pump the
			// main thread themselves.
			if (bRunDeferredTasks)
			{
				Environment.PumpMainThread();
			}
			return Panel.ToSharedRef();
		}

		// The two combos are told apart only by their order in the tree: index 0 is the server
		// list and index 1 the up-axis list.
		static TSharedRef<SWidget> ServerCombo(const TSharedRef<SWidget>& Panel)
		{
			return WidgetQueries::FindWidgetsOfType(Panel, TEXT("SComboBox"))[0];
		}
		static TSharedRef<SWidget> UpAxisCombo(const TSharedRef<SWidget>& Panel)
		{
			return WidgetQueries::FindWidgetsOfType(Panel, TEXT("SComboBox"))[1];
		}
		static TSharedRef<SEditableTextBox> RemoteBox(const TSharedRef<SWidget>& Panel)
		{
			// Takes the first editable text box in the panel; ToSharedRef fails if the panel has
			// none.
			return StaticCastSharedRef<SEditableTextBox>(WidgetQueries::FindWidgetOfType(Panel, TEXT("SEditableTextBox")).ToSharedRef());
		}
		static TSharedRef<SWidget> OkButton(const TSharedRef<SWidget>& Panel)
		{
			// The combo boxes hold buttons of their own; OK is the one that says so.
			return WidgetQueries::FindWidgets(Panel, [](const TSharedRef<SWidget>& Widget)
				{ return WidgetQueries::IsOfType(*Widget, TEXT("SButton")) && WidgetQueries::FindWidgetByText(Widget, TEXT("Ok")).IsValid(); })[0];
		}
		static FString ComboText(const TSharedRef<SWidget>& Combo)
		{
			// The first text block inside a combo shows its current selection; an unset text reads
			// as an empty string.
			return WidgetQueries::GetWidgetText(*WidgetQueries::FindWidgetOfType(Combo, TEXT("STextBlock"))).Get(FString());
		}

		/** Replaces the remote box's text as a user does: click, erase, type. */
		void ReplaceRemoteText(const TSharedRef<SWidget>& Panel, const FString& Text)
		{
			TSharedRef<SEditableTextBox> Box = RemoteBox(Panel);
			Input.Click(Box);
			Input.PressBackspace(Box->GetText().ToString().Len());
			Input.Type(Text);
		}

		FVexorLiveLinkConnectionSettings LastSettings() const
		{
			// Reads the most recent confirmation, so Created must hold at least one entry.
			return FVexorLiveLinkConnectionSettings::FromString(Created.Last().ConnectionString);
		}

		// Set once in SetUp; NewFactory instantiates it for every panel.
		UClass* FactoryClass = nullptr;
		// Factories not yet destroyed; DestroyFactory removes each, and TearDown destroys whatever
		// is left.
		TArray<ULiveLinkSourceFactory*> Factories;
		// Filled by the panels' callbacks and emptied in TearDown before the module unloads.
		TArray<FCreatedSource> Created;
	};
}

// Checks what the Live Link panel relies on to list the factory: a concrete class in the module's
// script package, a SubPanel menu entry, and a name and tooltip with fixed localization namespace
// and keys.
TEST_F(SourceCreationTest, FactoryAnswersTheLiveLinkPanel)
{
	ULiveLinkSourceFactory* Factory = NewFactory();
	EXPECT_EQ(FactoryClass->GetOutermost()->GetName(), FString(TEXT("/Script/VexorLiveLinkEditor")));
	EXPECT_FALSE(FactoryClass->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_EQ(Factory->GetMenuType(), ULiveLinkSourceFactory::EMenuType::SubPanel);
	EXPECT_EQ(int32(ULiveLinkSourceFactory::EMenuType::SubPanel), 0);

	const FText Name = Factory->GetSourceDisplayName();
	EXPECT_EQ(Name.ToString(), FString(TEXT("Vexor LiveLink")));
	EXPECT_EQ(FTextInspector::GetNamespace(Name).Get(FString()), FString(TEXT("VexorLiveLinkSourceFactory")));
	EXPECT_EQ(FTextInspector::GetKey(Name).Get(FString()), FString(TEXT("SourceDisplayName")));
	const FText Tooltip = Factory->GetSourceTooltip();
	EXPECT_EQ(Tooltip.ToString(), FString(TEXT("Creates a connection to a Vexor UDP Stream")));
	EXPECT_EQ(FTextInspector::GetKey(Tooltip).Get(FString()), FString(TEXT("SourceTooltip")));
}

TEST_F(SourceCreationTest, PanelLaysOutItsLabelledRowsInOrderAtItsWidth)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	TSharedRef<SWidget> Panel = OpenPanel();

	const TSharedPtr<SBox> Box = WidgetQueries::FindWidget<SBox>(Panel, TEXT("SBox"));
	ASSERT_TRUE(Box.IsValid());
	ASSERT_TRUE(Box->GetWidthOverride().IsSet());
	EXPECT_EQ(Box->GetWidthOverride().Get(), 250.f);

	// Each row: its label, then its control; the OK button last.
	const struct
	{
		const TCHAR* Text;
		const TCHAR* Key; // null: not a label
	} Expected[] = {
		{ TEXT("Vexor Server IP"), TEXT("Server:") },
		{ TEXT("192.168.1.20"), nullptr },
		{ TEXT("Vexor Remote IP"), TEXT("RemoteServer:") },
		{ TEXT("Vexor Up Axis"), TEXT("UpAxis") },
		{ TEXT("Y"), nullptr },
		{ TEXT("Ok"), TEXT("Ok") },
	};
	const TArray<TSharedRef<SWidget>> Blocks = WidgetQueries::FindWidgetsOfType(Panel, TEXT("STextBlock"));
	// The count is asserted first so the loop never indexes past Expected. On a mismatch, the
	// widget tree is printed to show what changed.
	ASSERT_EQ(Blocks.Num(), UE_ARRAY_COUNT(Expected)) << TCHAR_TO_UTF8(*WidgetQueries::DescribeWidgetTree(Panel));
	for (int32 Index = 0; Index < Blocks.Num(); ++Index)
	{
		const FText& Text = StaticCastSharedRef<STextBlock>(Blocks[Index])->GetText();
		EXPECT_EQ(Text.ToString(), FString(Expected[Index].Text)) << Index;
		// Entries with a key are localized labels. The adapter address and the axis letter come
		// from data, so only their text is compared.
		if (Expected[Index].Key)
		{
			EXPECT_EQ(FTextInspector::GetNamespace(Text).Get(FString()), FString(TEXT("VexorLiveLinkSourceEditor"))) << Index;
			EXPECT_EQ(FTextInspector::GetKey(Text).Get(FString()), FString(Expected[Index].Key)) << Index;
		}
	}
	// The remote box sits in the second row, after its label.
	const TArray<TSharedRef<SWidget>> All = WidgetQueries::GetDescendants(Panel);
	// Blocks[2] is the remote label and Blocks[3] the up-axis label, so the box's index in the
	// descendant order must fall between them.
	EXPECT_LT(All.IndexOfByKey(Blocks[2]), All.IndexOfByKey(StaticCastSharedRef<SWidget>(RemoteBox(Panel))));
	EXPECT_LT(All.IndexOfByKey(StaticCastSharedRef<SWidget>(RemoteBox(Panel))), All.IndexOfByKey(Blocks[3]));
}

TEST_F(SourceCreationTest, AdapterAndUpAxisChosenThenOkCreatesTheSource)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20"), TEXT("10.0.0.7") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	TSharedRef<SWidget> Panel = OpenPanel();

	// Before any choice, the panel shows the first adapter and Y up.
	EXPECT_EQ(ComboText(ServerCombo(Panel)), FString(TEXT("192.168.1.20")));
	EXPECT_EQ(ComboText(UpAxisCombo(Panel)), FString(TEXT("Y")));
	ASSERT_TRUE(Input.ChooseComboEntry(ServerCombo(Panel), TEXT("10.0.0.7")));
	ASSERT_TRUE(Input.ChooseComboEntry(UpAxisCombo(Panel), TEXT("Z")));
	ASSERT_TRUE(Input.Click(OkButton(Panel)));

	ASSERT_EQ(Created.Num(), 1) << TCHAR_TO_UTF8(*WidgetQueries::DescribeWidgetTree(Panel));
	ASSERT_TRUE(Created[0].Source.IsValid());
	EXPECT_EQ(LastSettings().ServerAddress, FString(TEXT("10.0.0.7")));
	EXPECT_TRUE(LastSettings().bIsZUp);
	// The created source names its machine after the chosen server, 10.0.0.7.
	EXPECT_EQ(Created[0].Source->GetSourceMachineName().ToString(), FString(TEXT("10.0.0.7")));

	// The host re-creates the same source from the string it stored.
	TSharedPtr<ILiveLinkSource> Recreated = NewFactory()->CreateSource(Created[0].ConnectionString);
	ASSERT_TRUE(Recreated.IsValid());
	EXPECT_EQ(Recreated->GetSourceMachineName().ToString(), FString(TEXT("10.0.0.7")));
	// A fresh factory given only the stored string yields a source of the same type for the same
	// address.
	EXPECT_EQ(Recreated->GetSourceType().ToString(), Created[0].Source->GetSourceType().ToString());
}

TEST_F(SourceCreationTest, RemoteAddressTypedCommittedAndConfirmedWithEnter)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	TSharedRef<SWidget> Panel = OpenPanel();

	// The remote box is disabled while an adapter is selected and becomes enabled once the remote
	// entry is chosen.
	EXPECT_FALSE(RemoteBox(Panel)->IsEnabled());
	ASSERT_TRUE(Input.ChooseComboEntry(ServerCombo(Panel), TEXT("Remote Server IP")));
	EXPECT_TRUE(RemoteBox(Panel)->IsEnabled());
	ReplaceRemoteText(Panel, TEXT("203.0.113.9"));
	Input.PressEnter(); // commits the address and moves focus to OK
	ASSERT_TRUE(Input.ChooseComboEntry(UpAxisCombo(Panel), TEXT("Z")));
	// Neither committing the address nor changing the axis raises the callback; only the second
	// Enter does.
	EXPECT_TRUE(Created.IsEmpty());
	Input.PressEnter(); // confirms

	ASSERT_EQ(Created.Num(), 1);
	EXPECT_EQ(LastSettings().ServerAddress, FString(TEXT("203.0.113.9")));
	EXPECT_TRUE(LastSettings().bIsZUp);

	// Every confirmation raises the event again.
	Input.PressEnter();
	EXPECT_EQ(Created.Num(), 2);
}

TEST_F(SourceCreationTest, EnterThatReachesThePanelItselfConfirmsItsChoices)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20"), TEXT("10.0.0.7") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	TSharedRef<SWidget> Panel = OpenPanel();
	ASSERT_TRUE(Input.ChooseComboEntry(ServerCombo(Panel), TEXT("10.0.0.7")));
	ASSERT_TRUE(Input.ChooseComboEntry(UpAxisCombo(Panel), TEXT("Z")));

	// Its OK button and text box take Enter themselves; a key that bubbles past them reaches the panel.
	const FKeyEvent OtherKey(EKeys::A, FModifierKeysState(), 0, false, 0, 0);
	// OnKeyDown is called on the panel directly, bypassing its children. A key other than Enter is
	// left unhandled and creates nothing.
	EXPECT_FALSE(Panel->OnKeyDown(FGeometry(), OtherKey).IsEventHandled());
	EXPECT_TRUE(Created.IsEmpty());
	const FKeyEvent Enter(EKeys::Enter, FModifierKeysState(), 0, false, 0, 0);
	EXPECT_TRUE(Panel->OnKeyDown(FGeometry(), Enter).IsEventHandled());
	ASSERT_EQ(Created.Num(), 1);
	EXPECT_EQ(LastSettings().ServerAddress, FString(TEXT("10.0.0.7")));
	EXPECT_TRUE(LastSettings().bIsZUp);
}

TEST_F(SourceCreationTest, RemoteEntryTakesTheUncommittedTextAndALaterCommitReplacesIt)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	TSharedRef<SWidget> Panel = OpenPanel();

	ASSERT_TRUE(Input.ChooseComboEntry(ServerCombo(Panel), TEXT("Remote Server IP")));
	ReplaceRemoteText(Panel, TEXT("10.0.0.1"));
	Input.PressEnter(); // remembered from now on
	ASSERT_TRUE(Input.ChooseComboEntry(ServerCombo(Panel), TEXT("192.168.1.20")));
	// The box holds text that was never committed when the remote entry is chosen again: that text,
	// not the remembered address, is what OK sends.
	RemoteBox(Panel)->SetText(FText::FromString(TEXT("10.1.1.1")));
	ASSERT_TRUE(Input.ChooseComboEntry(ServerCombo(Panel), TEXT("Remote Server IP")));
	Input.Click(OkButton(Panel));
	EXPECT_EQ(LastSettings().ServerAddress, FString(TEXT("10.1.1.1")));

	ReplaceRemoteText(Panel, TEXT("10.2.2.2"));
	Input.MoveFocusTo(OkButton(Panel)); // leaving the box commits it
	Input.Click(OkButton(Panel));
	EXPECT_EQ(LastSettings().ServerAddress, FString(TEXT("10.2.2.2")));
	// The up axis was never changed in this test, so it stays at the Y default and bIsZUp is
	// false.
	EXPECT_FALSE(LastSettings().bIsZUp);
}

TEST_F(SourceCreationTest, ChoicesAreRememberedAcrossPanelsEvenWithoutOk)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20"), TEXT("10.0.0.7") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	{
		TSharedRef<SWidget> First = OpenPanel();
		ASSERT_TRUE(Input.ChooseComboEntry(ServerCombo(First), TEXT("Remote Server IP")));
		ReplaceRemoteText(First, TEXT("10.9.9.9"));
		Input.PressEnter();
		ASSERT_TRUE(Input.ChooseComboEntry(UpAxisCombo(First), TEXT("Z")));
		// An address typed but never committed is not remembered.
		ReplaceRemoteText(First, TEXT("10.8.8.8"));
	}
	// Nothing was confirmed in the first panel, so the callback never ran.
	EXPECT_TRUE(Created.IsEmpty());

	// Looked at before its focus task runs: moving focus out of the first panel's box would commit it.
	TSharedRef<SWidget> Second = OpenPanel(nullptr, false);
	EXPECT_EQ(ComboText(ServerCombo(Second)), FString(TEXT("Remote Server IP")));
	EXPECT_EQ(ComboText(UpAxisCombo(Second)), FString(TEXT("Z")));
	EXPECT_EQ(RemoteBox(Second)->GetText().ToString(), FString(TEXT("10.9.9.9")));
	EXPECT_TRUE(RemoteBox(Second)->IsEnabled());
	Environment.PumpMainThread();
	Input.Click(OkButton(Second));
	ASSERT_EQ(Created.Num(), 1);
	EXPECT_EQ(LastSettings().ServerAddress, FString(TEXT("10.9.9.9")));
	EXPECT_TRUE(LastSettings().bIsZUp);

	// Back to an adapter: the next panel opens on it, with the remote box disabled.
	ASSERT_TRUE(Input.ChooseComboEntry(ServerCombo(Second), TEXT("10.0.0.7")));
	TSharedRef<SWidget> Third = OpenPanel();
	EXPECT_EQ(ComboText(ServerCombo(Third)), FString(TEXT("10.0.0.7")));
	EXPECT_FALSE(RemoteBox(Third)->IsEnabled());
	Input.Click(OkButton(Third));
	ASSERT_EQ(Created.Num(), 2);
	EXPECT_EQ(LastSettings().ServerAddress, FString(TEXT("10.0.0.7")));
	// Z up was chosen in the first panel and is carried through the second panel into the third.
	EXPECT_TRUE(LastSettings().bIsZUp);
}

TEST_F(SourceCreationTest, RememberedAdapterThatIsGoneFallsBackToTheFirstEntry)
{
	{
		FFakeSocketSubsystem Fake({ TEXT("192.168.1.20"), TEXT("10.0.0.7") });
		FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
		TSharedRef<SWidget> Panel = OpenPanel();
		ASSERT_TRUE(Input.ChooseComboEntry(ServerCombo(Panel), TEXT("10.0.0.7")));
	}
	FFakeSocketSubsystem Changed({ TEXT("172.16.0.3"), TEXT("192.168.1.20") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Changed);
	TSharedRef<SWidget> Panel = OpenPanel();
	EXPECT_EQ(ComboText(ServerCombo(Panel)), FString(TEXT("172.16.0.3")));
	Input.Click(OkButton(Panel));
	EXPECT_EQ(LastSettings().ServerAddress, FString(TEXT("172.16.0.3")));

	// The fallback is what the next panel remembers, even once the old adapter is back.
	FFakeSocketSubsystem Back({ TEXT("10.0.0.7"), TEXT("172.16.0.3") });
	FScopedSocketSubsystem BackScope(PLATFORM_SOCKETSUBSYSTEM, &Back);
	TSharedRef<SWidget> Next = OpenPanel();
	EXPECT_EQ(ComboText(ServerCombo(Next)), FString(TEXT("172.16.0.3")));
	Input.Click(OkButton(Next));
	EXPECT_EQ(LastSettings().ServerAddress, FString(TEXT("172.16.0.3")));
}

TEST_F(SourceCreationTest, DefaultAdapterIsPreferredOnFirstUse)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20"), TEXT("127.0.0.1") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	TSharedRef<SWidget> Panel = OpenPanel();
	EXPECT_EQ(ComboText(ServerCombo(Panel)), FString(TEXT("127.0.0.1")));
	Input.Click(OkButton(Panel));
	ASSERT_EQ(Created.Num(), 1);
	EXPECT_EQ(LastSettings().ServerAddress, FString(TEXT("127.0.0.1")));
}

TEST_F(SourceCreationTest, WithoutNetworkingOnlyTheRemoteEntryIsOfferedAndItsBoxIsUsable)
{
	// No socket subsystem exists for this test, so no adapter can be listed.
	FScopedNoSocketSubsystems NoNetworking;
	TSharedRef<SWidget> Panel = OpenPanel();
	EXPECT_EQ(ComboText(ServerCombo(Panel)), FString(TEXT("Remote Server IP")));
	// First use: the remote entry is selected without any selection change, and the box still takes input.
	EXPECT_TRUE(RemoteBox(Panel)->IsEnabled());
	Input.Click(OkButton(Panel));
	// The untouched remote entry sends 127.0.0.1.
	EXPECT_EQ(LastSettings().ServerAddress, FString(TEXT("127.0.0.1")));

	ReplaceRemoteText(Panel, TEXT("198.51.100.4"));
	// The first Enter commits the typed address and the second confirms, so the second
	// confirmation carries 198.51.100.4.
	Input.PressEnter();
	Input.PressEnter();
	EXPECT_EQ(LastSettings().ServerAddress, FString(TEXT("198.51.100.4")));
}

TEST_F(SourceCreationTest, InvalidLocalHostAddressListsOnlyTheRemoteEntry)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20") }, TEXT("0.0.0.0"), false);
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	TSharedRef<SWidget> Panel = OpenPanel();
	// The open menu's entries are searched outside the panel's own tree.
	Input.OpenMenu(ServerCombo(Panel));
	EXPECT_FALSE(WidgetQueries::FindWidgetByTextAnywhere(TEXT("192.168.1.20")).IsValid());
	EXPECT_TRUE(WidgetQueries::FindWidgetByTextAnywhere(TEXT("Remote Server IP")).IsValid());
}

TEST_F(SourceCreationTest, OkButtonTakesFocusOnceTheMainThreadRunsTheDeferredTask)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	ULiveLinkSourceFactory* Factory = NewFactory();
	// Built by hand with an unbound delegate instead of through OpenPanel, so nothing reaches
	// Created and no main-thread pump has run yet.
	TSharedRef<SWidget> Panel = Factory->BuildCreationPanel(ULiveLinkSourceFactory::FOnLiveLinkSourceCreated()).ToSharedRef();
	Environment.AddWindow(Panel);
	EXPECT_FALSE(OkButton(Panel)->HasKeyboardFocus());
	Environment.PumpMainThread();
	EXPECT_TRUE(OkButton(Panel)->HasKeyboardFocus());
	// With an unbound host callback a confirmation creates nothing the host could see, and nothing fails.
	EXPECT_TRUE(Input.PressEnter());
}

TEST_F(SourceCreationTest, FactoryDestroyedBeforeOkCreatesNothing)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	ULiveLinkSourceFactory* Factory = NewFactory();
	TSharedRef<SWidget> Panel = OpenPanel(Factory);
	// The factory is collected while its panel stays open; clicking OK afterwards reports no
	// source.
	DestroyFactory(Factory);
	Input.Click(OkButton(Panel));
	EXPECT_TRUE(Created.IsEmpty());
}

TEST_F(SourceCreationTest, TwoPanelsOfOneFactoryCreateTheirOwnSources)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20"), TEXT("10.0.0.7") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	ULiveLinkSourceFactory* Factory = NewFactory();
	TSharedRef<SWidget> First = OpenPanel(Factory);
	TSharedRef<SWidget> Second = OpenPanel(Factory);
	ASSERT_TRUE(Input.ChooseComboEntry(ServerCombo(Second), TEXT("10.0.0.7")));
	Input.Click(OkButton(First));
	Input.Click(OkButton(Second));
	ASSERT_EQ(Created.Num(), 2);
	// Two confirmations give two distinct source objects.
	EXPECT_NE(Created[0].Source, Created[1].Source);
	EXPECT_EQ(FVexorLiveLinkConnectionSettings::FromString(Created[0].ConnectionString).ServerAddress, FString(TEXT("192.168.1.20")));
	EXPECT_EQ(FVexorLiveLinkConnectionSettings::FromString(Created[1].ConnectionString).ServerAddress, FString(TEXT("10.0.0.7")));
}

TEST_F(SourceCreationTest, CreateSourceOfAnEmptyStringUsesTheRecordsDefaults)
{
	TSharedPtr<ILiveLinkSource> Source = NewFactory()->CreateSource(FString());
	ASSERT_TRUE(Source.IsValid());
	// The expected address is whatever a default-constructed record holds, not a fixed literal.
	EXPECT_EQ(Source->GetSourceMachineName().ToString(), FVexorLiveLinkConnectionSettings().ServerAddress);
}
