#include "CoreMinimal.h"
#include "LiveLinkSourceSettings.h"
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

	void ExpectLocalizedText(const FText& Text, const TCHAR* Key, const TCHAR* Source)
	{
		EXPECT_EQ(FTextInspector::GetNamespace(Text).Get(FString()), FString(TEXT("VexorLiveLinkSource")));
		EXPECT_EQ(FTextInspector::GetKey(Text).Get(FString()), FString(Key));
		EXPECT_TRUE(Text.ToString().Equals(Source, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Text.ToString());
	}

	/** The details panel's notification that a source's settings property was edited. */
	void NotifyEdited(FVexorLiveLinkSource& Source, ULiveLinkSourceSettings* Settings, const TCHAR* PropertyName)
	{
		FProperty* Property = ULiveLinkSourceSettings::StaticClass()->FindPropertyByName(PropertyName);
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

	Source->ReceiveClient(nullptr, FGuid::NewGuid());
	Source->Update();
	EXPECT_TRUE(Source->IsSourceStillValid());

	EXPECT_TRUE(Source->RequestSourceShutdown());
	ExpectLocalizedText(Source->GetSourceStatus(), TEXT("SourceStatusStopped"), TEXT("Stopped"));
	EXPECT_FALSE(Source->IsSourceStillValid());
	EXPECT_TRUE(Source->GetSourceMachineName().ToString().Equals(TEXT("192.168.1.20")));
}

TEST(VexorSourceTests, SettingsCarryTheConnectionString)
{
	const FVexorLiveLinkConnectionSettings Original = MakeSettings(TEXT("10.0.0.7\",bIsZUp=False"), true);
	FVexorLiveLinkSource Source(Original);
	ULiveLinkSourceSettings* Settings = NewObject<ULiveLinkSourceSettings>(GetTransientPackage());
	Source.InitializeSettings(Settings);
	EXPECT_TRUE(Settings->ConnectionString.Equals(Original.ToString(), ESearchCase::CaseSensitive));

	// Only an edit of the connection string moves the source to another server.
	Settings->ConnectionString = MakeSettings(TEXT("10.0.0.8"), false).ToString();
	NotifyEdited(Source, Settings, TEXT("Mode"));
	EXPECT_TRUE(Source.GetSourceMachineName().ToString().Equals(TEXT("10.0.0.7\",bIsZUp=False")));
	NotifyEdited(Source, Settings, TEXT("ConnectionString"));
	EXPECT_TRUE(Source.GetSourceMachineName().ToString().Equals(TEXT("10.0.0.8")));
	EXPECT_FALSE(Source.GetConnectionSettings().bIsZUp);

	Source.InitializeSettings(nullptr);
	NotifyEdited(Source, nullptr, TEXT("ConnectionString"));
	EXPECT_TRUE(Source.GetSourceMachineName().ToString().Equals(TEXT("10.0.0.8")));
}
