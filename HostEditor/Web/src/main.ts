// The page: draws the editor's windows and menus from the host's state and sends every click and key
// back to the host, which routes it as its own input; the page then shows the state the host answers.
import { followEditorFocus } from "./focus.js";
import { installInput, setKeyNames } from "./input.js";
import { hasPendingTextInput, startTransport } from "./transport.js";
import { installFileDrop } from "./upload.js";
import type { EditorState } from "./types.js";
import { mountViewports } from "./viewport.js";
import { elementOf, placeMenus, setWindowOrder, showWindows } from "./windows.js";

function applyState(state: EditorState): void {
  if (state.unchanged || !state.windows) {
    return;
  }
  if (state.windowOrder) setWindowOrder(state.windowOrder);
  if (state.keys) setKeyNames(state.keys);
  const active = document.activeElement as HTMLElement | null;
  const activeId = active?.dataset?.wid ? Number(active.dataset.wid) : undefined;
  const keepInput = active instanceof HTMLInputElement && hasPendingTextInput() ? { id: activeId, value: active.value } : undefined;

  showWindows(state.windows);
  mountViewports();
  if (keepInput?.id !== undefined) {
    const input = elementOf(keepInput.id);
    if (input instanceof HTMLInputElement) input.value = keepInput.value;
  }
  followEditorFocus(state.windows, activeId);
}

installInput();
installFileDrop();
window.addEventListener("resize", placeMenus);

// The address carries the token once; the host has set its cookie, so the token leaves the address bar and the history.
if (new URLSearchParams(location.search).has("token")) {
  history.replaceState(null, "", location.pathname);
}
startTransport(applyState);
