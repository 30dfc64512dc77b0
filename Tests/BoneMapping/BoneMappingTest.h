// A retarget asset shown in a details panel with the editor module loaded by name, as the editor
// loads it, and the widgets of the panel as a user finds them.
#pragma once

#include "CoreMinimal.h"
#include "IDetailsView.h"
#include "Misc/OutputDevice.h"
#include "Support/AssetHelpers.h"
#include "Support/DetailsViewHelpers.h"
#include "Support/HostTestEnvironment.h"
#include "Support/LogCapture.h"
#include "WidgetQueries.h"
#include "VexorLiveLinkRetargetAsset.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace BoneMappingTest
{
	const FName CategoryName(TEXT("Vexor Bone Mapping"));
	const TCHAR* const EditorModuleName = TEXT("VexorLiveLinkEditor");

	/** The capture system's bones, in the order of the panel's rows. */
	inline const TArray<FString>& CaptureBones()
	{
		// clang-format off
		static const TArray<FString> Names = {
			TEXT("Hips"), TEXT("Spine"), TEXT("Spine1"), TEXT("Spine2"), TEXT("Spine3"), TEXT("Neck"), TEXT("Head"),
			TEXT("LeftShoulder"), TEXT("LeftArm"), TEXT("LeftForeArm"), TEXT("LeftHand"),
			TEXT("RightShoulder"), TEXT("RightArm"), TEXT("RightForeArm"), TEXT("RightHand"),
			TEXT("LeftUpLeg"), TEXT("LeftLeg"), TEXT("LeftFoot"), TEXT("LeftToeBase"),
			TEXT("RightUpLeg"), TEXT("RightLeg"), TEXT("RightFoot"), TEXT("RightToeBase"),
			TEXT("LeftHandThumb1"), TEXT("LeftHandThumb2"), TEXT("LeftHandThumb3"), TEXT("LeftHandIndex1"), TEXT("LeftHandIndex2"), TEXT("LeftHandIndex3"), TEXT("LeftHandMiddle1"), TEXT("LeftHandMiddle2"), TEXT("LeftHandMiddle3"), TEXT("LeftHandRing1"), TEXT("LeftHandRing2"), TEXT("LeftHandRing3"), TEXT("LeftHandPinky1"), TEXT("LeftHandPinky2"), TEXT("LeftHandPinky3"),
			TEXT("RightHandThumb1"), TEXT("RightHandThumb2"), TEXT("RightHandThumb3"), TEXT("RightHandIndex1"), TEXT("RightHandIndex2"), TEXT("RightHandIndex3"), TEXT("RightHandMiddle1"), TEXT("RightHandMiddle2"), TEXT("RightHandMiddle3"), TEXT("RightHandRing1"), TEXT("RightHandRing2"), TEXT("RightHandRing3"), TEXT("RightHandPinky1"), TEXT("RightHandPinky2"), TEXT("RightHandPinky3"),
		};
		// clang-format on
		return Names;
	}

	inline int32 RowOf(const TCHAR* CaptureBone)
	{
		return CaptureBones().Find(FString(CaptureBone));
	}

	const FModifierKeysState ControlDown(false, false, true, false, false, false, false, false, false);

	/** The widgets of one mapping row. */
	struct FMappingRow
	{
		TSharedPtr<SWidget> MappingWidget;
		TSharedPtr<SCheckBox> CheckBox;
		TSharedPtr<SEditableTextBox> TextBox;
		TSharedPtr<SComboButton> PickerButton;
		FString IndexLabel;
		FString BoneLabel;
	};
}

class FBoneMappingTest : public FHostEditorTest
{
protected:
	virtual void SetUp() override
	{
		ASSERT_NE(FModuleManager::Get().LoadModule(BoneMappingTest::EditorModuleName), nullptr) << "the editor module's library did not load";
		Asset = CreateRetargetAsset(TEXT("Retarget"));
	}

	virtual void TearDown() override
	{
		DetailsView.Reset();
		for (const TWeakObjectPtr<UObject>& Created : CreatedAssets)
		{
			if (UObject* Live = Created.Get())
			{
				AssetHelpers::DeleteAsset(Live);
			}
		}
	}

	FString UniquePackageName(const TCHAR* BaseName)
	{
		static int32 Counter = 0;
		return FString::Printf(TEXT("/Game/BoneMapping/%s_%d"), BaseName, ++Counter);
	}

	UVexorLiveLinkRetargetAsset* CreateRetargetAsset(const TCHAR* Name)
	{
		UVexorLiveLinkRetargetAsset* NewAsset = AssetHelpers::CreateAsset<UVexorLiveLinkRetargetAsset>(UniquePackageName(Name));
		CreatedAssets.Add(NewAsset);
		return NewAsset;
	}

	/** Sets the asset's switch as a saved asset would have it, leaving its package clean. */
	void SetSavedMappingSwitch(bool bEnabled)
	{
		Asset->bEnableBoneMapping = bEnabled;
		Asset->GetOutermost()->SetDirtyFlag(false);
	}

	USkeleton* CreateSkeleton(const TCHAR* Name, const TArray<FName>& BoneNames)
	{
		USkeleton* Skeleton = AssetHelpers::CreateSkeleton(UniquePackageName(Name), BoneNames);
		CreatedAssets.Add(Skeleton);
		return Skeleton;
	}

	/** Shows the asset (or the given objects) in a new details panel. */
	void OpenDetails()
	{
		OpenDetails({ Asset });
	}
	void OpenDetails(const TArray<UObject*>& Objects)
	{
		DetailsView = DetailsViewHelpers::OpenDetailsView(Environment, Objects);
		Input.Tick();
	}

	TArray<FDetailsViewRowInfo> GetCategoryRows() const
	{
		return DetailsViewHelpers::GetRows(*DetailsView, BoneMappingTest::CategoryName);
	}

	TSharedRef<SWidget> GetRowWidget(int32 RowIndex) const
	{
		const TArray<FDetailsViewRowInfo> Rows = GetCategoryRows();
		check(Rows.IsValidIndex(RowIndex));
		return Rows[RowIndex].Widget.ToSharedRef();
	}

	TSharedPtr<SCheckBox> GetEnableCheckBox() const
	{
		return WidgetQueries::FindWidget<SCheckBox>(GetRowWidget(0), TEXT("SCheckBox"));
	}

	/** The row of the capture bone at Index in the capture order. */
	BoneMappingTest::FMappingRow GetMappingRow(int32 Index) const
	{
		const TSharedRef<SWidget> Row = GetRowWidget(Index + 1);
		BoneMappingTest::FMappingRow Result;
		Result.MappingWidget = WidgetQueries::FindWidgetOfType(Row, TEXT("SVexorBoneMappingWidget"));
		Result.CheckBox = WidgetQueries::FindWidget<SCheckBox>(Row, TEXT("SCheckBox"));
		Result.TextBox = WidgetQueries::FindWidget<SEditableTextBox>(Row, TEXT("SEditableTextBox"));
		Result.PickerButton = WidgetQueries::FindWidget<SComboButton>(Row, TEXT("SComboButton"));
		const TArray<TSharedRef<SWidget>> Texts = WidgetQueries::FindWidgetsOfType(Row, TEXT("STextBlock"));
		Result.IndexLabel = Texts.Num() > 0 ? WidgetQueries::GetWidgetText(*Texts[0]).Get(FString()) : FString();
		Result.BoneLabel = Texts.Num() > 1 ? WidgetQueries::GetWidgetText(*Texts[1]).Get(FString()) : FString();
		return Result;
	}
	BoneMappingTest::FMappingRow GetMappingRow(const TCHAR* CaptureBone) const
	{
		return GetMappingRow(BoneMappingTest::RowOf(CaptureBone));
	}

	TSharedPtr<SComboButton> GetSkeletonButton() const
	{
		return WidgetQueries::FindWidget<SComboButton>(GetRowWidget(54), TEXT("SComboButton"));
	}

	FString GetSkeletonLabel() const
	{
		const TSharedPtr<SWidget> Label = WidgetQueries::FindWidgetOfType(GetRowWidget(54), TEXT("STextBlock"));
		return Label.IsValid() ? WidgetQueries::GetWidgetText(*Label).Get(FString()) : FString();
	}

	/** Opens the skeleton button's menu and picks the entry that shows Label. */
	bool PickSkeleton(const FString& Label)
	{
		return Input.OpenMenu(GetSkeletonButton().ToSharedRef()).IsValid() && AssetHelpers::PickAsset(Input, Label);
	}

	/** Opens a row's bone picker; its search box and list, or nulls when it did not open. */
	struct FOpenPicker
	{
		TSharedPtr<SSearchBox> SearchBox;
		TSharedPtr<SWidget> List;
	};
	FOpenPicker OpenPicker(const BoneMappingTest::FMappingRow& Row)
	{
		FOpenPicker Picker;
		const TSharedPtr<SWindow> Menu = Input.OpenMenu(Row.PickerButton.ToSharedRef());
		if (Menu.IsValid())
		{
			Input.Tick();
			Picker.SearchBox = WidgetQueries::FindWidget<SSearchBox>(Menu.ToSharedRef(), TEXT("SSearchBox"));
			Picker.List = WidgetQueries::FindWidgetOfType(Menu.ToSharedRef(), TEXT("SListView"));
		}
		return Picker;
	}

	/** Presses Escape until the row's picker is closed, as a user does. */
	void ClosePicker(const BoneMappingTest::FMappingRow& Row)
	{
		for (int32 Attempt = 0; Attempt < 3 && Row.PickerButton->IsOpen(); ++Attempt)
		{
			Input.PressEscape();
		}
	}

	/** The names the open picker lists, in order, read through to the end of the list. */
	TArray<FString> GetListedNames(const FOpenPicker& Picker) const
	{
		return Picker.List.IsValid() ? Input.ReadListTexts(Picker.List.ToSharedRef()) : TArray<FString>();
	}

	bool IsAssetMarkedDirty() const
	{
		return Asset->GetOutermost()->IsDirty();
	}

	/** The asset's mapping as "Capture=Target" lines in map order, readable in failure messages. */
	TArray<FString> DescribeMapping() const
	{
		TArray<FString> Lines;
		for (const TPair<FName, FName>& Entry : Asset->BoneMapping)
		{
			Lines.Add(Entry.Key.ToString() + TEXT("=") + Entry.Value.ToString());
		}
		return Lines;
	}

	UVexorLiveLinkRetargetAsset* Asset = nullptr;
	TSharedPtr<IDetailsView> DetailsView;
	TArray<TWeakObjectPtr<UObject>> CreatedAssets;
};

/** The panel of an asset saved with mapping switched on: every row starts mapped and editable. */
class FMappedPanelTest : public FBoneMappingTest
{
protected:
	virtual void SetUp() override
	{
		FBoneMappingTest::SetUp();
		SetSavedMappingSwitch(true);
		OpenDetails();
		// The panel maps every row as it opens; the asset is not marked for that.
		ASSERT_FALSE(IsAssetMarkedDirty());
	}

	FString TargetOf(const TCHAR* CaptureBone) const
	{
		const FName* Target = Asset->BoneMapping.Find(CaptureBone);
		return Target ? Target->ToString() : TEXT("<no entry>");
	}

	void ClearDirty() { Asset->GetOutermost()->SetDirtyFlag(false); }
};
