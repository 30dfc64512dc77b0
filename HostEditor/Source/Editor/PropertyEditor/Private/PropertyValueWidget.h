#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class FProperty;
class SDetailsView;
class SWidget;
class UObject;

namespace PropertyValueWidget
{
	/**
	 * The editor of one property's value on every given object: a check box for a bool, a text box for
	 * a name, string, text, number or enum, a read-only summary for anything else. Objects that are
	 * gone are skipped; with none left the editor shows nothing and changes nothing. After an edit the
	 * view, while it is there, tells its listeners.
	 */
	TSharedRef<SWidget> Make(const TArray<TWeakObjectPtr<UObject>>& Objects, FProperty* Property, const TWeakPtr<SDetailsView>& View);

	/**
	 * The value text a search matches a property's row by, as the engine's details filter takes it: the
	 * value as text ("Multiple Values" when the objects differ), an object's name; nothing for a container.
	 */
	FString GetSearchableValue(const TArray<TWeakObjectPtr<UObject>>& Objects, const FProperty* Property);
}
