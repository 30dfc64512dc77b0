#include "WebStateTracker.h"

#include "WebWidgetTree.h"

using nlohmann::json;

namespace
{
	json OwnFields(const json& Node)
	{
		json Fields = json::object();
		for (auto It = Node.begin(); It != Node.end(); ++It)
		{
			if (It.key() != "children")
			{
				Fields[It.key()] = It.value();
			}
		}
		return Fields;
	}

	json HeaderOf(const json& Window)
	{
		json Header = json::object();
		for (const char* Key : { "title", "isMenu", "anchor" })
		{
			if (Window.contains(Key))
			{
				Header[Key] = Window[Key];
			}
		}
		return Header;
	}
}

void FWebStateTracker::Flatten(const json& Window, FFlatWindow& OutFlat)
{
	OutFlat.Id = Window.value("id", uint64(0));
	OutFlat.Header = HeaderOf(Window).dump();
	OutFlat.Window = &Window;
	const json& Root = Window["root"];
	OutFlat.RootId = Root.value("id", uint64(0));
	std::vector<const json*> Stack{ &Root };
	while (!Stack.empty())
	{
		const json& Node = *Stack.back();
		Stack.pop_back();
		FFlatNode Flat;
		Flat.Node = &Node;
		for (auto It = Node.begin(); It != Node.end(); ++It)
		{
			if (It.key() == "children")
			{
				for (const json& Child : It.value())
				{
					Flat.Children.push_back(Child.value("id", uint64(0)));
					Stack.push_back(&Child);
				}
				continue;
			}
			Flat.Self += It.key();
			Flat.Self += '\x1f';
			Flat.Self += It.value().dump();
			Flat.Self += '\x1e';
		}
		if (!OutFlat.Nodes.emplace(Node.value("id", uint64(0)), std::move(Flat)).second)
		{
			OutFlat.bIdsUnique = false;
		}
	}
}

void FWebStateTracker::DiffNode(const FFlatWindow& Old, const FFlatWindow& New, uint64 Id, json& Ops)
{
	const FFlatNode& Now = New.Nodes.at(Id);
	const FFlatNode& Before = Old.Nodes.at(Id);
	if (Now.Self != Before.Self)
	{
		Ops.push_back(json{ { "id", Id }, { "set", OwnFields(*Now.Node) } });
	}
	if (Now.Children == Before.Children)
	{
		for (const uint64 Child : Now.Children)
		{
			DiffNode(Old, New, Child, Ops);
		}
		return;
	}
	json Children = json::array();
	std::vector<uint64> Kept;
	for (const uint64 Child : Now.Children)
	{
		if (Old.Nodes.count(Child) != 0)
		{
			Children.push_back(json{ { "ref", Child } });
			Kept.push_back(Child);
		}
		else
		{
			Children.push_back(*New.Nodes.at(Child).Node);
		}
	}
	Ops.push_back(json{ { "id", Id }, { "children", std::move(Children) } });
	for (const uint64 Child : Kept)
	{
		DiffNode(Old, New, Child, Ops);
	}
}

bool FWebStateTracker::Update(std::string* OutStep)
{
	// The last description stays alive until the step is made: its flat windows point into it.
	const json OldWindows = std::move(Windows);
	const std::vector<FFlatWindow> OldFlat = std::move(Flat);
	Windows = WebWidgetTree::DescribeOpenWindows();
	Flat.assign(Windows.size(), FFlatWindow());
	for (size_t Index = 0; Index < Windows.size(); ++Index)
	{
		Flatten(Windows[Index], Flat[Index]);
	}

	json Order = json::array();
	bool bChanged = !bDescribedOnce || OldFlat.size() != Flat.size();
	for (size_t Index = 0; Index < Flat.size(); ++Index)
	{
		Order.push_back(Flat[Index].Id);
		bChanged = bChanged || OldFlat[Index].Id != Flat[Index].Id;
	}
	json Changes = json::array();
	for (const FFlatWindow& Window : Flat)
	{
		const FFlatWindow* Before = nullptr;
		for (const FFlatWindow& Candidate : OldFlat)
		{
			Before = Candidate.Id == Window.Id ? &Candidate : Before;
		}
		if (Before == nullptr || Before->RootId != Window.RootId || !Before->bIdsUnique || !Window.bIdsUnique)
		{
			Changes.push_back(json{ { "id", Window.Id }, { "window", *Window.Window } });
			continue;
		}
		json Ops = json::array();
		DiffNode(*Before, Window, Window.RootId, Ops);
		const bool bHeaderChanged = Before->Header != Window.Header;
		if (Ops.empty() && !bHeaderChanged)
		{
			continue;
		}
		json Change = json{ { "id", Window.Id } };
		if (bHeaderChanged)
		{
			Change["header"] = HeaderOf(*Window.Window);
		}
		Change["ops"] = std::move(Ops);
		Changes.push_back(std::move(Change));
	}
	bChanged = bChanged || !Changes.empty();
	bDescribedOnce = true;
	if (!bChanged)
	{
		return false;
	}
	++Revision;
	bWindowsTextValid = false;
	if (OutStep != nullptr)
	{
		*OutStep = json{ { "revision", Revision }, { "base", Revision - 1 }, { "order", std::move(Order) }, { "windows", std::move(Changes) } }.dump();
	}
	return true;
}

const std::string& FWebStateTracker::GetWindowsText()
{
	if (!bWindowsTextValid)
	{
		WindowsText = Windows.dump();
		bWindowsTextValid = true;
	}
	return WindowsText;
}
