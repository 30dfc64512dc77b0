#include "CoreMinimal.h"
#include "LiveLinkClient.h"
#include "LiveLinkModule.h"
#include "LiveLinkSourceSettings.h"
#include "LiveLinkTestFactories.h"
#include "LiveLinkTestSource.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "VexorLiveLinkSource.h"

#include <gtest/gtest.h>

namespace
{
	const TCHAR* const VexorFactoryPath = TEXT("/Script/LiveLinkTestFactories.LiveLinkTestVexorFactory");

	FString ConnectionString(const TCHAR* Address, bool bIsZUp)
	{
		FVexorLiveLinkConnectionSettings Settings;
		Settings.ServerAddress = Address;
		Settings.bIsZUp = bIsZUp;
		return Settings.ToString();
	}

	FString Text(const FText& In)
	{
		return In.ToString();
	}
}

class LiveLinkClientTest : public ::testing::Test
{
protected:
	/** What the Vexor factory's panel does on OK: a new source and its connection string, through the client's callback. */
	FGuid AddVexorSourceThroughPanel(const TCHAR* Address, bool bIsZUp)
	{
		const FString String = ConnectionString(Address, bIsZUp);
		const TArray<FGuid> Before = Client->GetSources();
		Client->MakeSourceCreatedCallback(ULiveLinkTestVexorFactory::StaticClass()).ExecuteIfBound(GetDefault<ULiveLinkTestVexorFactory>()->CreateSource(String), String);
		const TArray<FGuid> After = Client->GetSources();
		return After.Num() == Before.Num() + 1 ? After.Last() : FGuid();
	}

	TSharedPtr<FLiveLinkClient> Client = MakeShared<FLiveLinkClient>();
	int32 ChangeCount = 0;

	void SetUp() override
	{
		Client->OnLiveLinkSourcesChanged().AddLambda([this]()
			{ ++ChangeCount; });
	}
};

TEST_F(LiveLinkClientTest, SourceFromAFactoryPanelIsListedWithItsConnectionStringAndFactory)
{
	const FGuid Guid = AddVexorSourceThroughPanel(TEXT("192.168.1.20"), true);
	ASSERT_TRUE(Guid.IsValid());
	EXPECT_EQ(ChangeCount, 1);
	EXPECT_EQ(Text(Client->GetSourceType(Guid)), TEXT("Vexor"));
	EXPECT_EQ(Text(Client->GetSourceMachineName(Guid)), TEXT("192.168.1.20"));
	// The source listens on the default port, which another program on this machine may hold.
	const FString Status = Text(Client->GetSourceStatus(Guid));
	EXPECT_TRUE(Status == TEXT("Waiting for data") || Status == TEXT("Port 7010 in use")) << TCHAR_TO_UTF8(*Status);
	ULiveLinkSourceSettings* Settings = Client->GetSourceSettings(Guid);
	ASSERT_NE(Settings, nullptr);
	EXPECT_TRUE(Settings->ConnectionString.Equals(ConnectionString(TEXT("192.168.1.20"), true), ESearchCase::CaseSensitive));
	EXPECT_EQ(Settings->Factory.Get(), ULiveLinkTestVexorFactory::StaticClass());
}

TEST_F(LiveLinkClientTest, AddedSourceMeetsItsClientAndSettings)
{
	const TSharedPtr<FLiveLinkTestSource> Source = MakeShared<FLiveLinkTestSource>(TEXT("here"));
	const FGuid Guid = Client->AddSource(Source);
	EXPECT_TRUE(Guid.IsValid());
	EXPECT_EQ(Source->Client, Client.Get());
	EXPECT_EQ(Source->SourceGuid, Guid);
	ASSERT_NE(Source->InitializedSettings, nullptr);
	EXPECT_EQ(Source->InitializedSettings, Client->GetSourceSettings(Guid));
	EXPECT_EQ(Source->InitializedSettings->GetClass(), ULiveLinkSourceSettings::StaticClass());
	EXPECT_TRUE(Client->HasSourceBeenAdded(Source));

	EXPECT_EQ(Client->AddSource(Source), Guid);
	EXPECT_FALSE(Client->AddSource(nullptr).IsValid());
	EXPECT_EQ(Client->GetSources().Num(), 1);
	EXPECT_EQ(ChangeCount, 1);

	Client->Tick();
	EXPECT_EQ(Source->UpdateCount, 1);
}

TEST_F(LiveLinkClientTest, RemovedSourceIsShutDownAndReleased)
{
	const TSharedPtr<FLiveLinkTestSource> Source = MakeShared<FLiveLinkTestSource>();
	const FGuid Kept = Client->AddSource(MakeShared<FLiveLinkTestSource>());
	const FGuid Guid = Client->AddSource(Source);
	const TWeakObjectPtr<ULiveLinkSourceSettings> Settings = Client->GetSourceSettings(Guid);
	ASSERT_TRUE(Settings.IsValid());

	Client->RemoveSource(FGuid::NewGuid());
	EXPECT_EQ(Client->GetSources().Num(), 2);
	Client->RemoveSource(Guid);
	EXPECT_EQ(Source->ShutdownRequests, 1);
	EXPECT_TRUE(Source.IsUnique());
	EXPECT_FALSE(Settings.IsValid());
	EXPECT_EQ(Client->GetSources(true), TArray<FGuid>{ Kept });
	EXPECT_EQ(Client->GetSourceSettings(Guid), nullptr);
	EXPECT_TRUE(Text(Client->GetSourceType(Guid)).IsEmpty());
	EXPECT_EQ(ChangeCount, 3);

	Client->RemoveSource(Client->AddSource(Source));
	EXPECT_EQ(Source->ShutdownRequests, 2);
	EXPECT_TRUE(Source.IsUnique());
}

TEST_F(LiveLinkClientTest, SourceThatCannotStopYetStaysPendingUntilItHas)
{
	const TSharedPtr<FLiveLinkTestSource> Source = MakeShared<FLiveLinkTestSource>();
	Source->bCanShutDown = false;
	const FGuid Guid = Client->AddSource(Source);
	Client->RemoveSource(Guid);
	EXPECT_TRUE(Client->GetSources().IsEmpty());
	EXPECT_EQ(Client->GetSources(true), TArray<FGuid>{ Guid });
	EXPECT_EQ(Text(Client->GetSourceStatus(Guid)), TEXT("Stopping"));
	EXPECT_FALSE(Client->HasSourceBeenAdded(Source));

	Client->Tick();
	EXPECT_EQ(Source->ShutdownRequests, 2);
	EXPECT_EQ(Source->UpdateCount, 0);
	EXPECT_EQ(Client->GetSources(true).Num(), 1);

	Source->bCanShutDown = true;
	Client->Tick();
	EXPECT_TRUE(Client->GetSources(true).IsEmpty());
	EXPECT_EQ(Client->GetSourceSettings(Guid), nullptr);
}

TEST_F(LiveLinkClientTest, DestroyedClientShutsDownEverySource)
{
	const TSharedPtr<FLiveLinkTestSource> Active = MakeShared<FLiveLinkTestSource>();
	const TSharedPtr<FLiveLinkTestSource> Pending = MakeShared<FLiveLinkTestSource>();
	Pending->bCanShutDown = false;
	Client->AddSource(Active);
	Client->RemoveSource(Client->AddSource(Pending));
	ULiveLinkSourceFactory::FOnLiveLinkSourceCreated Callback = Client->MakeSourceCreatedCallback(ULiveLinkTestVexorFactory::StaticClass());

	Client.Reset();
	EXPECT_EQ(Active->ShutdownRequests, 1);
	EXPECT_EQ(Pending->ShutdownRequests, 2);
	// A panel that outlives the client reports into nothing and keeps no source alive.
	const TSharedPtr<FLiveLinkTestSource> Late = MakeShared<FLiveLinkTestSource>();
	Callback.ExecuteIfBound(Late, TEXT("late"));
	EXPECT_EQ(Late->Client, nullptr);
	EXPECT_TRUE(Late.IsUnique());
}

TEST_F(LiveLinkClientTest, FactoryMenuListsConcreteFactoriesOnly)
{
	const TArray<FLiveLinkSourceMenuEntry> Menu = Client->GetSourceFactoryMenu();
	const struct
	{
		UClass* Class;
		const TCHAR* DisplayName;
		const TCHAR* Tooltip;
		ULiveLinkSourceFactory::EMenuType MenuType;
	} Expected[] = {
		{ ULiveLinkTestMenuEntryFactory::StaticClass(), TEXT("Menu Entry Test"), TEXT("Creates test sources"), ULiveLinkSourceFactory::EMenuType::MenuEntry },
		{ ULiveLinkTestVexorFactory::StaticClass(), TEXT("Test Vexor"), TEXT("Creates Vexor sources"), ULiveLinkSourceFactory::EMenuType::SubPanel },
	};
	ASSERT_EQ(Menu.Num(), UE_ARRAY_COUNT(Expected));
	for (int32 Index = 0; Index < Menu.Num(); ++Index)
	{
		const FLiveLinkSourceMenuEntry& Entry = Menu[Index];
		EXPECT_EQ(Entry.FactoryClass.Get(), Expected[Index].Class);
		ASSERT_TRUE(Entry.Factory.IsValid());
		EXPECT_EQ(Entry.Factory->GetClass(), Expected[Index].Class);
		EXPECT_FALSE(Entry.Factory->HasAnyFlags(RF_ClassDefaultObject));
		EXPECT_EQ(Text(Entry.DisplayName), Expected[Index].DisplayName);
		EXPECT_EQ(Text(Entry.Tooltip), Expected[Index].Tooltip);
		EXPECT_EQ(Entry.MenuType, Expected[Index].MenuType);
	}

	// Asking again reuses the factory objects rather than piling up new ones.
	const TArray<FLiveLinkSourceMenuEntry> Again = Client->GetSourceFactoryMenu();
	ASSERT_EQ(Again.Num(), Menu.Num());
	for (int32 Index = 0; Index < Menu.Num(); ++Index)
	{
		EXPECT_EQ(Again[Index].Factory.Get(), Menu[Index].Factory.Get());
	}
}

TEST_F(LiveLinkClientTest, PresetRecreatesEqualSourcesThroughTheirFactories)
{
	const struct
	{
		const TCHAR* Address;
		bool bIsZUp;
	} Sources[] = {
		{ TEXT("192.168.1.20"), false },
		{ TEXT("10.0.0.7\",bIsZUp=True,(x=\"y\")"), false },
		{ TEXT("capture-server.local"), true },
	};
	TArray<FGuid> Originals;
	for (const auto& Source : Sources)
	{
		Originals.Add(AddVexorSourceThroughPanel(Source.Address, Source.bIsZUp));
	}

	const TArray<FLiveLinkSourcePreset> Preset = Client->CaptureSourcePreset();
	ASSERT_EQ(Preset.Num(), UE_ARRAY_COUNT(Sources));
	for (int32 Index = 0; Index < Preset.Num(); ++Index)
	{
		EXPECT_TRUE(Preset[Index].FactoryClass.Equals(VexorFactoryPath, ESearchCase::CaseSensitive));
		EXPECT_TRUE(Preset[Index].ConnectionString.Equals(ConnectionString(Sources[Index].Address, Sources[Index].bIsZUp), ESearchCase::CaseSensitive));
	}

	TArray<FText> Errors;
	ASSERT_TRUE(Client->ApplySourcePreset(Preset, Errors));
	EXPECT_TRUE(Errors.IsEmpty());
	const TArray<FGuid> Recreated = Client->GetSources(true);
	ASSERT_EQ(Recreated.Num(), UE_ARRAY_COUNT(Sources));
	for (int32 Index = 0; Index < Recreated.Num(); ++Index)
	{
		const FGuid Guid = Recreated[Index];
		EXPECT_FALSE(Originals.Contains(Guid));
		EXPECT_EQ(Text(Client->GetSourceType(Guid)), TEXT("Vexor"));
		EXPECT_TRUE(Text(Client->GetSourceMachineName(Guid)).Equals(Sources[Index].Address, ESearchCase::CaseSensitive));
		const ULiveLinkSourceSettings* Settings = Client->GetSourceSettings(Guid);
		ASSERT_NE(Settings, nullptr);
		EXPECT_TRUE(Settings->ConnectionString.Equals(Preset[Index].ConnectionString, ESearchCase::CaseSensitive));
		EXPECT_EQ(Settings->Factory.Get(), ULiveLinkTestVexorFactory::StaticClass());
	}
	EXPECT_TRUE(Client->CaptureSourcePreset().Num() == Preset.Num());
}

TEST_F(LiveLinkClientTest, PresetLeavesOutSourcesNoFactoryMadeAndAppliesWhole)
{
	const FGuid Before = Client->AddSource(MakeShared<FLiveLinkTestSource>(TEXT("plain")));
	AddVexorSourceThroughPanel(TEXT("192.168.1.20"), false);
	const FGuid After = Client->AddSource(MakeShared<FLiveLinkTestSource>(TEXT("plain")));

	TArray<FGuid> LeftOut;
	const TArray<FLiveLinkSourcePreset> Preset = Client->CaptureSourcePreset(&LeftOut);
	EXPECT_EQ(LeftOut, (TArray<FGuid>{ Before, After }));
	ASSERT_EQ(Preset.Num(), 1);
	EXPECT_TRUE(Preset[0].FactoryClass.Equals(VexorFactoryPath, ESearchCase::CaseSensitive));

	// What is captured can always be applied again.
	TArray<FText> Errors;
	EXPECT_TRUE(Client->ApplySourcePreset(Preset, Errors));
	EXPECT_TRUE(Errors.IsEmpty());
	ASSERT_EQ(Client->GetSources().Num(), 1);
	EXPECT_EQ(Text(Client->GetSourceMachineName(Client->GetSources()[0])), TEXT("192.168.1.20"));
}

TEST_F(LiveLinkClientTest, PresetThatCannotBeCreatedChangesNothing)
{
	const FGuid Existing = AddVexorSourceThroughPanel(TEXT("192.168.1.20"), false);
	const FLiveLinkSourcePreset Good{ VexorFactoryPath, ConnectionString(TEXT("10.0.0.1"), true) };
	const FLiveLinkSourcePreset Bad[] = {
		{ FString(), TEXT("(ServerAddress=\"10.0.0.1\")") },
		{ TEXT("/Script/LiveLinkTestFactories.NoSuchFactory"), FString() },
		{ TEXT("/Script/CoreUObject.Object"), FString() },
		{ TEXT("/Script/LiveLinkInterface.LiveLinkSourceFactory"), FString() },
		{ TEXT("/Script/LiveLinkTestFactories.LiveLinkTestAbstractFactory"), FString() },
		{ TEXT("/Script/LiveLinkTestFactories.LiveLinkTestMenuEntryFactory"), TEXT("fail") },
		{ TEXT("../../etc/passwd"), FString() },
	};
	for (const FLiveLinkSourcePreset& Entry : Bad)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(*Entry.FactoryClass));
		TArray<FText> Errors;
		EXPECT_FALSE(Client->ApplySourcePreset({ Good, Entry, Good }, Errors));
		ASSERT_EQ(Errors.Num(), 1);
		EXPECT_TRUE(Text(Errors[0]).StartsWith(TEXT("Source 2 of the preset:"))) << TCHAR_TO_UTF8(*Text(Errors[0]));
		EXPECT_EQ(Client->GetSources(true), TArray<FGuid>{ Existing });
	}
}

TEST_F(LiveLinkClientTest, EditedSettingsReachTheSource)
{
	const FGuid Guid = AddVexorSourceThroughPanel(TEXT("192.168.1.20"), false);
	ULiveLinkSourceSettings* Settings = Client->GetSourceSettings(Guid);
	ASSERT_NE(Settings, nullptr);
	Settings->ConnectionString = ConnectionString(TEXT("10.0.0.9"), true);
	FPropertyChangedEvent Event(ULiveLinkSourceSettings::StaticClass()->FindPropertyByName(TEXT("ConnectionString")));
	Client->OnPropertyChanged(Guid, Event);
	EXPECT_EQ(Text(Client->GetSourceMachineName(Guid)), TEXT("10.0.0.9"));
}

TEST(LiveLinkModuleTests, ModuleOwnsTheEditorsClient)
{
	const TSharedPtr<FLiveLinkClient> Client = FLiveLinkModule::Get().GetClient();
	ASSERT_TRUE(Client.IsValid());
	EXPECT_EQ(FLiveLinkModule::Get().GetClient(), Client);
}
