// The page: draws the editor's windows and menus from the host's state and sends every click and key
// back to the host, which routes it as its own input; the page then shows the state the host answers.
import { followEditorFocus } from "./focus.js";
import { installInput, setKeyNames } from "./input.js";
import { applyPageLayout, setPageLayout } from "./layout.js";
import { selectionOf } from "./textedit.js";
import { hasPendingTextInput, startTransport } from "./transport.js";
import { installFileDrop } from "./upload.js";
import type { EditorState } from "./types.js";
import { followUnsavedChanges } from "./unsaved.js";
import { mountViewports } from "./viewport.js";
import { elementOf, placeMenus, setWindowOrder, showWindows } from "./windows.js";

function applyState(state: EditorState): void {
  if (state.unchanged || !state.windows) {
    return;
  }
  if (state.windowOrder) setWindowOrder(state.windowOrder);
  if (state.keys) setKeyNames(state.keys);
  if (state.layout) setPageLayout(state.layout);
  const active = document.activeElement as HTMLElement | null;
  const activeId = active?.dataset?.wid ? Number(active.dataset.wid) : undefined;
  const kept = active instanceof HTMLInputElement && activeId !== undefined && hasPendingTextInput() ? { id: activeId, value: active.value, selection: selectionOf(active) } : undefined;

  showWindows(state.windows);
  applyPageLayout();
  followUnsavedChanges(state.windows);
  mountViewports();
  if (kept) {
    const input = elementOf(kept.id);
    if (input instanceof HTMLInputElement) input.value = kept.value;
  }
  followEditorFocus(state.windows, activeId, kept);
}

installInput();
installFileDrop();
window.addEventListener("resize", placeMenus);

// The address carries the token once; the page has kept it for this tab (api.ts), so it leaves the address bar and the history.
if (new URLSearchParams(location.search).has("token")) {
  history.replaceState(null, "", location.pathname);
}
startTransport(applyState);
