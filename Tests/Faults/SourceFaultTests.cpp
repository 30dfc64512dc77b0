// The Live Link side: presets whose connection strings are garbage, and a connection panel confirmed
// after the client or the factory behind it has gone.
#include "CoreMinimal.h"
#include "Async/TaskGraphInterfaces.h"
#include "Framework/Application/SlateApplication.h"
#include "ILiveLinkSource.h"
#include "LiveLinkClient.h"
#include "LiveLinkSourceSettings.h"
#include "Modules/ModuleManager.h"
#include "Support/FakeSocketSubsystem.h"
#include "Support/HostTestEnvironment.h"
#include "UObject/UObjectGlobals.h"
#include "VexorLiveLinkConnectionSettings.h"
#include "WidgetQueries.h"

#include <gtest/gtest.h>

namespace
{
	const FName EditorModuleName(TEXT("VexorLiveLinkEditor"));
	const TCHAR* const VexorFactoryPath = TEXT("/Script/VexorLiveLinkEditor.VexorLiveLinkSourceFactory");

	FString MakeText(std::initializer_list<TCHAR> Chars)
	{
		FString Text;
		for (TCHAR Char : Chars)
		{
			Text.AppendChar(Char);
		}
		return Text;
	}

	/** Connection strings no panel writes: truncated, malformed, oversized, or not text at all. */
	TArray<FString> GarbageConnectionStrings()
	{
		return {
			FString(),
			TEXT("("),
			TEXT(")"),
			TEXT("garbage"),
			TEXT("(ServerAddress=\"10.0.0.1\""),
			TEXT("(ServerAddress=\"10.0.0.1\\"),
			TEXT("(ServerAddress=\"\\x41\",bIsZUp=True)"),
			TEXT("(ServerAddress=(ServerAddress=\"a\"),bIsZUp=True)"),
			TEXT("(ServerAddress=\"a\",bIsZUp=Maybe)"),
			TEXT("(ServerAddress=\"a\",bIsZUp=\"True\")"),
			TEXT("(=,=,=)"),
			TEXT("((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("),
			FString::ChrN(1 << 20, TEXT('(')),
			TEXT("(ServerAddress=\"") + FString::ChrN(1 << 20, TEXT('9')) + TEXT("\",bIsZUp=True)"),
			MakeText({ TEXT('('), 0, TEXT('S'), TEXT(')') }),
			MakeText({ TEXT('('), TEXT('S'), TEXT('='), TEXT('"'), TCHAR(0xD800), TEXT('"'), TEXT(')') }),
			TEXT("(ServerAddress=\"../../etc/passwd\",bIsZUp=False); rm -rf /"),
		};
	}
}

class FSourceFaultTest : public FHostEditorTest
{
protected:
	void SetUp() override
	{
		ASSERT_NE(FModuleManager::Get().LoadModule(EditorModuleName), nullptr);
	}

	void TearDown() override
	{
		FSlateApplication::Get().DismissAllMenus();
		for (const TSharedRef<SWindow>& Window : TArray<TSharedRef<SWindow>>(FSlateApplication::Get().GetTopLevelWindows()))
		{
			FSlateApplication::Get().DestroyWindowImmediately(Window);
		}
		FTaskGraphInterface::Get().DiscardQueuedTasks(ENamedThreads::GameThread);
		// Sources made by the module go before it unloads, as the editor lets them go.
		Client.Reset();
		FModuleManager::Get().UnloadModule(EditorModuleName);
	}

	FLiveLinkSourceMenuEntry FindVexorEntry()
	{
		for (const FLiveLinkSourceMenuEntry& Entry : Client->GetSourceFactoryMenu())
		{
			if (Entry.DisplayName.ToString() == TEXT("Vexor LiveLink"))
			{
				return Entry;
			}
		}
		return FLiveLinkSourceMenuEntry();
	}

	static TSharedRef<SWidget> FindOkButton(const TSharedRef<SWidget>& Panel)
	{
		return WidgetQueries::FindWidgets(Panel, [](const TSharedRef<SWidget>& Widget)
			{ return WidgetQueries::IsOfType(*Widget, TEXT("SButton")) && WidgetQueries::FindWidgetByText(Widget, TEXT("Ok")).IsValid(); })[0];
	}

	TSharedPtr<FLiveLinkClient> Client = MakeShared<FLiveLinkClient>();
};

TEST_F(FSourceFaultTest, PresetOfGarbageConnectionStringsCreatesSourcesWithWhatCanBeRead)
{
	const TArray<FString> Strings = GarbageConnectionStrings();
	TArray<FLiveLinkSourcePreset> Preset;
	for (const FString& String : Strings)
	{
		Preset.Add({ VexorFactoryPath, String });
	}
	TArray<FText> Errors;
	ASSERT_TRUE(Client->ApplySourcePreset(Preset, Errors));
	EXPECT_TRUE(Errors.IsEmpty());

	const TArray<FGuid> Sources = Client->GetSources();
	ASSERT_EQ(Sources.Num(), Strings.Num());
	for (int32 Index = 0; Index < Sources.Num(); ++Index)
	{
		SCOPED_TRACE(Index);
		const FVexorLiveLinkConnectionSettings Read = FVexorLiveLinkConnectionSettings::FromString(Strings[Index]);
		EXPECT_TRUE(Client->GetSourceMachineName(Sources[Index]).ToString().Equals(Read.ServerAddress, ESearchCase::CaseSensitive));
		const ULiveLinkSourceSettings* Settings = Client->GetSourceSettings(Sources[Index]);
		ASSERT_NE(Settings, nullptr);
		// The preset's text is kept as it was: saving the preset again loses nothing the user had.
		EXPECT_TRUE(Settings->ConnectionString.Equals(Strings[Index], ESearchCase::CaseSensitive));
	}
	// Texts that are not one well-formed field list give the defaults.
	EXPECT_EQ(Client->GetSourceMachineName(Sources[0]).ToString(), FVexorLiveLinkConnectionSettings().ServerAddress);
	EXPECT_EQ(Client->GetSourceMachineName(Sources[12]).ToString(), FVexorLiveLinkConnectionSettings().ServerAddress);

	// The same preset again replaces the sources rather than adding to them.
	ASSERT_TRUE(Client->ApplySourcePreset(Preset, Errors));
	EXPECT_EQ(Client->GetSources().Num(), Strings.Num());
	EXPECT_FALSE(Client->GetSources().Contains(Sources[0]));
}

TEST_F(FSourceFaultTest, PanelConfirmedAfterItsClientIsGoneCreatesNothing)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	const FLiveLinkSourceMenuEntry Entry = FindVexorEntry();
	ASSERT_TRUE(Entry.Factory.IsValid());
	const TSharedPtr<SWidget> Panel = Entry.Factory->BuildCreationPanel(Client->MakeSourceCreatedCallback(Entry.FactoryClass));
	Environment.AddWindow(Panel.ToSharedRef());
	Environment.PumpMainThread();

	const TWeakPtr<FLiveLinkClient> WeakClient = Client;
	Client.Reset();
	ASSERT_FALSE(WeakClient.IsValid());

	EXPECT_TRUE(Input.Click(FindOkButton(Panel.ToSharedRef())));
	EXPECT_TRUE(Input.PressEnter());
}

TEST_F(FSourceFaultTest, FactoryDestroyedBeforeThePanelsFocusTaskRunsLeavesAWorkingPanelThatCreatesNothing)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	const FLiveLinkSourceMenuEntry Entry = FindVexorEntry();
	ASSERT_TRUE(Entry.Factory.IsValid());
	const TSharedPtr<SWidget> Panel = Entry.Factory->BuildCreationPanel(Client->MakeSourceCreatedCallback(Entry.FactoryClass));
	Environment.AddWindow(Panel.ToSharedRef());

	ULiveLinkSourceFactory* Factory = Entry.Factory.Get();
#if ENGINE_MAJOR_VERSION >= 5
	Factory->MarkAsGarbage();
#else
	Factory->MarkPendingKill();
#endif
	CollectGarbage(RF_NoFlags);
	ASSERT_FALSE(Entry.Factory.IsValid());

	// The deferred focus task holds the OK button, not the factory.
	Environment.PumpMainThread();
	const TSharedRef<SWidget> OkButton = FindOkButton(Panel.ToSharedRef());
	EXPECT_TRUE(OkButton->HasKeyboardFocus());
	EXPECT_TRUE(Input.PressEnter());
	EXPECT_TRUE(Input.Click(OkButton));
	EXPECT_TRUE(Client->GetSources(true).IsEmpty());
}
