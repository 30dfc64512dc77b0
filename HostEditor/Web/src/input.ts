// The user's mouse and keys on the page, sent to the editor as its own input: the page never acts on
// them itself, except to show typing and the caret's moves at once while they travel.
import { focusOnPage, getFocusedId, isSettingFocus } from "./focus.js";
import { caretAtPointer, showEditingKey, showTyping } from "./textedit.js";
import { enqueue } from "./transport.js";
import { openFileChooser } from "./upload.js";
import { elementOf } from "./windows.js";
import type { Modifiers } from "./types.js";

/** The editor's names of the browser's keys that it handles (the editor sends them). */
let specialKeys: Record<string, string> = {};

export function setKeyNames(keys: Record<string, string>): void {
  specialKeys = keys;
}

function widgetOf(target: EventTarget | null): HTMLElement | undefined {
  const element = target instanceof Element ? target.closest<HTMLElement>("[data-wid]") : null;
  return element ?? undefined;
}

function modifiersOf(event: MouseEvent | KeyboardEvent): Modifiers | undefined {
  const modifiers: Modifiers = {};
  if (event.ctrlKey) modifiers.ctrl = true;
  if (event.shiftKey) modifiers.shift = true;
  if (event.altKey) modifiers.alt = true;
  if (event.metaKey) modifiers.ctrl = true;
  return Object.keys(modifiers).length ? modifiers : undefined;
}

function isDisabled(element: HTMLElement): boolean {
  return !!element.closest('[aria-disabled="true"]');
}

/** What Tab moves the page's focus between: the controls a user can reach, in the order the page shows them. */
const CONTROLS = 'input[data-wid], [role="button"][data-wid], [role="combobox"][data-wid], [role="checkbox"][data-wid], [role="listbox"][data-wid]';

/** The control after (before) the given element in its window or menu, wrapping around there. */
function neighbouringControl(from: HTMLElement, backwards: boolean): HTMLElement | undefined {
  const scope = from.closest(".window, .menu");
  if (!scope) return undefined;
  const controls = [...scope.querySelectorAll<HTMLElement>(CONTROLS)].filter((control) => !isDisabled(control) && !(control instanceof HTMLInputElement && control.disabled) && !control.closest(".hidden"));
  if (controls.length === 0) return undefined;
  const index = controls.findIndex((control) => control === from || control.contains(from));
  const step = backwards ? -1 : 1;
  return controls[index < 0 ? (backwards ? controls.length - 1 : 0) : (index + step + controls.length) % controls.length];
}

/**
 * Tab goes to the editor, which moves its focus as the engine does, while the page's focus is the
 * editor's. Where the editor's focus does not move (nothing focusable follows in its window, or the
 * controls left take no focus in the editor, as the connection panel's combo boxes), the page's own
 * focus goes on to the next control, and from there on through the page's controls in order, so that
 * every control stays in reach of the keyboard: Enter or Space clicks it, typing clicks a text box first.
 */
function moveFocusByTab(active: HTMLElement | null, activeId: number | undefined, modifiers: Modifiers | undefined, backwards: boolean): void {
  const target = active && active !== document.body ? neighbouringControl(active, backwards) : undefined;
  if (activeId === undefined || activeId === getFocusedId()) {
    const before = getFocusedId();
    const targetId = target ? Number(target.dataset.wid) : undefined;
    enqueue({ action: "key", key: specialKeys["Tab"] ?? "Tab", modifiers }, () => {
      // The answer may have drawn the window anew: the control is looked up again.
      const again = targetId !== undefined ? elementOf(targetId) : undefined;
      if (again && getFocusedId() === before) focusOnPage(again);
    });
    return;
  }
  if (target) focusOnPage(target);
}

/**
 * Text cut off by its box is read in full on hover: its whole text becomes its tool tip, unless the
 * widget or one of its parents has a tool tip of its own, which the widget tree gave.
 */
function showCutTextOnHover(target: EventTarget | null): void {
  const element = target instanceof Element ? target.closest<HTMLElement>(".text, input.textbox") : null;
  if (!element) return;
  const ownTip = element.dataset.cutText === undefined && element.title;
  if (ownTip || element.parentElement?.closest("[title]:not([data-cut-text])")) return;
  const text = element instanceof HTMLInputElement ? element.value : element.textContent ?? "";
  if (element.scrollWidth > element.clientWidth + 1 && text) {
    element.title = text;
    element.dataset.cutText = "";
  } else if (element.dataset.cutText !== undefined) {
    element.removeAttribute("title");
    delete element.dataset.cutText;
  }
}

/** Listens to the page's mouse and keyboard. */
export function installInput(): void {
  document.addEventListener("mouseover", (event) => showCutTextOnHover(event.target), true);

  document.addEventListener(
    "mousedown",
    (event) => {
      if (event.button !== 0) return;
      const target = widgetOf(event.target);
      if (!target) return;
      // A 3D view turns its camera under the mouse itself; that is no input for the editor.
      if ((event.target as Element).closest("[data-page-input]")) return;
      // A button that chooses a file opens the page's own chooser: the file is on this computer, not the editor's.
      const chooser = event.target instanceof Element ? event.target.closest<HTMLElement>("[data-tag]") : null;
      if (chooser && !isDisabled(chooser) && openFileChooser(chooser)) {
        event.preventDefault();
        return;
      }
      // Focus is the editor's to give: the page takes it from the editor's answer.
      event.preventDefault();
      if (isDisabled(target)) return;
      const widget = Number(target.dataset.wid);
      // The page lays out a box's text, so it tells the editor where in it the click landed.
      const caret = target instanceof HTMLInputElement ? caretAtPointer(target, event.clientX) : undefined;
      enqueue({ action: event.detail === 2 ? "doubleClick" : "click", widget, modifiers: modifiersOf(event), ...(caret !== undefined ? { caret } : {}) });
    },
    true,
  );

  document.addEventListener(
    "focusin",
    (event) => {
      // A text box focused other than by the editor (a test's fill, assistive tools) is a user clicking into it.
      const target = event.target;
      if (isSettingFocus() || !(target instanceof HTMLInputElement) || !target.dataset.wid) return;
      const widget = Number(target.dataset.wid);
      if (widget !== getFocusedId() && !target.disabled) enqueue({ action: "click", widget });
    },
    true,
  );

  document.addEventListener(
    "input",
    (event) => {
      const target = event.target;
      if (!(target instanceof HTMLInputElement) || !target.dataset.wid) return;
      enqueue({ action: "setText", widget: Number(target.dataset.wid), text: target.value });
    },
    true,
  );

  document.addEventListener(
    "keydown",
    (event) => {
      if (event.isComposing) return;
      const active = document.activeElement as HTMLElement | null;
      // The page's own controls (a window's maximize button, a pane splitter) take their keys themselves.
      if (active?.closest("[data-page-control]")) return;
      const activeWidget = active ? widgetOf(active) : undefined;
      const activeId = activeWidget ? Number(activeWidget.dataset.wid) : undefined;
      const inInput = active instanceof HTMLInputElement;
      const modifiers = modifiersOf(event);
      const ctrl = event.ctrlKey || event.metaKey;

      // Enter or Space on a control the page focused but the editor did not is the page's own keyboard activation: a click.
      if ((event.key === "Enter" || event.key === " ") && !inInput && activeWidget && activeId !== getFocusedId() && activeWidget.matches('[role="button"],[role="combobox"],[role="option"],[role="checkbox"]')) {
        event.preventDefault();
        if (!isDisabled(activeWidget) && !openFileChooser(activeWidget)) enqueue({ action: "click", widget: activeId as number });
        return;
      }
      if (event.key === "Tab" && !ctrl && !event.altKey) {
        event.preventDefault();
        moveFocusByTab(active, activeId, modifiers, event.shiftKey);
        return;
      }
      if (ctrl && !event.altKey && event.key.length === 1) {
        const letter = event.key.toUpperCase();
        if (letter === "A") {
          event.preventDefault();
          if (inInput) (active as HTMLInputElement).setSelectionRange(0, (active as HTMLInputElement).value.length, "forward");
          enqueue({ action: "key", key: "A", modifiers });
        }
        // Other shortcuts (copy, paste) are the browser's; a paste arrives as an input event.
        return;
      }
      // Typing into a text box the page's Tab reached is a user clicking into it first.
      if (inInput && activeId !== undefined && activeId !== getFocusedId() && !(active as HTMLInputElement).readOnly && (event.key.length === 1 || event.key === "Backspace" || event.key === "Delete")) {
        enqueue({ action: "click", widget: activeId });
      }
      const special = specialKeys[event.key];
      if (inInput && special === "Delete" && event.shiftKey && !ctrl) {
        // Shift+Delete cuts: the browser's clipboard does it, and the change reaches the editor as input.
        return;
      }
      if (special && !(inInput && event.key === " ")) {
        event.preventDefault();
        if (inInput) showEditingKey(active as HTMLInputElement, special, event.shiftKey, ctrl);
        enqueue({ action: "key", key: special, modifiers });
        return;
      }
      if (event.key.length === 1 && !event.altKey) {
        // Each character is one keystroke for the editor, typed where its caret is.
        event.preventDefault();
        if (inInput) showTyping(active as HTMLInputElement, event.key);
        enqueue({ action: "type", text: event.key });
      }
    },
    true,
  );
}
