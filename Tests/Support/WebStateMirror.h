// What a page holds of the editor's windows, kept by applying the state events of its stream as the
// page does: a whole state, then each step's diff. Tests compare it with a whole state fetched anew,
// so a diff that leaves out or garbles a change shows.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

class FWebStateMirror
{
public:
	/** A "state" event's data. False, with the reason, when it does not apply to what the mirror holds. */
	bool Apply(const nlohmann::json& Event, std::string& OutError)
	{
		if (!Event.is_object() || !Event.contains("revision"))
		{
			OutError = "a state event without a revision";
			return false;
		}
		if (Event.value("full", false))
		{
			Windows = Event.at("windows");
			Revision = Event.at("revision").get<int64_t>();
			return true;
		}
		if (Revision < 0 || Event.value("base", int64_t(-2)) != Revision || Event.at("revision").get<int64_t>() != Revision + 1)
		{
			OutError = "a step from revision " + Event.value("base", nlohmann::json()).dump() + " applied to revision " + std::to_string(Revision);
			return false;
		}
		nlohmann::json Next = nlohmann::json::array();
		for (const nlohmann::json& Id : Event.at("order"))
		{
			const nlohmann::json* Change = nullptr;
			for (const nlohmann::json& Candidate : Event.at("windows"))
			{
				Change = Candidate.at("id") == Id ? &Candidate : Change;
			}
			const nlohmann::json* Old = nullptr;
			for (const nlohmann::json& Candidate : Windows)
			{
				Old = Candidate.at("id") == Id ? &Candidate : Old;
			}
			if (Change != nullptr && Change->contains("window"))
			{
				Next.push_back(Change->at("window"));
				continue;
			}
			if (Old == nullptr)
			{
				OutError = "window " + Id.dump() + " is neither sent whole nor held already";
				return false;
			}
			nlohmann::json Window = *Old;
			if (Change != nullptr && !ApplyWindowChange(Window, *Change, OutError))
			{
				return false;
			}
			Next.push_back(std::move(Window));
		}
		Windows = std::move(Next);
		Revision = Event.at("revision").get<int64_t>();
		return true;
	}

	const nlohmann::json& GetWindows() const { return Windows; }
	int64_t GetRevision() const { return Revision; }

private:
	using FIndex = std::unordered_map<uint64_t, nlohmann::json*>;

	static void IndexNodes(nlohmann::json& Node, FIndex& Index)
	{
		if (!Node.is_object())
		{
			return;
		}
		Index[Node.value("id", uint64_t(0))] = &Node;
		if (Node.contains("children"))
		{
			for (nlohmann::json& Child : Node["children"])
			{
				IndexNodes(Child, Index);
			}
		}
	}

	static bool ApplyWindowChange(nlohmann::json& Window, const nlohmann::json& Change, std::string& OutError)
	{
		if (Change.contains("header"))
		{
			for (const char* Key : { "title", "isMenu", "anchor" })
			{
				Window.erase(Key);
			}
			for (auto It = Change["header"].begin(); It != Change["header"].end(); ++It)
			{
				Window[It.key()] = It.value();
			}
		}
		for (const nlohmann::json& Op : Change.value("ops", nlohmann::json::array()))
		{
			FIndex Index;
			IndexNodes(Window["root"], Index);
			const uint64_t Id = Op.at("id").get<uint64_t>();
			const auto Found = Index.find(Id);
			if (Found == Index.end())
			{
				OutError = "an op names node " + std::to_string(Id) + ", which the window does not hold";
				return false;
			}
			nlohmann::json& Node = *Found->second;
			if (Op.contains("set"))
			{
				nlohmann::json Children = Node.contains("children") ? Node["children"] : nlohmann::json();
				Node = Op["set"];
				if (!Children.is_null())
				{
					Node["children"] = std::move(Children);
				}
			}
			if (Op.contains("children"))
			{
				nlohmann::json Children = nlohmann::json::array();
				for (const nlohmann::json& Entry : Op["children"])
				{
					if (!Entry.contains("ref"))
					{
						Children.push_back(Entry);
						continue;
					}
					const auto Kept = Index.find(Entry["ref"].get<uint64_t>());
					if (Kept == Index.end())
					{
						OutError = "a child refers to node " + Entry["ref"].dump() + ", which the window did not hold";
						return false;
					}
					Children.push_back(*Kept->second);
				}
				if (Children.empty())
				{
					Node.erase("children");
				}
				else
				{
					Node["children"] = std::move(Children);
				}
			}
		}
		return true;
	}

	nlohmann::json Windows = nlohmann::json::array();
	int64_t Revision = -1;
};
