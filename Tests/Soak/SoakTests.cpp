// A thousand details layouts and connection panels, and a hundred unloads and reloads of the editor
// module with its panels open: every layout, panel and registration goes when its owner does, and
// resident memory stays within a fixed budget once warmed up.
#include "SoakTest.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Async/TaskGraphInterfaces.h"
#include "Framework/Application/SlateApplication.h"
#include "ILiveLinkSource.h"
#include "Support/AssetHelpers.h"
#include "Support/DetailsViewHelpers.h"
#include "Support/FakeSocketSubsystem.h"
#include "UObject/Package.h"
#include "UObject/UObjectIterator.h"
#include "VexorLiveLinkRetargetAsset.h"
#include "Widgets/Input/SEditableTextBox.h"

using namespace Soak;

namespace
{
	const FName CustomizedCategory(TEXT("Vexor Bone Mapping"));
	/** The customized category: the switch, one row per capture bone, the skeleton. */
	const int32 CustomizedRowCount = 55;
	/** Growth of resident memory allowed over a soak, once warmed up: far below what one leaked layout, panel or module per cycle would take. */
	const int64 ResidentGrowthBudget = 4 * 1024 * 1024;

	bool IsFactoryClassLoaded()
	{
		for (TObjectIterator<UClass> It; It; ++It)
		{
			if (It->GetName() == TEXT("VexorLiveLinkSourceFactory"))
			{
				return true;
			}
		}
		return false;
	}
}

class FSoakTest : public FHostEditorTest
{
protected:
	void SetUp() override
	{
		ASSERT_NE(FModuleManager::Get().LoadModule(EditorModuleName), nullptr);
		Asset = AssetHelpers::CreateAsset<UVexorLiveLinkRetargetAsset>(TEXT("/Game/Soak/Retarget"));
	}

	void TearDown() override
	{
		CloseAllWindows();
		FTaskGraphInterface::Get().DiscardQueuedTasks(ENamedThreads::GameThread);
		// Sources made by the module go before it unloads, as the editor lets them go.
		Client.Reset();
		FModuleManager::Get().UnloadModule(EditorModuleName);
		if (Asset)
		{
			AssetHelpers::DeleteAsset(Asset);
		}
	}

	/** Opens a connection panel from the Live Link panel's menu, chooses the remote entry, types Address and confirms with OK. */
	FGuid CreateSourceThroughPanel(const FString& Address, bool bRunFocusTask)
	{
		const FLiveLinkSourceMenuEntry Entry = FindVexorMenuEntry(*Client);
		if (!Entry.Factory.IsValid())
		{
			ADD_FAILURE() << "the Live Link panel offers no Vexor entry";
			return FGuid();
		}
		const TSharedPtr<SWidget> Panel = Entry.Factory->BuildCreationPanel(Client->MakeSourceCreatedCallback(Entry.FactoryClass));
		const TSharedRef<SWindow> Window = Environment.AddWindow(Panel.ToSharedRef());
		if (bRunFocusTask)
		{
			Environment.PumpMainThread();
		}
		else
		{
			// The focus task sleeps a twentieth of a second; most rounds let it go unrun, as a menu closed at once does.
			FTaskGraphInterface::Get().DiscardQueuedTasks(ENamedThreads::GameThread);
		}
		const TArray<FGuid> Before = Client->GetSources();
		EXPECT_TRUE(Input.ChooseComboEntry(FindServerCombo(Panel.ToSharedRef()), TEXT("Remote Server IP")));
		Input.Click(FindRemoteBox(Panel.ToSharedRef()));
		Input.PressBackspace(StaticCastSharedRef<SEditableTextBox>(FindRemoteBox(Panel.ToSharedRef()))->GetText().ToString().Len());
		Input.Type(Address);
		Input.PressEnter();
		EXPECT_TRUE(Input.Click(FindOkButton(Panel.ToSharedRef())));
		FSlateApplication::Get().DestroyWindowImmediately(Window);
		const TArray<FGuid> After = Client->GetSources();
		return After.Num() == Before.Num() + 1 ? After.Last() : FGuid();
	}

	UVexorLiveLinkRetargetAsset* Asset = nullptr;
	TSharedPtr<FLiveLinkClient> Client = MakeShared<FLiveLinkClient>();
};

TEST_F(FSoakTest, AThousandDetailsLayoutsOfTheRetargetAssetLeaveNothingBehind)
{
	const int32 WarmUp = 50;
	const int32 Cycles = 1000;
	int64 ResidentAfterWarmUp = 0;
	TWeakPtr<IDetailsView> LastView;
	TArray<TWeakPtr<SWidget>> LastRows;
	for (int32 Cycle = 0; Cycle < WarmUp + Cycles; ++Cycle)
	{
		if (Cycle == WarmUp)
		{
			ResidentAfterWarmUp = GetResidentBytes();
		}
		TSharedRef<IDetailsView> View = DetailsViewHelpers::OpenDetailsView(Environment, { Asset });
		Input.Tick();
		const TArray<FDetailsViewRowInfo> Rows = DetailsViewHelpers::GetRows(*View, CustomizedCategory);
		ASSERT_EQ(Rows.Num(), CustomizedRowCount) << "cycle " << Cycle;
		LastView = View;
		LastRows.Reset();
		for (const FDetailsViewRowInfo& Row : Rows)
		{
			LastRows.Add(Row.Widget);
		}
		CloseAllWindows();
	}
	const int64 Growth = GetResidentBytes() - ResidentAfterWarmUp;

	EXPECT_FALSE(LastView.IsValid()) << "a details view outlived its window";
	for (const TWeakPtr<SWidget>& Row : LastRows)
	{
		EXPECT_FALSE(Row.IsValid()) << "a row of the layout outlived its view";
	}
	EXPECT_FALSE(Asset->GetOutermost()->IsDirty()) << "laying the panel out marked the asset";
	if (bResidentSizeIsMeaningful)
	{
		EXPECT_LT(Growth, ResidentGrowthBudget) << "resident memory grew by " << Growth << " bytes over " << Cycles << " layouts";
	}
	RecordProperty("ResidentGrowthBytes", std::to_string(Growth));
}

TEST_F(FSoakTest, AThousandConnectionPanelsOpenedAndConfirmedLeaveNothingBehind)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20"), TEXT("10.0.0.7") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	const int32 WarmUp = 50;
	const int32 Cycles = 1000;
	int64 ResidentAfterWarmUp = 0;
	TWeakPtr<ILiveLinkSource> LastSource;
	for (int32 Cycle = 0; Cycle < WarmUp + Cycles; ++Cycle)
	{
		if (Cycle == WarmUp)
		{
			ResidentAfterWarmUp = GetResidentBytes();
		}
		const FString Address = FString::Printf(TEXT("10.%d.%d.1"), Cycle / 250, Cycle % 250);
		const FGuid Source = CreateSourceThroughPanel(Address, Cycle % 100 == 0);
		ASSERT_TRUE(Source.IsValid()) << "cycle " << Cycle;
		ASSERT_EQ(Client->GetSourceMachineName(Source).ToString(), Address);
		Client->RemoveSource(Source);
		Client->Tick();
		ASSERT_EQ(Client->GetSources(true).Num(), 0);
	}
	const int64 Growth = GetResidentBytes() - ResidentAfterWarmUp;

	if (bResidentSizeIsMeaningful)
	{
		EXPECT_LT(Growth, ResidentGrowthBudget) << "resident memory grew by " << Growth << " bytes over " << Cycles << " panels";
	}
	RecordProperty("ResidentGrowthBytes", std::to_string(Growth));
}

TEST_F(FSoakTest, AHundredUnloadsWithPanelsOpenTakeEveryRegistrationAndTheLibraryAlong)
{
	FFakeSocketSubsystem Fake({ TEXT("192.168.1.20") });
	FScopedSocketSubsystem Scope(PLATFORM_SOCKETSUBSYSTEM, &Fake);
	// One details panel stays open throughout, as the user leaves it while the module is reloaded.
	const TSharedRef<IDetailsView> View = DetailsViewHelpers::OpenDetailsView(Environment, { Asset });
	const int32 WarmUp = 5;
	const int32 Cycles = 100;
	int64 ResidentAfterWarmUp = 0;
	FString FirstRemoteText;
	for (int32 Cycle = 0; Cycle < WarmUp + Cycles; ++Cycle)
	{
		SCOPED_TRACE(Cycle);
		if (Cycle == WarmUp)
		{
			ResidentAfterWarmUp = GetResidentBytes();
		}
		if (Cycle > 0)
		{
			ASSERT_NE(FModuleManager::Get().LoadModule(EditorModuleName), nullptr);
		}
		ASSERT_TRUE(IsLibraryMapped(EditorModuleLibrary));
		Input.Tick();
		ASSERT_EQ(DetailsViewHelpers::GetRows(*View, CustomizedCategory).Num(), CustomizedRowCount);
		const TSharedRef<IDetailsView> SecondView = DetailsViewHelpers::OpenDetailsView(Environment, { Asset });
		ASSERT_EQ(DetailsViewHelpers::GetRows(*SecondView, CustomizedCategory).Num(), CustomizedRowCount);

		// A reloaded module starts afresh: the panel remembers nothing typed before the unload.
		{
			const FLiveLinkSourceMenuEntry Entry = FindVexorMenuEntry(*Client);
			ASSERT_TRUE(Entry.Factory.IsValid());
			const TSharedPtr<SWidget> Panel = Entry.Factory->BuildCreationPanel(Client->MakeSourceCreatedCallback(Entry.FactoryClass));
			const FString RemoteText = StaticCastSharedRef<SEditableTextBox>(FindRemoteBox(Panel.ToSharedRef()))->GetText().ToString();
			if (Cycle == 0)
			{
				FirstRemoteText = RemoteText;
			}
			ASSERT_EQ(RemoteText, FirstRemoteText);
		}
		FTaskGraphInterface::Get().DiscardQueuedTasks(ENamedThreads::GameThread);
		const FGuid Source = CreateSourceThroughPanel(FString::Printf(TEXT("10.1.%d.1"), Cycle), false);
		ASSERT_TRUE(Source.IsValid());
		Client->RemoveSource(Source);
		Client->Tick();

		ASSERT_TRUE(FModuleManager::Get().UnloadModule(EditorModuleName));

		EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(EditorModuleName));
		ASSERT_FALSE(IsLibraryMapped(EditorModuleLibrary)) << "the editor module's library stayed in the process";
		EXPECT_TRUE(IsLibraryMapped(TEXT("libHostEditor-PropertyEditor.so")));
		EXPECT_EQ(DetailsViewHelpers::GetRows(*View, CustomizedCategory).Num(), 0) << "the open panel kept the customization";
		EXPECT_EQ(DetailsViewHelpers::GetRows(*SecondView, CustomizedCategory).Num(), 0);
		EXPECT_EQ(DetailsViewHelpers::GetRows(*DetailsViewHelpers::OpenDetailsView(Environment, { Asset }), CustomizedCategory).Num(), 0)
			<< "a new panel got the customization";
		EXPECT_FALSE(IsFactoryClassLoaded());
		EXPECT_FALSE(FindVexorMenuEntry(*Client).Factory.IsValid()) << "the Live Link panel still offers the Vexor entry";
		EXPECT_EQ(FindPackage(nullptr, TEXT("/Script/VexorLiveLinkEditor")), nullptr);

		// The user closes the panels opened this round; the first one stays.
		for (const TSharedRef<SWindow>& Window : TArray<TSharedRef<SWindow>>(FSlateApplication::Get().GetTopLevelWindows()))
		{
			if (!WidgetQueries::FindWidgets(Window, [&View](const TSharedRef<SWidget>& Widget)
					{ return Widget == StaticCastSharedRef<SWidget>(View); })
					 .Num())
			{
				FSlateApplication::Get().DestroyWindowImmediately(Window);
			}
		}
	}
	const int64 Growth = GetResidentBytes() - ResidentAfterWarmUp;

	if (bResidentSizeIsMeaningful)
	{
		EXPECT_LT(Growth, ResidentGrowthBudget) << "resident memory grew by " << Growth << " bytes over " << Cycles << " reloads";
	}
	RecordProperty("ResidentGrowthBytes", std::to_string(Growth));
	ASSERT_NE(FModuleManager::Get().LoadModule(EditorModuleName), nullptr);
}
