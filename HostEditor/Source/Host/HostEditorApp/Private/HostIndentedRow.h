// A row of a tree drawn as a list, its text moved in by its depth: the Content Browser's folders and a
// skeleton's bones are shown so.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableRow.h"

namespace HostIndentedRow
{
	/** How far each level of the tree moves its rows in. */
	constexpr float IndentPerDepth = 12.f;

	template<typename ItemType>
	TSharedRef<ITableRow> Make(const TSharedRef<STableViewBase>& Owner, int32 Depth, const FText& Text, const FText& ToolTip = FText::GetEmpty())
	{
		// clang-format off
		return SNew(STableRow<ItemType>, Owner)
		.ToolTipText(ToolTip)
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()
			.AutoWidth()
			[
				SNew(SBox)
				.WidthOverride(IndentPerDepth * Depth)
			]
			+ SHorizontalBox::Slot()
			.FillWidth(1.f)
			[
				SNew(STextBlock)
				.Text(Text)
			]
		];
		// clang-format on
	}
}
