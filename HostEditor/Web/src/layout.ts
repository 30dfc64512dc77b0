// The page's arrangement of the editor's windows: panes in two columns and rows whose sizes the user
// drags with splitters (or moves with the arrow keys on a focused splitter), and one window maximized
// at a time. The editor keeps the arrangement with the project and hands it back to the next page.
import { enqueue } from "./transport.js";
import type { PageLayout } from "./types.js";

const desktop = document.getElementById("desktop") as HTMLElement;
const COLUMNS = 2;
/** A pane keeps at least this share of what it and its neighbour have together. */
const MIN_SHARE = 0.15;

let layout: Required<Pick<PageLayout, "columns" | "rows">> & { maximized?: string } = { columns: [1, 1], rows: [] };
const splitters: HTMLElement[] = [];

function shareAt(shares: number[], index: number): number {
  return shares[index] ?? 1;
}

function keep(): void {
  const kept: PageLayout = { columns: layout.columns, rows: layout.rows };
  if (layout.maximized) kept.maximized = layout.maximized;
  enqueue({ action: "layout", layout: kept });
}

function windowsOnDesktop(): HTMLElement[] {
  return [...desktop.children].filter((child): child is HTMLElement => child instanceof HTMLElement && child.classList.contains("window"));
}

/** Takes the arrangement the editor kept for the project. */
export function setPageLayout(kept: PageLayout): void {
  layout = { columns: kept.columns?.length === COLUMNS ? kept.columns : [1, 1], rows: kept.rows ?? [], maximized: kept.maximized };
  applyPageLayout();
}

export function isMaximized(title: string): boolean {
  return layout.maximized === title;
}

/** Maximizes the window, or gives it back its pane when it is the maximized one. */
export function toggleMaximized(title: string): void {
  layout.maximized = layout.maximized === title ? undefined : title;
  applyPageLayout();
  keep();
}

/** Lays the desktop out by the arrangement: after the windows are drawn, and when the page changes size. */
export function applyPageLayout(): void {
  const windows = windowsOnDesktop();
  const maximized = windows.find((window) => window.getAttribute("aria-label") === layout.maximized);
  desktop.toggleAttribute("data-maximized", !!maximized);
  for (const window of windows) {
    window.classList.toggle("maximized", window === maximized);
    window.querySelector<HTMLElement>(".window-maximize")?.setAttribute("aria-pressed", window === maximized ? "true" : "false");
  }
  const rows = Math.ceil(windows.length / COLUMNS);
  desktop.style.gridTemplateColumns = maximized ? "" : layout.columns.map((share) => `minmax(0, ${share}fr)`).join(" ");
  desktop.style.gridTemplateRows = maximized ? "" : Array.from({ length: rows }, (_, row) => `minmax(260px, ${shareAt(layout.rows, row)}fr)`).join(" ");
  placeSplitters(maximized ? 0 : rows);
}

/** One splitter between the columns and one between each two rows, over the gaps between the panes. */
function placeSplitters(rows: number): void {
  const wanted = rows > 0 ? 1 + (rows - 1) : 0;
  while (splitters.length < wanted) splitters.push(makeSplitter(splitters.length));
  while (splitters.length > wanted) splitters.pop()?.remove();
  if (wanted === 0) return;
  const windows = windowsOnDesktop();
  const origin = desktop.getBoundingClientRect();
  const left = (element: Element): number => element.getBoundingClientRect().left - origin.left + desktop.scrollLeft;
  const top = (element: Element): number => element.getBoundingClientRect().top - origin.top + desktop.scrollTop;
  // The column splitter runs down the rows that have a window on either side of it, and over no window.
  const columnSplitter = splitters[0];
  const second = windows[1];
  const lastOnTheRight = windows.filter((_, index) => index % COLUMNS === 1).pop();
  if (second && lastOnTheRight) {
    columnSplitter.style.left = `${left(second) - 6}px`;
    columnSplitter.style.top = `${top(second)}px`;
    columnSplitter.style.height = `${top(lastOnTheRight) + lastOnTheRight.getBoundingClientRect().height - top(second)}px`;
  }
  for (let row = 0; row + 1 < rows; ++row) {
    const below = windows[(row + 1) * COLUMNS];
    const splitter = splitters[1 + row];
    if (!below) continue;
    splitter.style.top = `${top(below) - 6}px`;
    splitter.style.left = "0px";
    splitter.style.width = `${desktop.scrollWidth}px`;
  }
}

/** The splitter at Index: 0 divides the columns, 1 + r the rows r and r + 1. */
function makeSplitter(index: number): HTMLElement {
  const splitter = document.createElement("div");
  const vertical = index === 0;
  splitter.className = `pane-splitter ${vertical ? "vertical" : "horizontal"}`;
  splitter.setAttribute("role", "separator");
  splitter.setAttribute("aria-orientation", vertical ? "vertical" : "horizontal");
  splitter.setAttribute("aria-label", vertical ? "Resize the columns" : `Resize rows ${index} and ${index + 1}`);
  splitter.tabIndex = 0;
  splitter.dataset.pageControl = "";
  splitter.addEventListener("pointerdown", (event) => {
    event.preventDefault();
    splitter.setPointerCapture(event.pointerId);
    const move = (moveEvent: PointerEvent): void => resizeAt(index, vertical ? moveEvent.clientX : moveEvent.clientY);
    const end = (): void => {
      splitter.removeEventListener("pointermove", move);
      splitter.removeEventListener("pointerup", end);
      splitter.removeEventListener("pointercancel", end);
      keep();
    };
    splitter.addEventListener("pointermove", move);
    splitter.addEventListener("pointerup", end);
    splitter.addEventListener("pointercancel", end);
  });
  splitter.addEventListener("keydown", (event) => {
    const step = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 }[event.key];
    if (step === undefined) return;
    event.preventDefault();
    const rect = splitter.getBoundingClientRect();
    resizeAt(index, (vertical ? rect.left + rect.width / 2 : rect.top + rect.height / 2) + step * 24);
    keep();
  });
  desktop.appendChild(splitter);
  return splitter;
}

/** Moves the splitter at Index to the page coordinate At: the two panes beside it share their room anew. */
function resizeAt(index: number, at: number): void {
  const windows = windowsOnDesktop();
  let first: DOMRect | undefined;
  let second: DOMRect | undefined;
  let shares: number[];
  let a: number;
  if (index === 0) {
    first = windows[0]?.getBoundingClientRect();
    second = windows[1]?.getBoundingClientRect();
    shares = [...layout.columns];
    a = 0;
  } else {
    first = windows[(index - 1) * COLUMNS]?.getBoundingClientRect();
    second = windows[index * COLUMNS]?.getBoundingClientRect();
    shares = [...layout.rows];
    a = index - 1;
  }
  if (!first || !second) return;
  const start = index === 0 ? first.left : first.top;
  const end = index === 0 ? second.right : second.bottom;
  const together = shareAt(shares, a) + shareAt(shares, a + 1);
  const fraction = Math.min(1 - MIN_SHARE, Math.max(MIN_SHARE, (at - start) / Math.max(1, end - start)));
  while (shares.length < a + 2) shares.push(1);
  shares[a] = Number((together * fraction).toFixed(4));
  shares[a + 1] = Number((together - shares[a]).toFixed(4));
  if (index === 0) layout.columns = shares;
  else layout.rows = shares;
  applyPageLayout();
}

window.addEventListener("resize", applyPageLayout);
desktop.addEventListener("scroll", () => placeSplitters(layout.maximized ? 0 : Math.ceil(windowsOnDesktop().length / COLUMNS)));
