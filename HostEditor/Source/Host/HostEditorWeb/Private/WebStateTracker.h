// The open windows' widget trees over time: each look that finds them changed is a new revision, and
// the step to it is told as a diff by widget id, so a page that holds the last revision is sent only
// what changed (a text, a check state, a list's rows) rather than every window again.
//
// A step: {"revision": R, "base": R - 1, "order": [window ids], "windows": [change...]}, where "order"
// lists the open windows (any other is closed) and each changed window is either
//   {"id": W, "window": {whole window}}                      new, or its root replaced, or
//   {"id": W, "header": {"title", "isMenu", "anchor"?}?, "ops": [op...]}
// and the ops, applied in order, are
//   {"id": N, "set": {fields}}            node N's own fields (all but "children") become these;
//   {"id": N, "children": [child...]}     node N's children become these, each a whole new node or
//                                          {"ref": M}: node M of the window's last revision, as it was,
//                                          changed only by the ops that follow.
#pragma once

#include "CoreMinimal.h"
#include "WebWidgetTree.h"

#include <string>
#include <unordered_map>
#include <vector>

class FWebStateTracker
{
public:
	/**
	 * Describes the open windows. When they differ from the last description, this is the next revision:
	 * true, and the step to it in OutStep (when given).
	 */
	bool Update(std::string* OutStep);

	int64 GetRevision() const { return Revision; }
	/** The windows of the current revision as one JSON array. */
	const std::string& GetWindowsText();

private:
	struct FWindow
	{
		WebWidgetTree::FWindowText Text;
		/** Where each node's id is in Text.Nodes. */
		std::unordered_map<uint64, size_t> IndexById;
		/** False when a widget shows up twice in the tree: such a window is only ever sent whole. */
		bool bIdsUnique = true;
	};

	static void Index(FWindow& Window);
	static void AppendSubtree(const FWindow& Window, size_t Node, std::string& Out);
	static void AppendWindow(const FWindow& Window, std::string& Out);
	/** Appends to Ops the changes that make Old's node Id into New's, comma-separated after any before. */
	static void DiffNode(const FWindow& Old, const FWindow& New, uint64 Id, std::string& Ops);

	int64 Revision = 0;
	std::vector<FWindow> Windows;
	std::string WindowsText;
	bool bWindowsTextValid = false;
	bool bDescribedOnce = false;
};
