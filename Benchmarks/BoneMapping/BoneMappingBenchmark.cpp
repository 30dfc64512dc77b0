// What a user waits for in the retarget asset's details panel: the panel laid out (55 rows, with
// mapping off and on), and a row's bone picker opened on a skeleton of 1,000 bones. Each is measured
// beside a reference in the same run: the asset's default layout without the editor module, and the
// same picker over the 52 default names. Skeletons of 1,000 and 10,000 bones show what a long list costs.

#include "BoneNames/SkeletonNames.h"
#include "Framework/Application/SlateApplication.h"
#include "Support/AssetHelpers.h"
#include "Support/DetailsViewHelpers.h"
#include "Support/HostTestEnvironment.h"
#include "VexorLiveLinkRetargetAsset.h"
#include "Widgets/Input/SComboButton.h"

#include <benchmark/benchmark.h>

namespace
{
	const TCHAR* const EditorModuleName = TEXT("VexorLiveLinkEditor");
	const FName CategoryName(TEXT("Vexor Bone Mapping"));

	/** A retarget asset in an open details panel, with the editor module loaded or not. */
	class FPanel
	{
	public:
		FPanel(bool bWithEditorModule, bool bMappingEnabled)
		{
			if (bWithEditorModule)
			{
				FModuleManager::Get().LoadModule(EditorModuleName);
			}
			else
			{
				FModuleManager::Get().UnloadModule(EditorModuleName);
			}
			Asset = AssetHelpers::CreateAsset<UVexorLiveLinkRetargetAsset>(UniqueName(TEXT("Retarget")));
			Asset->bEnableBoneMapping = bMappingEnabled;
			DetailsView = DetailsViewHelpers::OpenDetailsView(Environment, { Asset });
		}

		~FPanel()
		{
			DetailsView.Reset();
			AssetHelpers::DeleteAsset(Asset);
			for (USkeleton* Skeleton : Skeletons)
			{
				AssetHelpers::DeleteAsset(Skeleton);
			}
			FModuleManager::Get().LoadModule(EditorModuleName);
		}

		TSharedRef<SWidget> GetRow(int32 RowIndex) const
		{
			return DetailsViewHelpers::GetRows(*DetailsView, CategoryName)[RowIndex].Widget.ToSharedRef();
		}

		/** Picks a skeleton of BoneCount realistic bone names through the skeleton row's picker. */
		bool PickSkeleton(int32 BoneCount)
		{
			TArray<FName> BoneNames;
			for (const TSharedPtr<FName>& Name : SkeletonNames::Make(BoneCount))
			{
				BoneNames.Add(*Name);
			}
			USkeleton* Skeleton = AssetHelpers::CreateSkeleton(UniqueName(TEXT("Skeleton")), BoneNames);
			Skeletons.Add(Skeleton);
			const TSharedPtr<SWidget> Button = WidgetQueries::FindWidgetOfType(GetRow(54), TEXT("SComboButton"));
			return Button.IsValid() && Input.OpenMenu(Button.ToSharedRef()).IsValid() && AssetHelpers::PickAsset(Input, Skeleton->GetName());
		}

		static FString UniqueName(const TCHAR* BaseName)
		{
			static int32 Counter = 0;
			return FString::Printf(TEXT("/Game/Benchmark/%s_%d"), BaseName, ++Counter);
		}

		FHostTestEnvironment Environment;
		FInputDriver Input;
		UVexorLiveLinkRetargetAsset* Asset = nullptr;
		TArray<USkeleton*> Skeletons;
		TSharedPtr<IDetailsView> DetailsView;
	};

	void BuildLayout(benchmark::State& State, bool bWithEditorModule, bool bMappingEnabled)
	{
		FPanel Panel(bWithEditorModule, bMappingEnabled);
		for (auto _ : State)
		{
			Panel.DetailsView->ForceRefresh();
		}
		State.counters["Categories"] = DetailsViewHelpers::GetCategoryNames(*Panel.DetailsView).Num();
	}

	void BM_Layout_RetargetAsset_MappingOff(benchmark::State& State)
	{
		BuildLayout(State, true, false);
	}
	void BM_Layout_RetargetAsset_MappingOn(benchmark::State& State)
	{
		BuildLayout(State, true, true);
	}
	void BM_Layout_Reference_DefaultLayout(benchmark::State& State)
	{
		BuildLayout(State, false, false);
	}

	/** Opens and closes one row's picker; State.range(0) is the skeleton's bone count, 0 for none. */
	void OpenPicker(benchmark::State& State, int32 CaptureRow)
	{
		FPanel Panel(true, true);
		if (State.range(0) > 0 && !Panel.PickSkeleton(int32(State.range(0))))
		{
			State.SkipWithError("the skeleton could not be picked");
			return;
		}
		const TSharedPtr<SComboButton> PickerButton = StaticCastSharedPtr<SComboButton>(WidgetQueries::FindWidgetOfType(Panel.GetRow(CaptureRow + 1), TEXT("SComboButton")));
		for (auto _ : State)
		{
			PickerButton->SetIsOpen(true);
			// The frame in which the list makes its rows.
			FSlateApplication::Get().Tick();
			PickerButton->SetIsOpen(false);
		}
	}

	// Spine1's pattern is a plain word; LeftHand's needs the regular-expression engine.
	void BM_OpenPicker_Spine1(benchmark::State& State)
	{
		OpenPicker(State, 2);
	}
	void BM_OpenPicker_LeftHand(benchmark::State& State)
	{
		OpenPicker(State, 10);
	}
}

BENCHMARK(BM_Layout_Reference_DefaultLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout_RetargetAsset_MappingOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout_RetargetAsset_MappingOn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenPicker_Spine1)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenPicker_LeftHand)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
