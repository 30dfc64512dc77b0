#pragma once

#include "CoreMinimal.h"

class SWidget;

/** A row of a list, as the list sees it. */
class ITableRow
{
public:
	virtual ~ITableRow() = default;

	virtual void InitializeRow() = 0;
	virtual void ResetRow() = 0;
	virtual void SetIndexInList(int32 InIndexInList) = 0;
	virtual int32 GetIndexInList() = 0;
	virtual bool IsItemSelected() const = 0;
	virtual TSharedRef<SWidget> AsWidget() = 0;
	virtual TSharedPtr<SWidget> GetContent() = 0;
};
