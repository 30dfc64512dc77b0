/*
 * Tests the Live Link source created from connection settings. The cases check what it reports
 * before and after shutdown, how it fills the settings object's connection string, and how it
 * reacts when the details panel edits that string. An unreadable edit must log one warning and
 * leave both the source and the shown string as they were. The helpers build settings, check
 * localized texts by namespace and key, capture the warnings, and stand in for the panel's edit
 * notification.
 */
#include "CoreMinimal.h"
#include "LiveLinkSourceSettings.h"
#include "Misc/OutputDevice.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "VexorLiveLinkSource.h"

#include <gtest/gtest.h>

namespace
{
	FVexorLiveLinkConnectionSettings MakeSettings(const TCHAR* Address, bool bIsZUp)
	{
		FVexorLiveLinkConnectionSettings Settings;
		Settings.ServerAddress = Address;
		Settings.bIsZUp = bIsZUp;
		return Settings;
	}

	// Compares the namespace and key as well as the displayed string, so that each text stays
	// localizable under a fixed key. A text with no key yields an empty string here, and the check
	// then fails.
	void ExpectLocalizedText(const FText& Text, const TCHAR* Key, const TCHAR* Source)
	{
		EXPECT_EQ(FTextInspector::GetNamespace(Text).Get(FString()), FString(TEXT("VexorLiveLinkSource")));
		EXPECT_EQ(FTextInspector::GetKey(Text).Get(FString()), FString(Key));
		EXPECT_TRUE(Text.ToString().Equals(Source, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Text.ToString());
	}

	/** The warnings the Vexor source logs. */
	class FSourceLogCapture : public FOutputDevice
	{
	public:
		// The device is registered with the global log for exactly its own lifetime. Only lines
		// logged while it exists are captured.
		FSourceLogCapture() { GLog->AddOutputDevice(this); }
		virtual ~FSourceLogCapture() override { GLog->RemoveOutputDevice(this); }
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			// Only warnings in this category are kept; lines of any other category or verbosity
			// are ignored.
			if (Category == FName(TEXT("LogVexorLiveLink")) && Verbosity == ELogVerbosity::Warning)
			{
				Lines.Add(V);
			}
		}
		TArray<FString> Lines;
	};

	/** The details panel's notification that a source's settings property was edited. */
	void NotifyEdited(FVexorLiveLinkSource& Source, ULiveLinkSourceSettings* Settings, const TCHAR* PropertyName)
	{
		FProperty* Property = ULiveLinkSourceSettings::StaticClass()->FindPropertyByName(PropertyName);
		// An assertion inside a void helper returns from the helper only, and the calling test
		// goes on.
		ASSERT_NE(Property, nullptr) << TCHAR_TO_UTF8(PropertyName);
		FPropertyChangedEvent Event(Property, EPropertyChangeType::ValueSet);
		Source.OnSettingsChanged(Settings, Event);
	}
}

TEST(VexorSourceTests, ReportsWhatItWasSetUpWithAndThatItReceivesNothing)
{
	const TSharedPtr<ILiveLinkSource> Source = MakeShared<FVexorLiveLinkSource>(MakeSettings(TEXT("192.168.1.20"), true));
	ExpectLocalizedText(Source->GetSourceType(), TEXT("SourceType"), TEXT("Vexor"));
	EXPECT_TRUE(Source->GetSourceMachineName().ToString().Equals(TEXT("192.168.1.20")));
	ExpectLocalizedText(Source->GetSourceStatus(), TEXT("SourceStatusNotReceiving"), TEXT("Not receiving"));
	EXPECT_TRUE(Source->IsSourceStillValid());
	EXPECT_TRUE(Source->CanBeDisplayedInUI());
	EXPECT_EQ(Source->GetSettingsClass().Get(), ULiveLinkSourceSettings::StaticClass());

	// A null client and an Update must not make the source invalid.
	Source->ReceiveClient(nullptr, FGuid::NewGuid());
	Source->Update();
	EXPECT_TRUE(Source->IsSourceStillValid());

	// Shutdown completes at once, and the source keeps reporting the machine it was set up with.
	EXPECT_TRUE(Source->RequestSourceShutdown());
	ExpectLocalizedText(Source->GetSourceStatus(), TEXT("SourceStatusStopped"), TEXT("Stopped"));
	EXPECT_FALSE(Source->IsSourceStillValid());
	EXPECT_TRUE(Source->GetSourceMachineName().ToString().Equals(TEXT("192.168.1.20")));
}

TEST(VexorSourceTests, SettingsCarryTheConnectionString)
{
	// This address holds a quote and a fake flag field, so it checks that the connection string is
	// escaped and reads back as the same server.
	const FVexorLiveLinkConnectionSettings Original = MakeSettings(TEXT("10.0.0.7\",bIsZUp=False"), true);
	FVexorLiveLinkSource Source(Original);
	ULiveLinkSourceSettings* Settings = NewObject<ULiveLinkSourceSettings>(GetTransientPackage());
	Source.InitializeSettings(Settings);
	EXPECT_TRUE(Settings->ConnectionString.Equals(Original.ToString(), ESearchCase::CaseSensitive));

	// Only an edit of the connection string moves the source to another server.
	Settings->ConnectionString = MakeSettings(TEXT("10.0.0.8"), false).ToString();
	// Editing any other property leaves the source on its old server.
	NotifyEdited(Source, Settings, TEXT("Mode"));
	EXPECT_TRUE(Source.GetSourceMachineName().ToString().Equals(TEXT("10.0.0.7\",bIsZUp=False")));
	NotifyEdited(Source, Settings, TEXT("ConnectionString"));
	EXPECT_TRUE(Source.GetSourceMachineName().ToString().Equals(TEXT("10.0.0.8")));
	EXPECT_FALSE(Source.GetConnectionSettings().bIsZUp);

	// With null settings, neither setup nor an edit notification may change the source.
	Source.InitializeSettings(nullptr);
	NotifyEdited(Source, nullptr, TEXT("ConnectionString"));
	EXPECT_TRUE(Source.GetSourceMachineName().ToString().Equals(TEXT("10.0.0.8")));
}

TEST(VexorSourceTests, EditedConnectionStringThatCannotBeReadIsReportedAndChangesNothing)
{
	struct FCase
	{
		const TCHAR* Edited;
		const TCHAR* Address;
		bool bIsZUp;
		bool bReported;
	};
	// Each edit starts from a source of 10.0.0.7, Z-up.
	const FCase Cases[] = {
		{ TEXT("(ServerAddress=\"10.0.0.8\",bIsZUp=False)"), TEXT("10.0.0.8"), false, false },
		{ TEXT("(ServerAddress=\"10.0.0.8\")"), TEXT("10.0.0.8"), true, false },
		{ TEXT("(bIsZUp=False)"), TEXT("10.0.0.7"), false, false },
		{ TEXT("10.0.0.8"), TEXT("10.0.0.7"), true, true },
		{ TEXT(""), TEXT("10.0.0.7"), true, true },
		{ TEXT("(ServerAddress=\"10.0.0.8\",bIsZUp=False"), TEXT("10.0.0.7"), true, true },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Edited));
		// Each case starts from a fresh source and settings object, so earlier edits cannot carry
		// over.
		FVexorLiveLinkSource Source(MakeSettings(TEXT("10.0.0.7"), true));
		ULiveLinkSourceSettings* Settings = NewObject<ULiveLinkSourceSettings>(GetTransientPackage());
		Source.InitializeSettings(Settings);
		Settings->ConnectionString = Case.Edited;
		// The capture starts after setup, so only warnings caused by the edit are counted.
		FSourceLogCapture Log;
		NotifyEdited(Source, Settings, TEXT("ConnectionString"));

		EXPECT_TRUE(Source.GetConnectionSettings().ServerAddress.Equals(Case.Address, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Source.GetConnectionSettings().ServerAddress);
		EXPECT_EQ(Source.GetConnectionSettings().bIsZUp, Case.bIsZUp);
		// The settings show what the source uses, so a preset saved from them re-creates this source.
		EXPECT_TRUE(Settings->ConnectionString.Equals(MakeSettings(Case.Address, Case.bIsZUp).ToString(), ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Settings->ConnectionString);
		// This is an assertion because the next line indexes Lines[0].
		ASSERT_EQ(Log.Lines.Num(), Case.bReported ? 1 : 0);
		if (Case.bReported)
		{
			// The message keeps what the user typed.
			EXPECT_TRUE(Log.Lines[0].Contains(FString::Printf(TEXT("\"%s\""), Case.Edited))) << TCHAR_TO_UTF8(*Log.Lines[0]);
		}
	}
}
