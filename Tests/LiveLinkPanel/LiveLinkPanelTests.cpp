#include "CoreMinimal.h"
#include "DetailsViewInspection.h"
#include "Framework/Application/SlateApplication.h"
#include "IDetailsView.h"
#include "ILiveLinkSource.h"
#include "LiveLinkClient.h"
#include "LiveLinkPanelTestFactories.h"
#include "LiveLinkSourceSettings.h"
#include "LiveLinkTestSource.h"
#include "Modules/ModuleManager.h"
#include "Roles/LiveLinkAnimationRole.h"
#include "Roles/LiveLinkAnimationTypes.h"
#include "Runtime/Launch/Resources/Version.h"
#include "SLiveLinkClientPanel.h"
#include "Support/FakeSocketSubsystem.h"
#include "Support/HostTestEnvironment.h"
#include "UObject/UObjectGlobals.h"
#include "VexorLiveLinkConnectionSettings.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SEditableTextBox.h"

#include <gtest/gtest.h>

namespace
{
	const FName EditorModuleName(TEXT("VexorLiveLinkEditor"));
	const TCHAR* const VexorFactoryPath = TEXT("/Script/VexorLiveLinkEditor.VexorLiveLinkSourceFactory");
	const TCHAR* const MenuEntryFactoryPath = TEXT("/Script/LiveLinkTestFactories.LiveLinkTestMenuEntryFactory");

	FString VexorConnectionString(const TCHAR* Address, bool bIsZUp)
	{
		FVexorLiveLinkConnectionSettings Settings;
		Settings.ServerAddress = Address;
		Settings.bIsZUp = bIsZUp;
		return Settings.ToString();
	}

	std::string Describe(const TArray<FString>& Lines)
	{
		return TCHAR_TO_UTF8(*FString::Join(Lines, TEXT("\n")));
	}

	/** The lines of one log category at Warning or Error, as the Message Log takes them. */
	class FLiveLinkLogCapture : public FOutputDevice
	{
	public:
		FLiveLinkLogCapture() { GLog->AddOutputDevice(this); }
		virtual ~FLiveLinkLogCapture() override { GLog->RemoveOutputDevice(this); }
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			if (Category == FName(TEXT("LogLiveLink")))
			{
				Lines.Add(FString(ToString(Verbosity)) + TEXT(": ") + V);
			}
		}
		TArray<FString> Lines;
	};
}

/**
 * The Live Link window's panel over a client of its own, with the Vexor editor module loaded by name
 * and a preset kept in memory by the delegates the editor gives the panel.
 */
class LiveLinkPanelTest : public FHostEditorTest
{
protected:
	void SetUp() override
	{
		ASSERT_NE(FModuleManager::Get().LoadModule(EditorModuleName), nullptr);
		VexorFactoryClass = FindObject<UClass>(nullptr, VexorFactoryPath);
		ASSERT_NE(VexorFactoryClass, nullptr);
		Client = MakeShared<FLiveLinkClient>();
		// clang-format off
		Panel = SNew(SLiveLinkClientPanel, Client.ToSharedRef())
			.OnSavePreset_Lambda([this](const TArray<FLiveLinkSourcePreset>& Preset)
				{
					++SaveCount;
					if (bSaveSucceeds)
					{
						StoredPreset = Preset;
						bHasStoredPreset = true;
					}
					return bSaveSucceeds;
				})
			.OnLoadPreset_Lambda([this](TArray<FLiveLinkSourcePreset>& OutPreset)
				{
					OutPreset = StoredPreset;
					return bHasStoredPreset;
				});
		// clang-format on
		Environment.AddWindow(Panel.ToSharedRef());
		Input.Tick();
	}

	void TearDown() override
	{
		// Deferred focus tasks and open menus hold the module's widgets; they go before it unloads.
		Environment.PumpMainThread();
		FSlateApplication::Get().DismissAllMenus();
		for (const TSharedRef<SWindow>& Window : TArray<TSharedRef<SWindow>>(FSlateApplication::Get().GetTopLevelWindows()))
		{
			FSlateApplication::Get().DestroyWindowImmediately(Window);
		}
		Panel.Reset();
		Client.Reset();
		CollectGarbage(RF_NoFlags);
		FModuleManager::Get().UnloadModule(EditorModuleName);
	}

	TSharedRef<SWidget> PanelWidget() const { return Panel.ToSharedRef(); }

	/** The button that shows Text, under Root (the panel unless said otherwise). */
	TSharedPtr<SWidget> FindButton(const FString& Text, TSharedPtr<SWidget> Root = nullptr) const
	{
		TArray<TSharedRef<SWidget>> Found = WidgetQueries::FindWidgets(Root.IsValid() ? Root.ToSharedRef() : PanelWidget(), [&Text](const TSharedRef<SWidget>& Widget)
			{ return WidgetQueries::IsOfType(*Widget, TEXT("SButton")) && WidgetQueries::FindWidgetByText(Widget, Text).IsValid(); });
		return Found.Num() > 0 ? TSharedPtr<SWidget>(Found[0]) : nullptr;
	}

	TSharedRef<SWidget> SourceMenuButton() const { return WidgetQueries::FindWidgetOfType(PanelWidget(), TEXT("SComboButton")).ToSharedRef(); }
	TSharedRef<SWidget> SourceList() const { return WidgetQueries::FindWidgetOfType(PanelWidget(), TEXT("SListView")).ToSharedRef(); }

	/** The content of the menu opened last; null when no menu is open. */
	static TSharedPtr<SWidget> TopMenuContent()
	{
		const TArray<TSharedRef<IMenu>> Menus = FSlateApplication::Get().GetOpenMenus();
		return Menus.Num() > 0 ? Menus.Last()->GetContent() : nullptr;
	}

	/** Each row of the list as a user reads it: type | machine name | status. */
	TArray<FString> ListedSources()
	{
		Input.Tick();
		TArray<FString> Rows;
		for (const TSharedRef<SWidget>& Row : WidgetQueries::FindWidgetsOfType(SourceList(), TEXT("STableRow")))
		{
			TArray<FString> Texts;
			for (const TSharedRef<SWidget>& Text : WidgetQueries::FindWidgetsOfType(Row, TEXT("STextBlock")))
			{
				Texts.Add(WidgetQueries::GetWidgetText(*Text).Get(FString()));
			}
			// A Vexor source's status depends on the default port, which another source or program may
			// hold, and on the socket subsystem a test installs; the source's own tests check it.
			if (Texts.Num() == 3 && Texts[0] == TEXT("Vexor"))
			{
				Texts[2] = TEXT("(status)");
			}
			Rows.Add(FString::Join(Texts, TEXT(" | ")));
		}
		return Rows;
	}

	static FString FocusedText()
	{
		TSharedPtr<SWidget> Focused = FSlateApplication::Get().GetKeyboardFocusedWidget();
		TSharedPtr<SWidget> Text = Focused.IsValid() ? WidgetQueries::FindWidgetOfType(Focused.ToSharedRef(), TEXT("STextBlock")) : nullptr;
		return Text.IsValid() ? WidgetQueries::GetWidgetText(*Text).Get(FString()) : FString();
	}

	bool StatusLineShows(const FString& Text) const { return WidgetQueries::FindWidgetByText(PanelWidget(), Text).IsValid(); }

	/** What the Vexor factory's panel does on OK, without the panel: for sources a test starts from. */
	void AddVexorSource(const TCHAR* Address, bool bIsZUp = false)
	{
		const FString String = VexorConnectionString(Address, bIsZUp);
		Client->MakeSourceCreatedCallback(VexorFactoryClass).ExecuteIfBound(VexorFactoryClass->GetDefaultObject<ULiveLinkSourceFactory>()->CreateSource(String), String);
	}

	/** Replaces the remote address box's text as a user does: click, erase, type. */
	void ReplaceRemoteText(const TSharedRef<SWidget>& CreationPanel, const FString& Text)
	{
		TSharedRef<SEditableTextBox> Box = StaticCastSharedRef<SEditableTextBox>(WidgetQueries::FindWidgetOfType(CreationPanel, TEXT("SEditableTextBox")).ToSharedRef());
		Input.Click(Box);
		Input.PressBackspace(Box->GetText().ToString().Len());
		Input.Type(Text);
	}

	UClass* VexorFactoryClass = nullptr;
	TSharedPtr<FLiveLinkClient> Client;
	TSharedPtr<SLiveLinkClientPanel> Panel;
	TArray<FLiveLinkSourcePreset> StoredPreset;
	bool bHasStoredPreset = false;
	bool bSaveSucceeds = true;
	int32 SaveCount = 0;
};

TEST_F(LiveLinkPanelTest, SourceMenuListsEveryFactoryByNameWithItsTooltip)
{
	// Named here so that its library, which registers the class, is loaded with the test.
	ASSERT_FALSE(ULiveLinkPanelTestDisabledFactory::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_EQ(SourceMenuButton()->GetToolTipText().ToString(), FString(TEXT("Add a Live Link source")));
	ASSERT_TRUE(Input.OpenMenu(SourceMenuButton()).IsValid());
	const TSharedRef<SWidget> Menu = TopMenuContent().ToSharedRef();

	struct FExpectedEntry
	{
		const TCHAR* Name;
		const TCHAR* Tooltip;
		bool bEnabled;
	};
	const FExpectedEntry Expected[] = {
		{ TEXT("Disabled Test"), TEXT("Cannot create sources now"), false },
		{ TEXT("Menu Entry Test"), TEXT("Creates test sources"), true },
		{ TEXT("Test Vexor"), TEXT("Creates Vexor sources"), true },
		{ TEXT("Vexor LiveLink"), TEXT("Creates a connection to a Vexor UDP Stream"), true },
	};
	TArray<FString> Names;
	for (const TSharedRef<SWidget>& Button : WidgetQueries::FindWidgetsOfType(Menu, TEXT("SButton")))
	{
		Names.Add(WidgetQueries::GetWidgetText(*WidgetQueries::FindWidgetOfType(Button, TEXT("STextBlock"))).Get(FString()));
	}
	ASSERT_EQ(Names.Num(), int32(UE_ARRAY_COUNT(Expected))) << Describe(Names);
	for (const FExpectedEntry& Entry : Expected)
	{
		const TSharedPtr<SWidget> Button = FindButton(Entry.Name, Menu);
		ASSERT_TRUE(Button.IsValid()) << TCHAR_TO_UTF8(Entry.Name);
		EXPECT_EQ(Button->GetToolTipText().ToString(), FString(Entry.Tooltip));
		EXPECT_EQ(Button->IsEnabled(), Entry.bEnabled) << TCHAR_TO_UTF8(Entry.Name);
	}

	// A disabled entry takes no click; a sub-panel entry whose factory builds no panel opens nothing.
	FLiveLinkLogCapture Log;
	Input.Click(FindButton(TEXT("Disabled Test"), Menu).ToSharedRef());
	Input.Click(FindButton(TEXT("Test Vexor"), Menu).ToSharedRef());
	EXPECT_EQ(TopMenuContent(), TSharedPtr<SWidget>(Menu));
	EXPECT_TRUE(Client->GetSources().IsEmpty());
	EXPECT_EQ(Log.Lines.Num(), 1) << Describe(Log.Lines);
}

TEST_F(LiveLinkPanelTest, VexorSourceAddedWithTheKeyboardOnly)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	const TSharedRef<SWidget> SourceButton = FindButton(TEXT("Source")).ToSharedRef();
	ASSERT_TRUE(Input.MoveFocusTo(SourceButton));

	ASSERT_TRUE(Input.PressEnter());
	ASSERT_TRUE(TopMenuContent().IsValid());
	EXPECT_EQ(FocusedText(), FString(TEXT("Menu Entry Test"))); // the first entry that can be chosen
	for (int32 Press = 0; Press < 4 && FocusedText() != TEXT("Vexor LiveLink"); ++Press)
	{
		Input.PressKey(EKeys::Down);
	}
	ASSERT_EQ(FocusedText(), FString(TEXT("Vexor LiveLink")));
	const TSharedPtr<SWidget> Menu = TopMenuContent();
	ASSERT_TRUE(Input.PressEnter());
	ASSERT_NE(TopMenuContent(), Menu) << "the creation panel did not open";
	Environment.PumpMainThread(); // the panel's OK button takes focus
	ASSERT_TRUE(Input.PressEnter());

	EXPECT_EQ(ListedSources(), TArray<FString>{ TEXT("Vexor | 192.168.1.20 | (status)") });
	EXPECT_FALSE(FSlateApplication::Get().AnyMenusVisible());
	// Focus is back where the user opened the menu, ready for the next source.
	EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), TSharedPtr<SWidget>(SourceButton));
}

TEST_F(LiveLinkPanelTest, VexorSourceWithARemoteAddressAndZUp)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	ASSERT_TRUE(Input.OpenMenu(SourceMenuButton()).IsValid());
	ASSERT_TRUE(Input.Click(FindButton(TEXT("Vexor LiveLink"), TopMenuContent()).ToSharedRef()));
	const TSharedRef<SWidget> CreationPanel = TopMenuContent().ToSharedRef();
	Environment.PumpMainThread();
	const TArray<TSharedRef<SWidget>> Combos = WidgetQueries::FindWidgetsOfType(CreationPanel, TEXT("SComboBox"));
	ASSERT_EQ(Combos.Num(), 2);

	ASSERT_TRUE(Input.ChooseComboEntry(Combos[0], TEXT("Remote Server IP")));
	ReplaceRemoteText(CreationPanel, TEXT("203.0.113.9"));
	Input.PressEnter(); // commits the address
	ASSERT_TRUE(Input.ChooseComboEntry(Combos[1], TEXT("Z")));
	EXPECT_TRUE(Client->GetSources().IsEmpty());
	Input.PressEnter(); // confirms

	EXPECT_EQ(ListedSources(), TArray<FString>{ TEXT("Vexor | 203.0.113.9 | (status)") });
	EXPECT_FALSE(FSlateApplication::Get().AnyMenusVisible());
	const TArray<FGuid> Sources = Client->GetSources();
	ASSERT_EQ(Sources.Num(), 1);
	ULiveLinkSourceSettings* Settings = Client->GetSourceSettings(Sources[0]);
	EXPECT_EQ(Settings->Factory.Get(), VexorFactoryClass);
	EXPECT_TRUE(FVexorLiveLinkConnectionSettings::FromString(Settings->ConnectionString).bIsZUp);
}

TEST_F(LiveLinkPanelTest, ClosedMenusLetGoOfTheFactoriesWidgets)
{
	// The creation panel's code belongs to a module that may be unloaded while the Live Link window stays open.
	ASSERT_TRUE(Input.OpenMenu(SourceMenuButton()).IsValid());
	const TWeakPtr<SWidget> Menu = TopMenuContent();
	ASSERT_TRUE(Input.Click(FindButton(TEXT("Vexor LiveLink"), TopMenuContent()).ToSharedRef()));
	const TWeakPtr<SWidget> CreationPanel = TopMenuContent();
	ASSERT_NE(CreationPanel.Pin(), Menu.Pin());
	Environment.PumpMainThread();

	// Escape in a menu closes every open menu, as the engine's menu stack does.
	ASSERT_TRUE(Input.PressEscape());
	EXPECT_FALSE(CreationPanel.IsValid());
	EXPECT_FALSE(Menu.IsValid());
	EXPECT_FALSE(FSlateApplication::Get().AnyMenusVisible());
	EXPECT_TRUE(Client->GetSources().IsEmpty());
}

TEST_F(LiveLinkPanelTest, PlainMenuEntryCreatesItsSourceAtOnce)
{
	ASSERT_TRUE(Input.OpenMenu(SourceMenuButton()).IsValid());
	ASSERT_TRUE(Input.Click(FindButton(TEXT("Menu Entry Test"), TopMenuContent()).ToSharedRef()));

	EXPECT_EQ(ListedSources(), TArray<FString>{ TEXT("Test |  | Idle") });
	EXPECT_FALSE(FSlateApplication::Get().AnyMenusVisible());
	EXPECT_EQ(Client->CaptureSourcePreset()[0].FactoryClass, FString(MenuEntryFactoryPath));
}

TEST_F(LiveLinkPanelTest, ListFollowsTheClientsSourcesAndTheirStatus)
{
	AddVexorSource(TEXT("10.0.0.1"));
	const TSharedRef<FLiveLinkTestSource> TestSource = MakeShared<FLiveLinkTestSource>(TEXT("here"));
	Client->AddSource(TestSource);
	const TArray<FString> Expected = { TEXT("Vexor | 10.0.0.1 | (status)"), TEXT("Test | here | Idle") };
	EXPECT_EQ(ListedSources(), Expected) << Describe(ListedSources());

	TestSource->ShutdownRequests = 1; // the source reports a new status; nothing tells the client
	EXPECT_EQ(ListedSources().Last(), FString(TEXT("Test | here | Stopping")));

	ASSERT_TRUE(Input.Click(FindButton(TEXT("Remove All Sources")).ToSharedRef()));
	EXPECT_TRUE(ListedSources().IsEmpty());
	EXPECT_FALSE(FindButton(TEXT("Remove All Sources"))->IsEnabled());
}

TEST_F(LiveLinkPanelTest, SelectedSourceIsRemovedByTheButtonOrTheDeleteKey)
{
	for (const bool bWithDeleteKey : { false, true })
	{
		Client->RemoveAllSources();
		AddVexorSource(TEXT("10.0.0.1"));
		AddVexorSource(TEXT("10.0.0.2"));
		const TSharedRef<SWidget> RemoveButton = FindButton(TEXT("Remove Source")).ToSharedRef();
		EXPECT_FALSE(RemoveButton->IsEnabled());

		ASSERT_TRUE(Input.ClickListRow(SourceList(), TEXT("10.0.0.2")));
		EXPECT_TRUE(RemoveButton->IsEnabled());
		if (bWithDeleteKey)
		{
			EXPECT_TRUE(Input.PressKey(EKeys::Delete));
		}
		else
		{
			EXPECT_TRUE(Input.Click(RemoveButton));
		}

		EXPECT_EQ(ListedSources(), TArray<FString>{ TEXT("Vexor | 10.0.0.1 | (status)") }) << (bWithDeleteKey ? "Delete key" : "button");
		EXPECT_FALSE(RemoveButton->IsEnabled());
		// With nothing selected, neither removes anything.
		EXPECT_FALSE(Input.PressKey(EKeys::Delete));
		EXPECT_EQ(Client->GetSources().Num(), 1);
	}
}

TEST_F(LiveLinkPanelTest, ConnectionStringEditedInTheSelectedSourcesDetailsMovesTheSource)
{
	AddVexorSource(TEXT("10.0.0.1"));
	AddVexorSource(TEXT("10.0.0.2"));
	ASSERT_TRUE(Input.ClickListRow(SourceList(), TEXT("10.0.0.2")));
	Input.Tick();

	// The details of the selected source show its connection string in an editable box.
	const TSharedRef<IDetailsView> Details = StaticCastSharedRef<IDetailsView>(WidgetQueries::FindWidgetOfType(PanelWidget(), TEXT("SDetailsView")).ToSharedRef());
	const TOptional<FDetailsViewCategoryInfo> Category = DetailsViewInspection::FindCategory(*Details, TEXT("Settings"));
	ASSERT_TRUE(Category.IsSet());
	const FDetailsViewRowInfo* Row = Category.GetValue().Rows.FindByPredicate([](const FDetailsViewRowInfo& Info)
		{ return Info.FilterText.ToString() == TEXT("Connection String"); });
	ASSERT_NE(Row, nullptr);
	EXPECT_TRUE(Row->bIsAdvanced);
	const TSharedRef<SEditableTextBox> Box = StaticCastSharedRef<SEditableTextBox>(WidgetQueries::FindWidgetOfType(Row->Widget.ToSharedRef(), TEXT("SEditableTextBox")).ToSharedRef());
	ASSERT_TRUE(Box->IsEnabled());
	EXPECT_EQ(Box->GetText().ToString(), VexorConnectionString(TEXT("10.0.0.2"), false));

	struct FEdit
	{
		const TCHAR* Typed;
		const TCHAR* Address;
		bool bIsZUp;
	};
	// A field left out keeps the source's value; text that is no connection string changes nothing.
	const FEdit Edits[] = {
		{ TEXT("(ServerAddress=\"203.0.113.9\",bIsZUp=True)"), TEXT("203.0.113.9"), true },
		{ TEXT("(bIsZUp=False)"), TEXT("203.0.113.9"), false },
		{ TEXT("198.51.100.4"), TEXT("203.0.113.9"), false },
		{ TEXT("(ServerAddress=\"198.51.100.4\""), TEXT("203.0.113.9"), false },
		{ TEXT("( serveraddress = capture-host )"), TEXT("capture-host"), false },
	};
	for (const FEdit& Edit : Edits)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Edit.Typed));
		Input.Click(Box);
		Input.PressBackspace(Box->GetText().ToString().Len());
		Input.Type(Edit.Typed);
		ASSERT_TRUE(Input.PressEnter());

		const TArray<FString> Expected = { TEXT("Vexor | 10.0.0.1 | (status)"), FString::Printf(TEXT("Vexor | %s | (status)"), Edit.Address) };
		EXPECT_EQ(ListedSources(), Expected) << Describe(ListedSources());
		// The box, and a preset saved now, hold what the source uses.
		const FString Used = VexorConnectionString(Edit.Address, Edit.bIsZUp);
		EXPECT_EQ(Box->GetText().ToString(), Used);
		EXPECT_EQ(Client->CaptureSourcePreset()[1].ConnectionString, Used);
	}
	EXPECT_EQ(Client->CaptureSourcePreset()[0].ConnectionString, VexorConnectionString(TEXT("10.0.0.1"), false));

	// With the source removed the details show nothing of it.
	ASSERT_TRUE(Input.Click(FindButton(TEXT("Remove Source")).ToSharedRef()));
	Input.Tick();
	EXPECT_TRUE(Details->GetSelectedObjects().IsEmpty());
}

TEST_F(LiveLinkPanelTest, SavedPresetAppliedAfterRemovalBringsTheSameSourcesBack)
{
	AddVexorSource(TEXT("192.168.1.20"));
	AddVexorSource(TEXT("10.0.0.7"), true);
	ASSERT_TRUE(Input.OpenMenu(SourceMenuButton()).IsValid());
	ASSERT_TRUE(Input.Click(FindButton(TEXT("Menu Entry Test"), TopMenuContent()).ToSharedRef()));
	const TArray<FString> Listed = ListedSources();
	const TArray<FLiveLinkSourcePreset> Captured = Client->CaptureSourcePreset();
	ASSERT_EQ(Captured.Num(), 3);

	ASSERT_TRUE(Input.Click(FindButton(TEXT("Save Preset")).ToSharedRef()));
	EXPECT_EQ(SaveCount, 1);
	ASSERT_EQ(StoredPreset.Num(), 3);
	EXPECT_TRUE(StatusLineShows(TEXT("Saved 3 sources as the preset.")));
	ASSERT_TRUE(Input.Click(FindButton(TEXT("Remove All Sources")).ToSharedRef()));
	ASSERT_TRUE(ListedSources().IsEmpty());

	ASSERT_TRUE(Input.Click(FindButton(TEXT("Apply Preset")).ToSharedRef()));
	EXPECT_EQ(ListedSources(), Listed) << Describe(ListedSources());
	const TArray<FLiveLinkSourcePreset> Applied = Client->CaptureSourcePreset();
	ASSERT_EQ(Applied.Num(), Captured.Num());
	for (int32 Index = 0; Index < Captured.Num(); ++Index)
	{
		EXPECT_EQ(Applied[Index].FactoryClass, Captured[Index].FactoryClass);
		EXPECT_TRUE(Applied[Index].ConnectionString.Equals(Captured[Index].ConnectionString, ESearchCase::CaseSensitive)) << Index;
	}
	EXPECT_TRUE(StatusLineShows(TEXT("Applied the preset: 3 sources.")));
}

TEST_F(LiveLinkPanelTest, PresetThatCannotBeAppliedIsReportedAndTheSourcesAreKept)
{
	struct FCase
	{
		const TCHAR* Description;
		FLiveLinkSourcePreset BadEntry;
	};
	const FCase Cases[] = {
		{ TEXT("factory not loaded"), { TEXT("/Script/Nowhere.NoSuchSourceFactory"), TEXT("ServerAddress=10.0.0.9") } },
		{ TEXT("no factory"), { FString(), TEXT("ServerAddress=10.0.0.9") } },
		{ TEXT("not a factory"), { TEXT("/Script/LiveLinkInterface.LiveLinkSourceSettings"), FString() } },
		{ TEXT("connection string refused"), { MenuEntryFactoryPath, TEXT("fail") } },
	};
	AddVexorSource(TEXT("10.0.0.1"));
	const TArray<FString> Before = ListedSources();
	for (const FCase& Case : Cases)
	{
		StoredPreset = { { VexorFactoryPath, VexorConnectionString(TEXT("10.0.0.2"), false) }, Case.BadEntry };
		bHasStoredPreset = true;
		FLiveLinkLogCapture Log;
		ASSERT_TRUE(Input.Click(FindButton(TEXT("Apply Preset")).ToSharedRef()));

		EXPECT_EQ(ListedSources(), Before) << TCHAR_TO_UTF8(Case.Description);
		ASSERT_EQ(Log.Lines.Num(), 1) << TCHAR_TO_UTF8(Case.Description) << "\n"
									  << Describe(Log.Lines);
		EXPECT_TRUE(Log.Lines[0].StartsWith(TEXT("Error: The Live Link preset was not applied. Source 2 of the preset"))) << Describe(Log.Lines);
		EXPECT_TRUE(Panel->GetStatusText().ToString().StartsWith(TEXT("The preset was not applied; the current sources are kept. Source 2"))) << TCHAR_TO_UTF8(*Panel->GetStatusText().ToString());
	}
}

TEST_F(LiveLinkPanelTest, MissingPresetIsReportedAndTheSourcesAreKept)
{
	AddVexorSource(TEXT("10.0.0.1"));
	FLiveLinkLogCapture Log;
	ASSERT_TRUE(Input.Click(FindButton(TEXT("Apply Preset")).ToSharedRef()));

	EXPECT_EQ(ListedSources(), TArray<FString>{ TEXT("Vexor | 10.0.0.1 | (status)") });
	EXPECT_EQ(Log.Lines, TArray<FString>{ TEXT("Warning: No Live Link preset was applied: the project has none, or it could not be read.") });
	EXPECT_TRUE(StatusLineShows(TEXT("There is no preset to apply; the current sources are kept.")));
}

TEST_F(LiveLinkPanelTest, FailedSaveIsReported)
{
	AddVexorSource(TEXT("10.0.0.1"));
	bSaveSucceeds = false;
	FLiveLinkLogCapture Log;
	ASSERT_TRUE(Input.Click(FindButton(TEXT("Save Preset")).ToSharedRef()));

	EXPECT_EQ(SaveCount, 1);
	EXPECT_EQ(Log.Lines, TArray<FString>{ TEXT("Error: The Live Link preset could not be saved.") });
	EXPECT_TRUE(StatusLineShows(TEXT("The preset could not be saved; see the Message Log.")));
}

TEST_F(LiveLinkPanelTest, SourceNoFactoryMadeIsLeftOutOfTheSavedPreset)
{
	Client->AddSource(MakeShared<FLiveLinkTestSource>(TEXT("here")));
	AddVexorSource(TEXT("10.0.0.1"));
	FLiveLinkLogCapture Log;
	ASSERT_TRUE(Input.Click(FindButton(TEXT("Save Preset")).ToSharedRef()));

	ASSERT_EQ(StoredPreset.Num(), 1);
	EXPECT_EQ(StoredPreset[0].FactoryClass, FString(VexorFactoryPath));
	ASSERT_EQ(Log.Lines.Num(), 1);
	EXPECT_TRUE(Log.Lines[0].StartsWith(TEXT("Warning: The source \"Test\" (here) was left out of the preset"))) << Describe(Log.Lines);
	EXPECT_TRUE(StatusLineShows(TEXT("Saved 1 source as the preset; 1 source could not be saved (see the Message Log).")));

	// What was saved can be applied.
	ASSERT_TRUE(Input.Click(FindButton(TEXT("Apply Preset")).ToSharedRef()));
	EXPECT_EQ(ListedSources(), TArray<FString>{ TEXT("Vexor | 10.0.0.1 | (status)") });
}

TEST(LiveLinkPanelWithoutPresetsTest, PresetButtonsAreDisabledWithoutTheEditorsDelegates)
{
	FHostTestEnvironment Environment;
	TSharedRef<FLiveLinkClient> Client = MakeShared<FLiveLinkClient>();
	TSharedRef<SLiveLinkClientPanel> Panel = SNew(SLiveLinkClientPanel, Client);
	Environment.AddWindow(Panel);
	for (const TCHAR* Caption : { TEXT("Save Preset"), TEXT("Apply Preset") })
	{
		TArray<TSharedRef<SWidget>> Buttons = WidgetQueries::FindWidgets(Panel, [Caption](const TSharedRef<SWidget>& Widget)
			{ return WidgetQueries::IsOfType(*Widget, TEXT("SButton")) && WidgetQueries::FindWidgetByText(Widget, Caption).IsValid(); });
		ASSERT_EQ(Buttons.Num(), 1) << TCHAR_TO_UTF8(Caption);
		EXPECT_FALSE(Buttons[0]->IsEnabled()) << TCHAR_TO_UTF8(Caption);
	}
}

TEST_F(LiveLinkPanelTest, SubjectsAreListedLiveWithTheirSourceRoleBonesAndLatestFrame)
{
	const TSharedPtr<FLiveLinkTestSource> Source = MakeShared<FLiveLinkTestSource>(TEXT("here"));
	const FGuid Guid = Client->AddSource(Source);
	const auto SubjectRows = [this]()
	{
		Input.Tick();
		TArray<FString> Rows;
		const TArray<TSharedRef<SWidget>> Lists = WidgetQueries::FindWidgetsOfType(PanelWidget(), TEXT("SListView"));
		for (const TSharedRef<SWidget>& Row : WidgetQueries::FindWidgetsOfType(Lists.Last(), TEXT("STableRow")))
		{
			TArray<FString> Texts;
			for (const TSharedRef<SWidget>& Text : WidgetQueries::FindWidgetsOfType(Row, TEXT("STextBlock")))
			{
				Texts.Add(WidgetQueries::GetWidgetText(*Text).Get(FString()));
			}
			Rows.Add(FString::Join(Texts, TEXT(" | ")));
		}
		return Rows;
	};
	EXPECT_TRUE(SubjectRows().IsEmpty());

	FLiveLinkStaticDataStruct StaticData(FLiveLinkSkeletonStaticData::StaticStruct());
	StaticData.Cast<FLiveLinkSkeletonStaticData>()->SetBoneNames({ FName(TEXT("hips")), FName(TEXT("head")) });
	StaticData.Cast<FLiveLinkSkeletonStaticData>()->SetBoneParents({ -1, 0 });
	Client->PushSubjectStaticData_AnyThread(FLiveLinkSubjectKey(Guid, TEXT("Actor")), ULiveLinkAnimationRole::StaticClass(), MoveTemp(StaticData));
	Client->Tick();
	EXPECT_EQ(SubjectRows(), TArray<FString>{ TEXT("Actor | Test | Animation | 2 | 0 fps | No frame yet") });

	FLiveLinkFrameDataStruct FrameData(FLiveLinkAnimationFrameData::StaticStruct());
	FrameData.Cast<FLiveLinkAnimationFrameData>()->Transforms.SetNum(2);
	Client->PushSubjectFrameData_AnyThread(FLiveLinkSubjectKey(Guid, TEXT("Actor")), MoveTemp(FrameData));
	const TArray<FString> Rows = SubjectRows();
	ASSERT_EQ(Rows.Num(), 1);
	EXPECT_TRUE(Rows[0].StartsWith(TEXT("Actor | Test | Animation | 2 | 0 fps | "))) << TCHAR_TO_UTF8(*Rows[0]);
	EXPECT_TRUE(Rows[0].EndsWith(TEXT(" ms ago"))) << TCHAR_TO_UTF8(*Rows[0]);

	Client->RemoveSource(Guid);
	Client->Tick();
	EXPECT_TRUE(SubjectRows().IsEmpty());
}
