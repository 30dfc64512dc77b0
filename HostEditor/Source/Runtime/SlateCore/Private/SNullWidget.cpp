#include "Widgets/SNullWidget.h"

#include "Widgets/SWidget.h"

namespace
{
	class SNullWidgetContent : public SWidget
	{
	public:
		virtual FChildren* GetChildren() override { return &FNoChildren::NoChildrenInstance; }
	};

	TSharedRef<SWidget> MakeNullWidget()
	{
		TSharedRef<SWidget> Widget = MakeShared<SNullWidgetContent>();
		Widget->SetDebugInfo("SNullWidget", __FILE__, __LINE__, sizeof(SNullWidgetContent));
		Widget->SetVisibility(EVisibility::SelfHitTestInvisible);
		return Widget;
	}
}

TSharedRef<SWidget> SNullWidget::NullWidget = MakeNullWidget();
