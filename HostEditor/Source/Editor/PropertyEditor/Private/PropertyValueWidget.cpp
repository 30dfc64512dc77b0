#include "PropertyValueWidget.h"

#include "SDetailsView.h"
#include "Logging/LogMacros.h"
#include "Misc/OutputDevice.h"
#include "UObject/UnrealType.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Text/STextBlock.h"

#include <new>

#define LOCTEXT_NAMESPACE "PropertyEditor"

namespace
{
	TArray<UObject*> LiveObjects(const TArray<TWeakObjectPtr<UObject>>& Objects)
	{
		TArray<UObject*> Result;
		for (const TWeakObjectPtr<UObject>& Object : Objects)
		{
			if (UObject* Live = Object.Get())
			{
				Result.Add(Live);
			}
		}
		return Result;
	}

	/**
	 * Writes one value to every object, as an edit the user made: each object is told before and after,
	 * then the view's listeners once for the whole edit.
	 */
	template<typename SetterType>
	void ApplyEdit(const TArray<UObject*>& Objects, FProperty* Property, const TWeakPtr<SDetailsView>& View, SetterType&& SetValue)
	{
		FPropertyChangedEvent ChangedEvent(Property, EPropertyChangeType::ValueSet);
		for (UObject* Object : Objects)
		{
			Object->PreEditChange(Property);
			Object->Modify();
			SetValue(Object);
			Object->PostEditChangeProperty(ChangedEvent);
		}
		if (TSharedPtr<SDetailsView> PinnedView = View.Pin())
		{
			PinnedView->OnFinishedChangingProperties().Broadcast(ChangedEvent);
		}
	}

	FString ExportValue(const UObject* Object, const FProperty* Property)
	{
		FString Text;
		Property->ExportTextItem_InContainer(Text, Object, nullptr, const_cast<UObject*>(Object), 0);
		return Text;
	}

	TSharedRef<SWidget> MakeCheckBox(const TArray<TWeakObjectPtr<UObject>>& Objects, FBoolProperty* Property, const TWeakPtr<SDetailsView>& View)
	{
		auto GetState = [Objects, Property]()
		{
			TOptional<bool> Value;
			for (UObject* Object : LiveObjects(Objects))
			{
				const bool bObjectValue = Property->GetPropertyValue_InContainer(Object);
				if (Value.IsSet() && Value.GetValue() != bObjectValue)
				{
					return ECheckBoxState::Undetermined;
				}
				Value = bObjectValue;
			}
			return Value.IsSet() && Value.GetValue() ? ECheckBoxState::Checked : ECheckBoxState::Unchecked;
		};
		auto OnChanged = [Objects, Property, View](ECheckBoxState NewState)
		{
			const bool bNewValue = NewState == ECheckBoxState::Checked;
			ApplyEdit(LiveObjects(Objects), Property, View, [Property, bNewValue](UObject* Object)
				{ Property->SetPropertyValue_InContainer(Object, bNewValue); });
		};
		return SNew(SCheckBox)
			.IsEnabled(!Property->HasAnyPropertyFlags(CPF_EditConst))
			.IsChecked_Lambda(GetState)
			.OnCheckStateChanged_Lambda(OnChanged);
	}

	FText GetValueText(const TArray<TWeakObjectPtr<UObject>>& Objects, const FProperty* Property)
	{
		TOptional<FString> Value;
		for (UObject* Object : LiveObjects(Objects))
		{
			const FString ObjectValue = ExportValue(Object, Property);
			if (Value.IsSet() && !Value.GetValue().Equals(ObjectValue, ESearchCase::CaseSensitive))
			{
				return LOCTEXT("MultipleValues", "Multiple Values");
			}
			Value = ObjectValue;
		}
		return Value.IsSet() ? FText::FromString(Value.GetValue()) : FText::GetEmpty();
	}

	/** What a text row last refused, so that the commit that follows an Enter commit (as focus leaves the
	 * box) does not report it again. */
	struct FTextRowState
	{
		FString LastRefusedText;
	};

	/** Gathers what a property says about text it cannot read, for one message. */
	class FImportErrors : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			Text += Text.IsEmpty() ? V : FString(TEXT(" ")) + V;
		}
		FString Text;
	};

	void CommitValueText(const TArray<TWeakObjectPtr<UObject>>& Objects, FProperty* Property, const TWeakPtr<SDetailsView>& View, const FText& NewText, FTextRowState& State)
	{
		const TArray<UObject*> Targets = LiveObjects(Objects);
		const FString Text = NewText.ToString();
		// A box commits again when it loses focus after Enter; an unchanged text is no edit.
		if (Targets.Num() == 0 || Text.Equals(GetValueText(Objects, Property).ToString(), ESearchCase::CaseSensitive))
		{
			return;
		}
		// The text is read once into a scratch value, so that text the property cannot take leaves
		// every object as it was.
		const std::align_val_t Alignment = static_cast<std::align_val_t>(FMath::Max(Property->GetMinAlignment(), 1));
		void* ScratchValue = ::operator new(Property->GetElementSize(), Alignment);
		Property->InitializeValue(ScratchValue);
		FImportErrors ImportErrors;
		const bool bRead = Property->ImportText_Direct(*Text, ScratchValue, Targets[0], 0, &ImportErrors) != nullptr;
		if (bRead)
		{
			State.LastRefusedText.Empty();
			ApplyEdit(Targets, Property, View, [Property, ScratchValue](UObject* Object)
				{ Property->CopyCompleteValue(Property->ContainerPtrToValuePtr<void>(Object), ScratchValue); });
		}
		else if (!Text.Equals(State.LastRefusedText, ESearchCase::CaseSensitive))
		{
			State.LastRefusedText = Text;
			UE_LOG(LogTemp, Warning, TEXT("'%s' is not a value of %s; the property keeps its value. %s"), *Text, *Property->GetName(), *ImportErrors.Text);
		}
		Property->DestroyValue(ScratchValue);
		::operator delete(ScratchValue, Alignment);
	}

	TSharedRef<SWidget> MakeTextBox(const TArray<TWeakObjectPtr<UObject>>& Objects, FProperty* Property, const TWeakPtr<SDetailsView>& View)
	{
		TSharedRef<FTextRowState> State = MakeShared<FTextRowState>();
		return SNew(SEditableTextBox)
			.Text_Lambda([Objects, Property]()
				{ return GetValueText(Objects, Property); })
			.OnTextCommitted_Lambda([Objects, Property, View, State](const FText& NewText, ETextCommit::Type)
				{ CommitValueText(Objects, Property, View, NewText, *State); });
	}

	FText GetSummaryText(const TArray<TWeakObjectPtr<UObject>>& Objects, const FProperty* Property)
	{
		const TArray<UObject*> Targets = LiveObjects(Objects);
		if (Targets.Num() == 0)
		{
			return FText::GetEmpty();
		}
		// Objects whose containers differ have no one count to show.
		const FText ValueText = GetValueText(Objects, Property);
		if (Targets.Num() > 1 && ValueText.ToString().Equals(LOCTEXT("MultipleValues", "Multiple Values").ToString(), ESearchCase::CaseSensitive))
		{
			return ValueText;
		}
		const void* Value = Property->ContainerPtrToValuePtr<void>(Targets[0]);
		if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
		{
			return FText::FromString(FString::Printf(TEXT("%d Array elements"), FScriptArrayHelper(ArrayProperty, Value).Num()));
		}
		if (const FMapProperty* MapProperty = CastField<FMapProperty>(Property))
		{
			return FText::FromString(FString::Printf(TEXT("%d Map elements"), FScriptMapHelper(MapProperty, Value).Num()));
		}
		return ValueText;
	}
}

FString PropertyValueWidget::GetSearchableValue(const TArray<TWeakObjectPtr<UObject>>& Objects, const FProperty* Property)
{
	if (Property->IsA<FArrayProperty>() || Property->IsA<FMapProperty>())
	{
		return FString();
	}
	if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
	{
		const TArray<UObject*> Targets = LiveObjects(Objects);
		const UObject* Value = Targets.Num() > 0 ? ObjectProperty->GetObjectPropertyValue_InContainer(Targets[0]) : nullptr;
		return Value ? Value->GetName() : FString();
	}
	return GetValueText(Objects, Property).ToString();
}

TSharedRef<SWidget> PropertyValueWidget::Make(const TArray<TWeakObjectPtr<UObject>>& Objects, FProperty* Property, const TWeakPtr<SDetailsView>& View)
{
	if (FBoolProperty* BoolProperty = CastField<FBoolProperty>(Property))
	{
		return MakeCheckBox(Objects, BoolProperty, View);
	}
	const bool bEditsAsText = Property->IsA<FNumericProperty>() || Property->IsA<FStrProperty>() || Property->IsA<FNameProperty>() || Property->IsA<FTextProperty>() || Property->IsA<FEnumProperty>();
	if (bEditsAsText && !Property->HasAnyPropertyFlags(CPF_EditConst))
	{
		return MakeTextBox(Objects, Property, View);
	}
	return SNew(STextBlock)
		.Text_Lambda([Objects, Property]()
			{ return GetSummaryText(Objects, Property); });
}

#undef LOCTEXT_NAMESPACE
