// The editor's windows and menus on the page: each drawn from its widget tree, redrawn only when its
// tree changed, laid out in the editor's window order, menus placed at their anchors.
import { isMaximized, toggleMaximized } from "./layout.js";
import { renderWidget, type RenderContext } from "./render.js";
import type { WindowState } from "./types.js";
import { windowName } from "./unsaved.js";

const desktop = document.getElementById("desktop") as HTMLElement;
const popups = document.getElementById("popups") as HTMLElement;

/** Windows in the order the editor's layout shows them (the editor sends it); others follow in the order they opened. */
let windowOrder: string[] = [];
let windows: WindowState[] = [];
let elements = new Map<number, HTMLElement>();
/** What keeps its scroll position across a redraw; a long list scrolls where the editor's view of it is. */
const SCROLLERS = ".window-body, .list:not(.virtual), .menu";
const windowCache = new Map<number, { json: string; element: HTMLElement; elements: Map<number, HTMLElement> }>();

export function setWindowOrder(order: string[]): void {
  windowOrder = order;
}

/** The page element that shows the editor's widget, if it is on the page. */
export function elementOf(widget: number): HTMLElement | undefined {
  return elements.get(widget);
}

function renderWindow(state: WindowState): { element: HTMLElement; elements: Map<number, HTMLElement> } {
  const context: RenderContext = { elements: new Map(), inMenu: state.isMenu };
  if (state.isMenu) {
    const menu = document.createElement("div");
    menu.className = "menu";
    menu.setAttribute("role", "menu");
    menu.setAttribute("aria-label", state.title || "Menu");
    menu.dataset.wid = String(state.id);
    menu.dataset.windowId = String(state.id);
    // The editor may give the menu's window itself keyboard focus.
    menu.tabIndex = -1;
    context.elements.set(state.id, menu);
    for (const child of state.root.children ?? []) {
      menu.appendChild(renderWidget(child, context));
    }
    return { element: menu, elements: context.elements };
  }
  const section = document.createElement("section");
  section.className = "window";
  section.setAttribute("role", "dialog");
  // Named without the unsaved marker, which the title bar shows: a window is found by its name.
  section.setAttribute("aria-label", windowName(state.title));
  section.dataset.windowId = String(state.id);
  const title = document.createElement("div");
  title.className = "titlebar";
  const caption = document.createElement("span");
  caption.textContent = state.title;
  // Maximizing is the page's: the editor's windows keep their sizes.
  const maximize = document.createElement("button");
  maximize.type = "button";
  maximize.className = "window-maximize";
  maximize.dataset.pageControl = "";
  // The window's name without the unsaved-changes marker, which comes and goes.
  const name = windowName(state.title);
  maximize.setAttribute("aria-label", `Maximize ${name}`);
  maximize.setAttribute("aria-pressed", isMaximized(name) ? "true" : "false");
  maximize.addEventListener("click", () => toggleMaximized(name));
  title.addEventListener("dblclick", () => toggleMaximized(name));
  title.append(caption, maximize);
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
  const index = windowOrder.indexOf(windowName(state.title));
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

/** Shows the windows and menus of a state. */
export function showWindows(state: WindowState[]): void {
  windows = state;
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
    const scroll = cached ? [...cached.element.querySelectorAll<HTMLElement>(SCROLLERS)].map((e) => e.scrollTop) : [];
    const ownScroll = cached?.element.scrollTop ?? 0;
    const rendered = renderWindow(state);
    if (cached) {
      cached.element.replaceWith(rendered.element);
    }
    windowCache.set(state.id, { json, element: rendered.element, elements: rendered.elements });
    requestAnimationFrame(() => {
      rendered.element.scrollTop = ownScroll;
      [...rendered.element.querySelectorAll<HTMLElement>(SCROLLERS)].forEach((e, i) => (e.scrollTop = scroll[i] ?? 0));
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
}

/** Places the open menus at their anchors again (after the page changed size). */
export function placeMenus(): void {
  for (const state of windows.filter((w) => w.isMenu)) {
    const cached = windowCache.get(state.id);
    if (cached) positionMenu(cached.element, state);
  }
}
