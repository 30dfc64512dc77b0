// Long lists: the editor makes and describes only the rows in a list's view and a margin around it. The
// page places those rows at their index in a scroller as long as all the items, and tells the editor
// where the view went and how many lines it shows, so that the rows the user scrolls to are there.
import { enqueue, hasPendingScroll } from "./transport.js";
import type { WidgetNode } from "./types.js";

/** Every row of a list is this tall, so that an index is a place without measuring anything. */
export const ROW_HEIGHT = 22;

interface ListView {
  id: number;
  items: number;
  /** What the editor's last layout of the list was: its first row made, its last, the lines in its view. */
  first: number;
  last: number;
  lines: number;
}

/** Asks the editor for the rows of the page's view when the rows it has do not cover it with room to spare. */
function reportView(element: HTMLElement, view: ListView): void {
  if (!element.isConnected || element.clientHeight === 0) return;
  const lines = element.clientHeight / ROW_HEIGHT;
  const offset = element.scrollTop / ROW_HEIGHT;
  const top = Math.floor(offset);
  const bottom = Math.min(view.items - 1, Math.ceil(offset + lines) - 1);
  // Half the margin left is the time a scroll has to get the next rows before the user sees a gap.
  const slack = Math.floor(Math.ceil(lines) / 2);
  const short = (top - slack < view.first && view.first > 0) || (bottom + slack > view.last && view.last < view.items - 1);
  if (short || Math.abs(lines - view.lines) >= 1) {
    view.lines = lines;
    view.first = top;
    view.last = bottom;
    enqueue({ action: "scroll", widget: view.id, offset, lines });
  }
}

/**
 * Draws the rows of a list the editor describes with its item count: each row at its index, in a sizer as
 * tall as all the items, the view scrolled where the editor's is (unless the page's own scroll is still
 * on its way there).
 */
export function renderListRows(list: HTMLElement, node: WidgetNode, renderRow: (row: WidgetNode) => HTMLElement): void {
  const props = node.props ?? {};
  const items = props.items ?? 0;
  const rows = (node.children ?? []).flatMap((panel) => (panel.kind === "row" ? [panel] : (panel.children ?? [])));
  const sizer = document.createElement("div");
  sizer.className = "list-rows";
  sizer.style.height = `${items * ROW_HEIGHT}px`;
  let first = items;
  let last = -1;
  for (const row of rows) {
    const index = row.index ?? 0;
    const element = renderRow(row);
    element.style.top = `${index * ROW_HEIGHT}px`;
    element.setAttribute("aria-posinset", String(index + 1));
    element.setAttribute("aria-setsize", String(items));
    sizer.appendChild(element);
    first = Math.min(first, index);
    last = Math.max(last, index);
  }
  list.classList.add("virtual");
  list.appendChild(sizer);
  const view: ListView = { id: node.id, items, first, last, lines: props.lines ?? 0 };
  list.addEventListener("scroll", () => reportView(list, view), { passive: true });
  requestAnimationFrame(() => {
    if (!list.isConnected) return;
    if (!hasPendingScroll(node.id)) list.scrollTop = (props.offset ?? 0) * ROW_HEIGHT;
    reportView(list, view);
  });
}
