// One mapping row: its check box and the target name typed into its text box.
#include "BoneMappingTest.h"
#include "Support/GTestPrinters.h"

using namespace BoneMappingTest;

TEST_F(FMappedPanelTest, CheckingAndUncheckingAddsAndRemovesTheEntryAndMarksTheAssetToBeSaved)
{
	const FMappingRow Row = GetMappingRow(TEXT("LeftArm"));

	ASSERT_TRUE(Input.Click(Row.CheckBox.ToSharedRef()));
	EXPECT_TRUE(Row.CheckBox->IsUnchecked());
	EXPECT_FALSE(Asset->BoneMapping.Contains(TEXT("LeftArm")));
	EXPECT_EQ(Asset->BoneMapping.Num(), 52);
	EXPECT_EQ(Row.TextBox->GetText().ToString(), TEXT("LeftArm"));
	EXPECT_FALSE(Row.TextBox->IsEnabled());
	EXPECT_FALSE(Row.PickerButton->IsEnabled());
	EXPECT_TRUE(IsAssetMarkedDirty()) << "an entry the user removed must reach the saved file";

	ClearDirty();
	ASSERT_TRUE(Input.Click(Row.CheckBox.ToSharedRef()));
	EXPECT_TRUE(Row.CheckBox->IsChecked());
	EXPECT_EQ(TargetOf(TEXT("LeftArm")), TEXT("LeftArm"));
	EXPECT_TRUE(Row.TextBox->IsEnabled());
	EXPECT_TRUE(Row.PickerButton->IsEnabled());
	EXPECT_TRUE(IsAssetMarkedDirty());
}

TEST_F(FMappedPanelTest, EveryTypedChangeThatMakesANewNameIsWrittenAndMarksTheAsset)
{
	const FMappingRow Row = GetMappingRow(TEXT("Spine1"));
	ASSERT_TRUE(Input.Click(Row.TextBox.ToSharedRef()));

	struct FStep
	{
		const TCHAR* Keys;
		const TCHAR* ExpectedText;
		const TCHAR* ExpectedTarget;
		bool bMarksAsset;
	};
	// Backspace is written as '\b'; Ctrl+A (select all) as '\1'.
	const FStep Steps[] = {
		{ TEXT("\b"), TEXT("Spine"), TEXT("Spine"), true },
		{ TEXT("\b\b\b\b\b"), TEXT(""), TEXT("None"), true },
		{ TEXT("a"), TEXT("a"), TEXT("a"), true },
		{ TEXT("b"), TEXT("ab"), TEXT("ab"), true },
		{ TEXT("\1 "), TEXT(" "), TEXT("None"), true },
		{ TEXT(" spine_01"), TEXT("  spine_01"), TEXT("spine_01"), true },
		{ TEXT("  "), TEXT("  spine_01  "), TEXT("spine_01"), false },
		{ TEXT("\1x"), TEXT("x"), TEXT("x"), true },
		{ TEXT("\1X"), TEXT("X"), TEXT("x"), false },
	};
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Step.ExpectedText));
		ClearDirty();
		for (const TCHAR* Key = Step.Keys; *Key; ++Key)
		{
			if (*Key == TEXT('\b'))
			{
				Input.PressBackspace();
			}
			else if (*Key == TEXT('\1'))
			{
				Input.PressKey(EKeys::A, ControlDown);
			}
			else
			{
				Input.Type(FString(1, Key));
			}
		}
		EXPECT_EQ(Row.TextBox->GetText().ToString(), Step.ExpectedText);
		EXPECT_EQ(TargetOf(TEXT("Spine1")), Step.ExpectedTarget);
		EXPECT_EQ(IsAssetMarkedDirty(), Step.bMarksAsset);
	}
	EXPECT_EQ(Asset->BoneMapping.Num(), 53);
}

TEST_F(FMappedPanelTest, SwitchingARowOffAndOnRestoresItsEarlierTarget)
{
	const FMappingRow Row = GetMappingRow(TEXT("LeftForeArm"));
	Input.Click(Row.TextBox.ToSharedRef());
	Input.PressKey(EKeys::A, ControlDown);
	Input.Type(TEXT("lowerarm_l"));
	ASSERT_EQ(TargetOf(TEXT("LeftForeArm")), TEXT("lowerarm_l"));
	ClearDirty();

	ASSERT_TRUE(Input.Click(Row.CheckBox.ToSharedRef()));
	EXPECT_FALSE(Asset->BoneMapping.Contains(TEXT("LeftForeArm")));
	EXPECT_EQ(Row.TextBox->GetText().ToString(), TEXT("LeftForeArm"));
	EXPECT_TRUE(IsAssetMarkedDirty());

	ClearDirty();
	ASSERT_TRUE(Input.Click(Row.CheckBox.ToSharedRef()));
	EXPECT_EQ(TargetOf(TEXT("LeftForeArm")), TEXT("lowerarm_l"));
	EXPECT_EQ(Row.TextBox->GetText().ToString(), TEXT("lowerarm_l"));
	EXPECT_TRUE(IsAssetMarkedDirty());
}
