/*
 * Keeps the last description of each open window, indexed by widget id, and compares each new
 * description against it. Update takes fresh text from WebWidgetTree::DescribeOpenWindows and
 * indexes it. For each window it then either writes the window whole or walks down from the root
 * with DiffNode, comparing each node's field text and child id list. Only when something differs
 * does the revision go up and the cached array for GetWindowsText become stale.
 */
#include "WebStateTracker.h"

#include "WebJsonText.h"

void FWebStateTracker::Index(FWindow& Window)
{
	Window.IndexById.reserve(Window.Text.Nodes.size());
	for (size_t Node = 0; Node < Window.Text.Nodes.size(); ++Node)
	{
		// emplace keeps the first position of a repeated id and reports false, which turns
		// bIdsUnique off for the rest of this window.
		Window.bIdsUnique = Window.IndexById.emplace(Window.Text.Nodes[Node].Id, Node).second && Window.bIdsUnique;
	}
}

void FWebStateTracker::AppendSubtree(const FWindow& Window, size_t Node, std::string& Out)
{
	const WebWidgetTree::FNodeText& Text = Window.Text.Nodes[Node];
	// Fields is an object left open, so the children go in before the brace that ends the node.
	Out += Text.Fields;
	if (!Text.Children.empty())
	{
		Out += ",\"children\":[";
		for (size_t Child = 0; Child < Text.Children.size(); ++Child)
		{
			if (Child > 0)
			{
				Out += ',';
			}
			AppendSubtree(Window, Window.IndexById.at(Text.Children[Child]), Out);
		}
		Out += ']';
	}
	Out += '}';
}

void FWebStateTracker::AppendWindow(const FWindow& Window, std::string& Out)
{
	Out += "{\"id\":";
	WebJsonText::AppendUnsigned(Out, Window.Text.Id);
	Out += ',';
	Out += Window.Text.Header;
	Out += ",\"root\":";
	// Node 0 is the window's own widget, the root of its tree.
	AppendSubtree(Window, 0, Out);
	Out += '}';
}

void FWebStateTracker::DiffNode(const FWindow& Old, const FWindow& New, uint64 Id, std::string& Ops)
{
	const WebWidgetTree::FNodeText& Now = New.Text.Nodes[New.IndexById.at(Id)];
	const WebWidgetTree::FNodeText& Before = Old.Text.Nodes[Old.IndexById.at(Id)];
	// Field text is compared whole, so any change among a node's own fields resends all of them.
	if (Now.Fields != Before.Fields)
	{
		Ops += Ops.empty() ? "{\"id\":" : ",{\"id\":";
		WebJsonText::AppendUnsigned(Ops, Id);
		Ops += ",\"set\":";
		Ops += Now.Fields;
		// One brace closes the open fields text, the other closes the op.
		Ops += "}}";
	}
	// When the child ids are the same and in the same order, the children stay as they are and
	// only their contents are compared.
	if (Now.Children == Before.Children)
	{
		for (const uint64 Child : Now.Children)
		{
			DiffNode(Old, New, Child, Ops);
		}
		return;
	}
	Ops += Ops.empty() ? "{\"id\":" : ",{\"id\":";
	WebJsonText::AppendUnsigned(Ops, Id);
	Ops += ",\"children\":[";
	std::vector<uint64> Kept;
	for (size_t Index = 0; Index < Now.Children.size(); ++Index)
	{
		if (Index > 0)
		{
			Ops += ',';
		}
		const uint64 Child = Now.Children[Index];
		// A child the old window had is sent as a reference, even if it moved from another parent,
		// and is then diffed. A child the old window lacked is sent whole with its subtree.
		if (Old.IndexById.count(Child) != 0)
		{
			Ops += "{\"ref\":";
			WebJsonText::AppendUnsigned(Ops, Child);
			Ops += '}';
			Kept.push_back(Child);
		}
		else
		{
			AppendSubtree(New, New.IndexById.at(Child), Ops);
		}
	}
	Ops += "]}";
	for (const uint64 Child : Kept)
	{
		DiffNode(Old, New, Child, Ops);
	}
}

bool FWebStateTracker::Update(std::string* OutStep)
{
	// Old keeps the previous windows for the comparison; Windows is rebuilt in the order the
	// editor gives.
	std::vector<FWindow> Old = std::move(Windows);
	Windows.clear();
	for (WebWidgetTree::FWindowText& Text : WebWidgetTree::DescribeOpenWindows())
	{
		Windows.emplace_back();
		Windows.back().Text = std::move(Text);
		Index(Windows.back());
	}

	bool bChanged = !bDescribedOnce || Old.size() != Windows.size();
	std::string Order = "[";
	std::string Changes = "[";
	for (size_t Position = 0; Position < Windows.size(); ++Position)
	{
		const FWindow& Window = Windows[Position];
		// bChanged is already true when the counts differ, so Old[Position] is read only when Old
		// has as many windows.
		bChanged = bChanged || Old[Position].Text.Id != Window.Text.Id;
		if (Position > 0)
		{
			Order += ',';
		}
		WebJsonText::AppendUnsigned(Order, Window.Text.Id);
		const FWindow* Before = nullptr;
		for (const FWindow& Candidate : Old)
		{
			// The whole old list is searched, so a window that only moved in the order is still
			// diffed. If an id repeats, the last match wins.
			Before = Candidate.Text.Id == Window.Text.Id ? &Candidate : Before;
		}
		std::string Change;
		// The window is sent whole when it is new, when either side repeats a widget id, or when
		// its root widget differs.
		if (Before == nullptr || !Before->bIdsUnique || !Window.bIdsUnique || Before->Text.Nodes[0].Id != Window.Text.Nodes[0].Id)
		{
			Change = "{\"id\":";
			WebJsonText::AppendUnsigned(Change, Window.Text.Id);
			Change += ",\"window\":";
			AppendWindow(Window, Change);
			Change += '}';
		}
		else
		{
			std::string Ops;
			DiffNode(*Before, Window, Window.Text.Nodes[0].Id, Ops);
			const bool bHeaderChanged = Before->Text.Header != Window.Text.Header;
			if (!Ops.empty() || bHeaderChanged)
			{
				Change = "{\"id\":";
				WebJsonText::AppendUnsigned(Change, Window.Text.Id);
				if (bHeaderChanged)
				{
					Change += ",\"header\":{" + Window.Text.Header + "}";
				}
				// ops may be an empty array when only the header changed.
				Change += ",\"ops\":[" + Ops + "]}";
			}
		}
		if (!Change.empty())
		{
			// Changes starts as "[", so a size above one means an entry is already in.
			Changes += Changes.size() > 1 ? "," : "";
			Changes += Change;
			bChanged = true;
		}
	}
	bDescribedOnce = true;
	if (!bChanged)
	{
		return false;
	}
	++Revision;
	bWindowsTextValid = false;
	if (OutStep != nullptr)
	{
		OutStep->clear();
		OutStep->append("{\"revision\":");
		WebJsonText::AppendInteger(*OutStep, Revision);
		OutStep->append(",\"base\":");
		// A step always builds on the revision just before it.
		WebJsonText::AppendInteger(*OutStep, Revision - 1);
		OutStep->append(",\"order\":").append(Order).append("],\"windows\":").append(Changes).append("]}");
	}
	return true;
}

const std::string& FWebStateTracker::GetWindowsText()
{
	if (!bWindowsTextValid)
	{
		WindowsText = "[";
		for (const FWindow& Window : Windows)
		{
			if (WindowsText.size() > 1)
			{
				WindowsText += ',';
			}
			AppendWindow(Window, WindowsText);
		}
		WindowsText += ']';
		bWindowsTextValid = true;
	}
	return WindowsText;
}
