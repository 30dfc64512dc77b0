// Keyboard focus: the page's follows the editor's, so that keys typed in the page go where the editor
// sends them.
import { editorSelectionOf, showSelection, type TextSelection } from "./textedit.js";
import type { WindowState } from "./types.js";
import { elementOf } from "./windows.js";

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

/** The box the page typed into while its keystrokes are still on their way: what it shows stays. */
export interface KeptInput {
  id: number;
  value: string;
  selection: TextSelection;
}

/**
 * Takes the editor's focus from a state just shown; PreviousActiveId is the widget that had the page's
 * focus before, Kept the box whose typing is still on its way to the editor.
 */
export function followEditorFocus(windows: WindowState[], previousActiveId: number | undefined, kept?: KeptInput): void {
  focusedId = undefined;
  for (const state of windows) {
    focusedId = findFocused(state.root) ?? focusedId;
  }
  settingFocus = true;
  try {
    syncFocus(previousActiveId);
    showCaret(kept);
  } finally {
    settingFocus = false;
  }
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
    if (pageFocused && document.activeElement !== pageFocused) pageFocused.focus({ preventScroll: true });
    return;
  }
  if (!focusChanged && !lostElement && !(target && document.activeElement !== target && previousActiveId === focusedId)) {
    return;
  }
  if (target) {
    if (document.activeElement !== target) target.focus({ preventScroll: true });
  } else if (document.activeElement instanceof HTMLElement && document.activeElement !== document.body) {
    document.activeElement.blur();
  }
}

/** The focused box shows the editor's text, caret and selection, or, while typing travels, what the page typed. */
function showCaret(kept: KeptInput | undefined): void {
  const input = document.activeElement;
  if (!(input instanceof HTMLInputElement) || !input.dataset.wid) return;
  if (kept && Number(input.dataset.wid) === kept.id) {
    if (input.value !== kept.value) input.value = kept.value;
    showSelection(input, kept.selection);
    return;
  }
  if (Number(input.dataset.wid) !== focusedId) return;
  if (input.value !== input.defaultValue) input.value = input.defaultValue;
  showSelection(input, editorSelectionOf(input) ?? { anchor: input.value.length, caret: input.value.length });
}
