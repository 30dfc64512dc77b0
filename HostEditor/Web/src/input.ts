// The user's mouse and keys on the page, sent to the editor as its own input: the page never acts on
// them itself, except to show typing at once while it travels.
import { getFocusedId, isSettingFocus } from "./focus.js";
import { enqueue } from "./transport.js";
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

/** Listens to the page's mouse and keyboard. */
export function installInput(): void {
  document.addEventListener(
    "mousedown",
    (event) => {
      if (event.button !== 0) return;
      const target = widgetOf(event.target);
      if (!target) return;
      // A 3D view turns its camera under the mouse itself; that is no input for the editor.
      if ((event.target as Element).closest("[data-page-input]")) return;
      // Focus is the editor's to give: the page takes it from the editor's answer.
      event.preventDefault();
      if (isDisabled(target)) return;
      const widget = Number(target.dataset.wid);
      enqueue({ action: event.detail === 2 ? "doubleClick" : "click", widget, modifiers: modifiersOf(event) });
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
      const activeWidget = active ? widgetOf(active) : undefined;
      const activeId = activeWidget ? Number(activeWidget.dataset.wid) : undefined;
      const inInput = active instanceof HTMLInputElement;
      const modifiers = modifiersOf(event);
      const ctrl = event.ctrlKey || event.metaKey;

      // Enter or Space on a control the page focused but the editor did not is the page's own keyboard activation: a click.
      if ((event.key === "Enter" || event.key === " ") && !inInput && activeWidget && activeId !== getFocusedId() && activeWidget.matches('[role="button"],[role="combobox"],[role="option"],[role="checkbox"]')) {
        event.preventDefault();
        if (!isDisabled(activeWidget)) enqueue({ action: "click", widget: activeId as number });
        return;
      }
      if (ctrl && !event.altKey && event.key.length === 1) {
        const letter = event.key.toUpperCase();
        if (letter === "A") {
          event.preventDefault();
          if (inInput) (active as HTMLInputElement).select();
          enqueue({ action: "key", key: "A", modifiers });
        }
        // Other shortcuts (copy, paste) are the browser's; a paste arrives as an input event.
        return;
      }
      const special = specialKeys[event.key];
      if (special && !(inInput && event.key === " ")) {
        event.preventDefault();
        if (inInput && special === "BackSpace") {
          const input = active as HTMLInputElement;
          input.value = input.selectionStart === 0 && input.selectionEnd === input.value.length ? "" : input.value.slice(0, -1);
        }
        enqueue({ action: "key", key: special, modifiers });
        return;
      }
      if (event.key.length === 1 && !event.altKey) {
        // Each character is one keystroke for the editor, typed where its caret is: at the end.
        event.preventDefault();
        if (inInput) {
          const input = active as HTMLInputElement;
          const replaceAll = input.value.length > 0 && input.selectionStart === 0 && input.selectionEnd === input.value.length;
          input.value = replaceAll ? event.key : input.value + event.key;
        }
        enqueue({ action: "type", text: event.key });
      }
    },
    true,
  );
}
