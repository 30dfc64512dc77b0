#include "Widgets/SCompoundWidget.h"

SCompoundWidget::SCompoundWidget()
	: ChildSlot(this)
{
}

SCompoundWidget::~SCompoundWidget() = default;
