// Keyboard focus: the page's follows the editor's, so that keys typed in the page go where the editor
// sends them.
import { elementOf } from "./windows.js";
import type { WindowState } from "./types.js";

let focusedId: number | undefined;
let lastSyncedFocus: number | undefined;
let settingFocus = false;

/** The editor's focused widget in the last state. */
export function getFocusedId(): number | undefined {
  return focusedId;
}

/** True while the page itself moves focus to follow the editor. */
export function isSettingFocus(): boolean {
  return settingFocus;
}

function findFocused(node: WindowState["root"]): number | undefined {
  if (node.focused) return node.id;
  for (const child of node.children ?? []) {
    const found = findFocused(child);
    if (found !== undefined) return found;
  }
  return undefined;
}

/** Gives a control the page's own focus, which the editor does not hear of (a text box is not clicked into). */
export function focusOnPage(element: HTMLElement): void {
  settingFocus = true;
  try {
    element.focus();
  } finally {
    settingFocus = false;
  }
}

/** Takes the editor's focus from a state just shown; PreviousActiveId is the widget that had the page's focus before. */
export function followEditorFocus(windows: WindowState[], previousActiveId: number | undefined): void {
  focusedId = undefined;
  for (const state of windows) {
    focusedId = findFocused(state.root) ?? focusedId;
  }
  syncFocus(previousActiveId);
}

/** The page's focus follows the editor's keyboard focus, so that keys typed in the page go where the editor sends them. */
function syncFocus(previousActiveId: number | undefined): void {
  const target = focusedId !== undefined ? elementOf(focusedId) : undefined;
  const focusChanged = focusedId !== lastSyncedFocus;
  const lostElement = previousActiveId !== undefined && !document.activeElement?.isConnected;
  lastSyncedFocus = focusedId;
  if (!focusChanged && previousActiveId !== undefined && previousActiveId !== focusedId) {
    // The page's own focus (a control the editor's focus cannot reach) stays, on the control drawn anew.
    const pageFocused = elementOf(previousActiveId);
    if (pageFocused && document.activeElement !== pageFocused) {
      settingFocus = true;
      try {
        pageFocused.focus({ preventScroll: true });
      } finally {
        settingFocus = false;
      }
    }
    return;
  }
  if (!focusChanged && !lostElement && !(target && document.activeElement !== target && previousActiveId === focusedId)) {
    return;
  }
  settingFocus = true;
  try {
    if (target) {
      if (document.activeElement !== target) target.focus({ preventScroll: true });
      if (target instanceof HTMLInputElement) {
        if (target.dataset.allSelected === "true") target.select();
        else target.setSelectionRange(target.value.length, target.value.length);
      }
    } else if (document.activeElement instanceof HTMLElement && document.activeElement !== document.body) {
      document.activeElement.blur();
    }
  } finally {
    settingFocus = false;
  }
}

