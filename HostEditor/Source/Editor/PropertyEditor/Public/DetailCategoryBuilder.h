#pragma once

#include "CoreMinimal.h"

class FDetailWidgetRow;
class IDetailLayoutBuilder;

/** Where a category goes relative to the others; lower values come first. */
namespace ECategoryPriority
{
	enum Type
	{
		Variable = 0,
		Transform,
		Important,
		TypeSpecific,
		Default,
		Uncommon,
	};
}

class IDetailCategoryBuilder
{
public:
	virtual ~IDetailCategoryBuilder() {}

	/** Appends a row of the customization's own widgets; the search matches it by FilterString. */
	virtual FDetailWidgetRow& AddCustomRow(const FText& FilterString, bool bForAdvanced = false) = 0;
	virtual IDetailLayoutBuilder& GetParentLayout() const = 0;
};
