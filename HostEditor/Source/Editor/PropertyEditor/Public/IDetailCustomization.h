#pragma once

#include "CoreMinimal.h"

class IDetailLayoutBuilder;

/** Lays out the details panel of a class in place of, or in addition to, its default rows. */
class IDetailCustomization : public TSharedFromThis<IDetailCustomization>
{
public:
	virtual ~IDetailCustomization() {}

	/** Called when the layout that owns this instance is about to be dropped. */
	virtual void PendingDelete() {}

	/** The builder's owner keeps the builder alive while this instance holds it. */
	virtual void CustomizeDetails(const TSharedPtr<IDetailLayoutBuilder>& DetailBuilder)
	{
		CustomizeDetails(*DetailBuilder);
	}

	virtual void CustomizeDetails(IDetailLayoutBuilder& DetailBuilder) = 0;
};
