#include "SlateNavigation.h"

#include "Widgets/Layout/SSplitter.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"

namespace
{
	TArray<TSharedRef<SWidget>> GetVisibleChildren(SWidget& Widget)
	{
		TArray<TSharedRef<SWidget>> Result;
		if (FChildren* Children = Widget.GetChildren())
		{
			for (int32 Index = 0; Index < Children->Num(); ++Index)
			{
				TSharedRef<SWidget> Child = Children->GetChildAt(Index);
				if (Child != SNullWidget::NullWidget && Child->GetVisibility().IsVisible())
				{
					Result.Add(Child);
				}
			}
		}
		return Result;
	}

	/** The path down to the first (last) focusable widget below Candidate; the search does not look inside a focusable widget. */
	bool SearchForFocusable(const TSharedRef<SWidget>& Candidate, bool bReverse, TArray<TSharedRef<SWidget>>& OutPath)
	{
		const TArray<TSharedRef<SWidget>> Children = GetVisibleChildren(*Candidate);
		for (int32 Step = 0; Step < Children.Num(); ++Step)
		{
			const TSharedRef<SWidget>& Child = Children[bReverse ? Children.Num() - 1 - Step : Step];
			TArray<TSharedRef<SWidget>> Below;
			if (SlateNavigation::IsFocusable(*Child) || SearchForFocusable(Child, bReverse, Below))
			{
				OutPath.Add(Child);
				OutPath.Append(Below);
				return true;
			}
		}
		return false;
	}

	/** Moves the end of the path to the next focusable widget among the children of Path[Level]; false when there is none. */
	bool MoveFocus(TArray<TSharedRef<SWidget>>& Path, int32 Level, EUINavigation Type, bool bSearchFromPathWidget)
	{
		const bool bNext = Type == EUINavigation::Next;
		if (Level == Path.Num() - 1)
		{
			// Next first goes down into the focused widget; Previous leaves it for its parent's earlier children.
			TArray<TSharedRef<SWidget>> Below;
			if (bNext && SearchForFocusable(Path.Last(), false, Below))
			{
				Path.Append(Below);
				return true;
			}
			return false;
		}
		const TArray<TSharedRef<SWidget>> Children = GetVisibleChildren(*Path[Level]);
		if (Children.Num() == 0)
		{
			return false;
		}
		const int32 Step = bNext ? 1 : -1;
		int32 Index = bNext ? 0 : Children.Num() - 1;
		if (bSearchFromPathWidget)
		{
			Index = Children.IndexOfByKey(Path[Level + 1]) % Children.Num() + Step;
		}
		for (; Index >= 0 && Index < Children.Num(); Index += Step)
		{
			const TSharedRef<SWidget>& Candidate = Children[Index];
			if (!Candidate->IsEnabled())
			{
				continue;
			}
			TArray<TSharedRef<SWidget>> Below;
			const bool bFoundBelow = SearchForFocusable(Candidate, !bNext, Below);
			if (bFoundBelow || Candidate->SupportsKeyboardFocus())
			{
				Path.RemoveAt(Level + 1, Path.Num() - Level - 1);
				Path.Add(Candidate);
				Path.Append(Below);
				return true;
			}
		}
		return false;
	}

	struct FArea
	{
		double Left = 0.0;
		double Top = 0.0;
		double Right = 1.0;
		double Bottom = 1.0;
	};

	/** Each slot's share of its panel: a fill slot by its fill, an automatic one as one share. */
	double ShareOf(bool bAutomatic, float Fill)
	{
		return bAutomatic || Fill <= 0.f ? 1.0 : double(Fill);
	}

	/**
	 * Places every visible widget of the tree in a unit square: a box panel or splitter divides its area along
	 * its orientation by its slots' shares, any other panel stacks its children, a single child takes its parent's area.
	 */
	void PlaceWidgets(const TSharedRef<SWidget>& Widget, const FArea& Area, TArray<TPair<TSharedRef<SWidget>, FArea>>& OutPlaces)
	{
		OutPlaces.Emplace(Widget, Area);
		FChildren* Children = Widget->GetChildren();
		if (Children == nullptr || Children->Num() == 0)
		{
			return;
		}
		SBoxPanel* BoxPanel = dynamic_cast<SBoxPanel*>(&Widget.Get());
		SSplitter* Splitter = dynamic_cast<SSplitter*>(&Widget.Get());
		const bool bHorizontal = (BoxPanel && BoxPanel->GetOrientation() == Orient_Horizontal) || (Splitter && Splitter->GetOrientation() == Orient_Horizontal);

		TArray<TPair<TSharedRef<SWidget>, double>> Shares;
		double Total = 0.0;
		for (int32 Index = 0; Index < Children->Num(); ++Index)
		{
			TSharedRef<SWidget> Child = Children->GetChildAt(Index);
			if (Child == SNullWidget::NullWidget || !Child->GetVisibility().IsVisible())
			{
				continue;
			}
			double Share = 1.0;
			if (BoxPanel && Index < BoxPanel->NumSlots())
			{
				const SBoxPanel::FSlot& Slot = BoxPanel->GetSlot(Index);
				Share = ShareOf(Slot.GetSizeRule() == FSizeParam::SizeRule_Auto, Slot.GetSizeValue());
			}
			else if (Splitter && Index < Splitter->NumSlots())
			{
				const SSplitter::FSlot& Slot = Splitter->SlotAt(Index);
				Share = ShareOf(Slot.GetSizingRule() == SSplitter::SizeToContent, Slot.GetSizeValue());
			}
			Shares.Emplace(Child, Share);
			Total += Share;
		}
		if (Shares.Num() == 1 && !BoxPanel && !Splitter)
		{
			PlaceWidgets(Shares[0].Key, Area, OutPlaces);
			return;
		}
		double Start = 0.0;
		for (const TPair<TSharedRef<SWidget>, double>& Entry : Shares)
		{
			const double End = Start + Entry.Value / Total;
			FArea ChildArea = Area;
			if (bHorizontal)
			{
				ChildArea.Left = Area.Left + (Area.Right - Area.Left) * Start;
				ChildArea.Right = Area.Left + (Area.Right - Area.Left) * End;
			}
			else
			{
				ChildArea.Top = Area.Top + (Area.Bottom - Area.Top) * Start;
				ChildArea.Bottom = Area.Top + (Area.Bottom - Area.Top) * End;
			}
			PlaceWidgets(Entry.Key, ChildArea, OutPlaces);
			Start = End;
		}
	}

	bool IsInside(const SWidget& Widget, const SWidget& Ancestor)
	{
		// The tree being searched holds every parent alive.
		for (const SWidget* Current = &Widget; Current != nullptr; Current = Current->GetParentWidget().Get())
		{
			if (Current == &Ancestor)
			{
				return true;
			}
		}
		return false;
	}
}

bool SlateNavigation::IsFocusable(const SWidget& Widget)
{
	return Widget.IsEnabled() && Widget.SupportsKeyboardFocus();
}

TSharedPtr<SWidget> SlateNavigation::FindNextFocusedWidget(const TArray<TSharedRef<SWidget>>& FocusPath, EUINavigation Type, const FNavigationReply& Reply, const SWidget* RuleWidget)
{
	if (FocusPath.Num() == 0)
	{
		return nullptr;
	}
	TArray<TSharedRef<SWidget>> Path = FocusPath;
	bool bMoved = false;
	for (int32 Level = Path.Num() - 1; !bMoved && Level >= 0; --Level)
	{
		bMoved = MoveFocus(Path, Level, Type, true);
		if (!bMoved && RuleWidget == &Path[Level].Get())
		{
			if (Reply.GetBoundaryRule() == EUINavigationRule::Stop)
			{
				break;
			}
			if (Reply.GetBoundaryRule() == EUINavigationRule::Wrap)
			{
				MoveFocus(Path, Level, Type, false);
				break;
			}
		}
	}
	return Path.Last() != FocusPath.Last() ? TSharedPtr<SWidget>(Path.Last()) : nullptr;
}

TSharedPtr<SWidget> SlateNavigation::FindFocusableWidgetInDirection(const TSharedRef<SWidget>& Window, const TSharedRef<SWidget>& Focused, EUINavigation Direction, const FNavigationReply& Reply)
{
	TArray<TPair<TSharedRef<SWidget>, FArea>> Places;
	PlaceWidgets(Window, FArea(), Places);
	const TPair<TSharedRef<SWidget>, FArea>* From = Places.FindByPredicate([&Focused](const TPair<TSharedRef<SWidget>, FArea>& Place)
		{ return Place.Key == Focused; });
	if (From == nullptr)
	{
		return nullptr;
	}
	const FArea Source = From->Value;
	const bool bVertical = Direction == EUINavigation::Up || Direction == EUINavigation::Down;
	const bool bForward = Direction == EUINavigation::Down || Direction == EUINavigation::Right;
	const SWidget* Boundary = Reply.GetBoundaryRule() != EUINavigationRule::Escape ? Reply.GetHandler().Get() : nullptr;
	constexpr double Tolerance = 1e-9;

	TSharedPtr<SWidget> Best;
	double BestSide = 0.0;
	for (const TPair<TSharedRef<SWidget>, FArea>& Place : Places)
	{
		const FArea& Area = Place.Value;
		// Only what lies wholly beyond the focused widget's edge and in line with it, as the grid sweeps.
		const double Side = bVertical ? (bForward ? Area.Top : Area.Bottom) : (bForward ? Area.Left : Area.Right);
		const double Edge = bVertical ? (bForward ? Source.Bottom : Source.Top) : (bForward ? Source.Right : Source.Left);
		const bool bBeyond = bForward ? Side >= Edge - Tolerance : Side <= Edge + Tolerance;
		const bool bInLine = bVertical ? (Area.Left < Source.Right - Tolerance && Area.Right > Source.Left + Tolerance)
									   : (Area.Top < Source.Bottom - Tolerance && Area.Bottom > Source.Top + Tolerance);
		if (Place.Key == Focused || !bBeyond || !bInLine || !IsFocusable(*Place.Key) || (Boundary && !IsInside(*Place.Key, *Boundary)))
		{
			continue;
		}
		const bool bCloser = !Best.IsValid() || (bForward ? Side < BestSide - Tolerance : Side > BestSide + Tolerance);
		if (bCloser)
		{
			Best = Place.Key;
			BestSide = Side;
		}
	}
	return Best;
}
