#pragma once

#include "CoreMinimal.h"
#include "Layout/Visibility.h"
#include "Types/SlateEnums.h"
#include "Widgets/SNullWidget.h"

class FDetailWidgetRow;
class SWidget;

/** One slot of a details row; `[ Widget ]` fills it and returns the row. */
class FDetailWidgetDecl
{
public:
	FDetailWidgetDecl(FDetailWidgetRow& InParentDecl, EHorizontalAlignment InHAlign, EVerticalAlignment InVAlign)
		: Widget(SNullWidget::NullWidget)
		, HorizontalAlignment(InHAlign)
		, VerticalAlignment(InVAlign)
		, ParentDecl(InParentDecl)
	{
	}

	FDetailWidgetRow& operator[](const TSharedRef<SWidget>& InWidget)
	{
		Widget = InWidget;
		return ParentDecl;
	}

	FDetailWidgetDecl& HAlign(EHorizontalAlignment InAlignment)
	{
		HorizontalAlignment = InAlignment;
		return *this;
	}

	FDetailWidgetDecl& VAlign(EVerticalAlignment InAlignment)
	{
		VerticalAlignment = InAlignment;
		return *this;
	}

	TSharedRef<SWidget> Widget;
	EHorizontalAlignment HorizontalAlignment;
	EVerticalAlignment VerticalAlignment;

private:
	FDetailWidgetRow& ParentDecl;
};

/** A row of a details category: either a whole-row widget, or a name and a value widget. */
class FDetailWidgetRow : public TSharedFromThis<FDetailWidgetRow>
{
public:
	FDetailWidgetRow()
		: NameWidget(*this, HAlign_Fill, VAlign_Center)
		, ValueWidget(*this, HAlign_Left, VAlign_Fill)
		, WholeRowWidget(*this, HAlign_Fill, VAlign_Fill)
		, VisibilityAttr(EVisibility::Visible)
		, IsEnabledAttr(true)
	{
	}

	// The slots refer back to this row, so a copy would fill the wrong row.
	FDetailWidgetRow(const FDetailWidgetRow&) = delete;
	FDetailWidgetRow& operator=(const FDetailWidgetRow&) = delete;

	FDetailWidgetDecl& WholeRowContent() { return WholeRowWidget; }
	FDetailWidgetDecl& NameContent() { return NameWidget; }
	FDetailWidgetDecl& ValueContent() { return ValueWidget; }

	/** The text the details panel's search matches this row against. */
	FDetailWidgetRow& FilterString(const FText& InFilterString)
	{
		FilterTextString = InFilterString;
		return *this;
	}

	FDetailWidgetRow& Visibility(const TAttribute<EVisibility>& InVisibility)
	{
		VisibilityAttr = InVisibility;
		return *this;
	}

	FDetailWidgetRow& IsEnabled(const TAttribute<bool>& InIsEnabled)
	{
		IsEnabledAttr = InIsEnabled;
		return *this;
	}

	bool HasColumns() const { return NameWidget.Widget != SNullWidget::NullWidget || ValueWidget.Widget != SNullWidget::NullWidget; }
	bool HasAnyContent() const { return WholeRowWidget.Widget != SNullWidget::NullWidget || HasColumns(); }

	FText FilterTextString;
	FDetailWidgetDecl NameWidget;
	FDetailWidgetDecl ValueWidget;
	FDetailWidgetDecl WholeRowWidget;
	TAttribute<EVisibility> VisibilityAttr;
	TAttribute<bool> IsEnabledAttr;
};
