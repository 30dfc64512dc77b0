// Delegate types of the standard widgets' events.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Layout/Geometry.h"
#include "Styling/SlateTypes.h"
#include "Types/SlateEnums.h"

class SWidget;
class ITableRow;
class STableViewBase;

DECLARE_DELEGATE_RetVal(FReply, FOnClicked)
	DECLARE_DELEGATE_OneParam(FOnTextChanged, const FText&)
		DECLARE_DELEGATE_TwoParams(FOnTextCommitted, const FText&, ETextCommit::Type)
			DECLARE_DELEGATE_RetVal_TwoParams(bool, FOnVerifyTextChanged, const FText&, FText&)
				DECLARE_DELEGATE_RetVal(TSharedRef<SWidget>, FOnGetContent)
					DECLARE_DELEGATE_OneParam(FOnCheckStateChanged, ECheckBoxState)
						DECLARE_DELEGATE_OneParam(FOnIsOpenChanged, bool)
							DECLARE_DELEGATE(FOnComboBoxOpening)
								DECLARE_DELEGATE(FOnComboBoxOpened)
									DECLARE_DELEGATE_RetVal_TwoParams(FReply, FOnKeyDown, const FGeometry&, const FKeyEvent&)
										DECLARE_DELEGATE_RetVal_TwoParams(FReply, FPointerEventHandler, const FGeometry&, const FPointerEvent&)

	/** Delegate types of the widgets that show items of a type (lists, combo boxes). */
	template<typename ArgumentType>
	class TSlateDelegates
{
public:
	typedef TDelegate<TSharedRef<SWidget>(ArgumentType)> FOnGenerateWidget;
	typedef TDelegate<TSharedRef<ITableRow>(ArgumentType, const TSharedRef<STableViewBase>&)> FOnGenerateRow;
	typedef TDelegate<void(ArgumentType, ESelectInfo::Type)> FOnSelectionChanged;
	typedef TDelegate<void(ArgumentType)> FOnMouseButtonClick;
	typedef TDelegate<void(ArgumentType)> FOnMouseButtonDoubleClick;
};
