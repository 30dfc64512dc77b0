// The page: draws the editor's windows and menus from the host's state and sends every click and key
// back to the host, which routes it as its own input; the page then shows the state the host answers.
import { ApiError, fetchState, postAction } from "./api.js";
import { renderWidget, type RenderContext } from "./render.js";
import type { Action, EditorState, Modifiers, WindowState } from "./types.js";

/** Windows in the order the editor's layout shows them (the editor sends it); others follow in the order they opened. */
let windowOrder: string[] = [];
const POLL_INTERVAL_MS = 300;

/** The editor's names of the browser's keys that it handles (the editor sends them). */
let specialKeys: Record<string, string> = {};

const desktop = document.getElementById("desktop") as HTMLElement;
const popups = document.getElementById("popups") as HTMLElement;
const toast = document.getElementById("toast") as HTMLElement;
const connection = document.getElementById("connection") as HTMLElement;

let revision = -1;
let windows: WindowState[] = [];
let elements = new Map<number, HTMLElement>();
const windowCache = new Map<number, { json: string; element: HTMLElement; elements: Map<number, HTMLElement> }>();
let focusedId: number | undefined;
let lastSyncedFocus: number | undefined;
let settingFocus = false;
const queue: Action[] = [];
let busy = false;
let toastTimer: number | undefined;

function showError(message: string): void {
  toast.textContent = message;
  toast.hidden = false;
  window.clearTimeout(toastTimer);
  toastTimer = window.setTimeout(() => (toast.hidden = true), 5000);
}

function findFocused(node: WindowState["root"]): number | undefined {
  if (node.focused) return node.id;
  for (const child of node.children ?? []) {
    const found = findFocused(child);
    if (found !== undefined) return found;
  }
  return undefined;
}

function hasPendingTextInput(): boolean {
  return queue.some((action) => action.action === "type" || action.action === "setText" || (action.action === "key" && action.key === "BackSpace"));
}

function renderWindow(state: WindowState): { element: HTMLElement; elements: Map<number, HTMLElement> } {
  const context: RenderContext = { elements: new Map() };
  if (state.isMenu) {
    const menu = document.createElement("div");
    menu.className = "menu";
    menu.setAttribute("role", "menu");
    menu.setAttribute("aria-label", state.title || "Menu");
    menu.dataset.wid = String(state.id);
    menu.dataset.windowId = String(state.id);
    context.elements.set(state.id, menu);
    for (const child of state.root.children ?? []) {
      menu.appendChild(renderWidget(child, context));
    }
    return { element: menu, elements: context.elements };
  }
  const section = document.createElement("section");
  section.className = "window";
  section.setAttribute("role", "dialog");
  section.setAttribute("aria-label", state.title);
  section.dataset.windowId = String(state.id);
  const title = document.createElement("div");
  title.className = "titlebar";
  title.textContent = state.title;
  section.appendChild(title);
  const body = document.createElement("div");
  body.className = "window-body";
  body.dataset.wid = String(state.id);
  body.tabIndex = -1;
  context.elements.set(state.id, body);
  for (const child of state.root.children ?? []) {
    const content = renderWidget(child, context);
    content.style.flex = "1 1 auto";
    body.appendChild(content);
  }
  section.appendChild(body);
  return { element: section, elements: context.elements };
}

function windowRank(state: WindowState): number {
  const index = windowOrder.indexOf(state.title);
  return index < 0 ? windowOrder.length : index;
}

function positionMenu(menu: HTMLElement, state: WindowState): void {
  const anchor = state.anchor !== undefined ? elements.get(state.anchor) : undefined;
  const shown = anchor?.getBoundingClientRect() ?? new DOMRect(80, 60, 0, 20);
  // An anchor scrolled out of its window still opens its menu on screen.
  const top = Math.min(Math.max(shown.top, 0), window.innerHeight - 40);
  const rect = new DOMRect(shown.left, top, shown.width, Math.min(shown.height, window.innerHeight - top));
  const spaceBelow = window.innerHeight - rect.bottom - 8;
  const spaceAbove = rect.top - 8;
  // A menu opens below its anchor, or above it where the window's bottom leaves it too little room.
  menu.style.left = `${Math.max(0, Math.min(rect.left, window.innerWidth - 220))}px`;
  menu.style.minWidth = `${Math.max(160, rect.width)}px`;
  if (spaceBelow >= 320 || spaceBelow >= spaceAbove) {
    menu.style.top = `${rect.bottom + 1}px`;
    menu.style.bottom = "";
    menu.style.maxHeight = `${Math.max(80, spaceBelow)}px`;
  } else {
    menu.style.top = "";
    menu.style.bottom = `${window.innerHeight - rect.top + 1}px`;
    menu.style.maxHeight = `${Math.max(80, spaceAbove)}px`;
  }
}

function applyState(state: EditorState): void {
  if (state.unchanged || !state.windows) {
    return;
  }
  if (state.windowOrder) windowOrder = state.windowOrder;
  if (state.keys) specialKeys = state.keys;
  revision = state.revision;
  windows = state.windows;
  const active = document.activeElement as HTMLElement | null;
  const activeId = active?.dataset?.wid ? Number(active.dataset.wid) : undefined;
  const keepInput = active instanceof HTMLInputElement && hasPendingTextInput() ? { id: activeId, value: active.value } : undefined;

  const regular = windows.filter((w) => !w.isMenu).sort((a, b) => windowRank(a) - windowRank(b));
  const menus = windows.filter((w) => w.isMenu);
  const liveIds = new Set(windows.map((w) => w.id));
  for (const id of [...windowCache.keys()]) {
    if (!liveIds.has(id)) {
      windowCache.get(id)?.element.remove();
      windowCache.delete(id);
    }
  }
  const updateWindow = (state: WindowState): HTMLElement => {
    const json = JSON.stringify(state);
    const cached = windowCache.get(state.id);
    if (cached && cached.json === json) {
      return cached.element;
    }
    const scroll = cached ? [...cached.element.querySelectorAll<HTMLElement>(".window-body, .list, .menu")].map((e) => e.scrollTop) : [];
    const ownScroll = cached?.element.scrollTop ?? 0;
    const rendered = renderWindow(state);
    if (cached) {
      cached.element.replaceWith(rendered.element);
    }
    windowCache.set(state.id, { json, element: rendered.element, elements: rendered.elements });
    requestAnimationFrame(() => {
      rendered.element.scrollTop = ownScroll;
      [...rendered.element.querySelectorAll<HTMLElement>(".window-body, .list, .menu")].forEach((e, i) => (e.scrollTop = scroll[i] ?? 0));
    });
    return rendered.element;
  };
  regular.forEach((state, index) => {
    const element = updateWindow(state);
    if (desktop.children[index] !== element) {
      desktop.insertBefore(element, desktop.children[index] ?? null);
    }
  });
  menus.forEach((state, index) => {
    const element = updateWindow(state);
    if (popups.children[index] !== element) {
      popups.insertBefore(element, popups.children[index] ?? null);
    }
  });
  elements = new Map();
  for (const state of windows) {
    for (const [id, element] of windowCache.get(state.id)?.elements ?? []) elements.set(id, element);
  }
  for (const state of menus) {
    const cached = windowCache.get(state.id);
    if (cached) positionMenu(cached.element, state);
  }

  focusedId = undefined;
  for (const state of windows) {
    focusedId = findFocused(state.root) ?? focusedId;
  }
  if (keepInput?.id !== undefined) {
    const input = elements.get(keepInput.id);
    if (input instanceof HTMLInputElement) input.value = keepInput.value;
  }
  syncFocus(activeId);
}

/** The page's focus follows the editor's keyboard focus, so that keys typed in the page go where the editor sends them. */
function syncFocus(previousActiveId: number | undefined): void {
  const target = focusedId !== undefined ? elements.get(focusedId) : undefined;
  const focusChanged = focusedId !== lastSyncedFocus;
  const lostElement = previousActiveId !== undefined && !document.activeElement?.isConnected;
  lastSyncedFocus = focusedId;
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

function enqueue(action: Action): void {
  const last = queue[queue.length - 1];
  // Only the latest whole text of a box matters; the host turns it into keystrokes.
  if (last && last.action === "setText" && action.action === "setText" && last.widget === action.widget) {
    last.text = action.text;
  } else {
    queue.push(action);
  }
  void pump();
}

async function pump(): Promise<void> {
  if (busy) return;
  busy = true;
  // Tools driving the page (and its tests) wait for this to go before they read what it shows.
  document.body.dataset.busy = "true";
  try {
    while (queue.length > 0) {
      const action = queue.shift() as Action;
      try {
        applyState(await postAction(action));
        connection.textContent = "";
      } catch (error) {
        showError(error instanceof Error ? error.message : String(error));
        if (error instanceof ApiError) {
          queue.length = 0;
          applyState(await fetchState());
        }
      }
    }
  } finally {
    busy = false;
    delete document.body.dataset.busy;
  }
}

async function poll(): Promise<void> {
  for (;;) {
    if (!busy && queue.length === 0) {
      try {
        const state = await fetchState(revision >= 0 ? revision : undefined);
        if (!busy && queue.length === 0) applyState(state);
        connection.textContent = "";
      } catch (error) {
        connection.textContent = error instanceof ApiError && error.status === 401 ? "Not signed in: open the address the host editor printed." : "Editor not reachable";
      }
    }
    await new Promise((resolve) => setTimeout(resolve, POLL_INTERVAL_MS));
  }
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

document.addEventListener(
  "mousedown",
  (event) => {
    if (event.button !== 0) return;
    const target = widgetOf(event.target);
    if (!target) return;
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
    if (settingFocus || !(target instanceof HTMLInputElement) || !target.dataset.wid) return;
    const widget = Number(target.dataset.wid);
    if (widget !== focusedId && !target.disabled) enqueue({ action: "click", widget });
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
    if ((event.key === "Enter" || event.key === " ") && !inInput && activeWidget && activeId !== focusedId && activeWidget.matches('[role="button"],[role="combobox"],[role="option"],[role="checkbox"]')) {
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

window.addEventListener("resize", () => {
  for (const state of windows.filter((w) => w.isMenu)) {
    const cached = windowCache.get(state.id);
    if (cached) positionMenu(cached.element, state);
  }
});

// The address carries the token once; the host has set its cookie, so the token leaves the address bar and the history.
if (new URLSearchParams(location.search).has("token")) {
  history.replaceState(null, "", location.pathname);
}
void poll();
