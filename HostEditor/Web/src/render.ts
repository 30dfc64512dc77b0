// Draws a widget tree as the host lays it out: boxes, panels and splitters become flex boxes with the
// same fills, alignments and overrides; inputs become real form elements with accessible roles.
import { renderListRows } from "./lists.js";
import { addFileChooser, IMPORT_FILE_TAG } from "./upload.js";
import type { HAlign, SlotLayout, VAlign, WidgetNode } from "./types.js";

/** Slate font sizes are points at 96 dots per inch. */
const POINTS_TO_PIXELS = 96 / 72;

const H_ALIGN: Record<HAlign, string> = { fill: "stretch", left: "flex-start", center: "center", right: "flex-end" };
const V_ALIGN: Record<VAlign, string> = { fill: "flex-start", top: "flex-start", center: "center", bottom: "flex-end" };

export interface RenderContext {
  /** Every drawn widget by id, for focus and menu anchors. */
  elements: Map<number, HTMLElement>;
  /** Drawing a pop-up menu (a picker), not a window. */
  inMenu?: boolean;
}

function el<K extends keyof HTMLElementTagNameMap>(tag: K, className: string): HTMLElementTagNameMap[K] {
  const element = document.createElement(tag);
  element.className = className;
  return element;
}

function padding(values: [number, number, number, number] | undefined): string {
  return values ? `${values[1]}px ${values[2]}px ${values[3]}px ${values[0]}px` : "";
}

/**
 * Places a child in the area its parent's slot gives it: the slot is a flex column whose size follows the
 * slot's rule; the child fills it or sits where the alignments say.
 */
function placeInSlot(slotElement: HTMLElement, child: HTMLElement, slot: SlotLayout | undefined, mainAxis: "row" | "column" | "none", shares: boolean): void {
  if (mainAxis !== "none") {
    if (!slot || slot.auto || slot.fill === undefined) {
      slotElement.style.flex = "0 0 auto";
    } else if (shares || mainAxis === "row") {
      // Widths are always known, and a splitter's panes split what it has, so their shares start from nothing.
      slotElement.style.flex = `${slot.fill} 1 0px`;
    } else {
      // A column's height is often its content's (a list row, a menu): a fill slot starts from what it needs,
      // or it would fold to nothing there; where the column has room to share, it grows and shrinks by its fill.
      slotElement.style.flex = `${slot.fill} 1 auto`;
    }
    if (slot?.maxSize) {
      slotElement.style[mainAxis === "row" ? "maxWidth" : "maxHeight"] = `${slot.maxSize}px`;
    }
  }
  if (slot?.padding) {
    slotElement.style.padding = padding(slot.padding);
  }
  const hAlign = slot?.hAlign ?? "fill";
  const vAlign = slot?.vAlign ?? "fill";
  child.style.alignSelf = H_ALIGN[hAlign];
  if (vAlign === "fill") {
    child.style.flex = "1 1 auto";
  } else {
    slotElement.style.justifyContent = V_ALIGN[vAlign];
  }
  slotElement.appendChild(child);
}

function textOf(node: WidgetNode): string {
  if (node.text !== undefined && node.kind !== "window") {
    return node.text;
  }
  return (node.children ?? []).map(textOf).filter((text) => text.length > 0).join(" ");
}

function renderChildrenInto(container: HTMLElement, node: WidgetNode, context: RenderContext): void {
  const children = node.children ?? [];
  const mainAxis = node.kind === "hbox" || (node.kind === "splitter" && node.props?.orientation !== "vertical") ? "row" : node.kind === "vbox" || node.kind === "splitter" ? "column" : "none";
  children.forEach((child, index) => {
    if (node.kind === "splitter" && index > 0) {
      container.appendChild(el("div", "splitter-handle"));
    }
    const childElement = renderWidget(child, context);
    if (mainAxis === "none" && (children.length > 1 || child.kind === "row")) {
      // A panel of many children stacks them at their own size, and a list's rows never stretch: the
      // space below the last row is the list's, where a click selects nothing.
      childElement.style.flex = "0 0 auto";
      container.appendChild(childElement);
      return;
    }
    const slot = el("div", "slot");
    placeInSlot(slot, childElement, child.slot, mainAxis, node.kind === "splitter");
    if (mainAxis === "none") {
      slot.style.flex = "1 1 auto";
    }
    container.appendChild(slot);
  });
}

function applyCommon(element: HTMLElement, node: WidgetNode, context: RenderContext): void {
  element.dataset.wid = String(node.id);
  element.dataset.type = node.type;
  element.classList.add("w");
  if (node.disabled) {
    element.setAttribute("aria-disabled", "true");
  }
  if (node.focused) {
    element.classList.add("focused");
  }
  if (node.hidden) {
    element.classList.add("hidden");
  }
  if (node.toolTip) {
    element.title = node.toolTip;
  }
  // Controls take the page's focus even where the editor's widget does not, so that the page's keyboard can activate them.
  if ((node.focusable || element.hasAttribute("role")) && !(element instanceof HTMLInputElement) && !element.hasAttribute("tabindex")) {
    element.tabIndex = -1;
  }
  if (node.focusable) {
    element.dataset.focusable = "true";
  }
  context.elements.set(node.id, element);
}

function renderTextBox(node: WidgetNode, context: RenderContext): HTMLElement {
  const input = el("input", "textbox");
  input.type = node.password ? "password" : node.kind === "searchbox" ? "search" : "text";
  input.value = node.text ?? "";
  input.autocomplete = "off";
  input.spellcheck = false;
  if (node.hint) {
    input.placeholder = node.hint;
    input.setAttribute("aria-label", node.hint);
  }
  input.disabled = !!node.disabled;
  input.readOnly = !!node.readOnly;
  if (node.props?.minWidth) {
    input.style.minWidth = `${node.props.minWidth}px`;
  }
  applyCommon(input, node, context);
  // What the editor's box holds: the page goes back to it once nothing it typed is on its way.
  input.defaultValue = node.text ?? "";
  if (node.selection) {
    input.dataset.selection = node.selection.join(",");
  }
  return input;
}

/** A combo box or combo button: its inner button is what a user clicks, so it carries the role. */
function renderCombo(node: WidgetNode, context: RenderContext): HTMLElement {
  const container = el("div", "lay combo");
  applyCommon(container, node, context);
  const button = node.children?.find((child) => child.kind === "button");
  if (!button) {
    renderChildrenInto(container, node, context);
    return container;
  }
  const face = el("div", "combo-button");
  applyCommon(face, button, context);
  face.setAttribute("role", node.kind === "combobox" ? "combobox" : "button");
  face.setAttribute("aria-haspopup", node.kind === "combobox" ? "listbox" : "menu");
  face.setAttribute("aria-expanded", node.open ? "true" : "false");
  face.tabIndex = -1;
  if (node.disabled) {
    face.setAttribute("aria-disabled", "true");
  }
  const label = textOf(button);
  if (node.kind === "combobox" && label) {
    face.setAttribute("aria-label", label);
  }
  for (const child of button.children ?? []) {
    const content = renderWidget(child, context);
    content.style.flex = "1 1 auto";
    face.appendChild(content);
  }
  if (node.props?.downArrow !== false) {
    const arrow = el("span", "arrow");
    arrow.textContent = "\u25BE";
    arrow.setAttribute("aria-hidden", "true");
    face.appendChild(arrow);
  }
  container.appendChild(face);
  return container;
}

export function renderWidget(node: WidgetNode, context: RenderContext): HTMLElement {
  switch (node.kind) {
    case "text": {
      const span = el("div", "text");
      span.textContent = node.text ?? "";
      const font = node.props?.font;
      if (font) {
        if (font.size > 0) {
          span.style.fontSize = `${(font.size * POINTS_TO_PIXELS).toFixed(2)}px`;
        }
        if (/bold/i.test(font.typeface) || /bold/i.test(font.family)) {
          span.style.fontWeight = "700";
        }
        if (/italic/i.test(font.typeface)) {
          span.style.fontStyle = "italic";
        }
        if (font.family && font.family !== "None") {
          span.dataset.font = `${font.family}${font.typeface && font.typeface !== "None" ? ` ${font.typeface}` : ""} ${font.size}`;
        }
      }
      applyCommon(span, node, context);
      return span;
    }
    case "textbox":
      return renderTextBox(node, context);
    case "searchbox": {
      const input = renderTextBox(node, context);
      if (!node.invalidPattern || !context.inMenu) return input;
      // A picker's filter that is no pattern lists nothing: the page says why, below the box.
      const withHint = el("div", "lay search-with-hint");
      const hint = el("div", "hint-line");
      hint.setAttribute("role", "status");
      hint.textContent = "not a valid pattern";
      input.setAttribute("aria-invalid", "true");
      input.setAttribute("aria-describedby", (hint.id = `hint-${node.id}`));
      withHint.append(input, hint);
      return withHint;
    }
    case "checkbox": {
      const box = el("div", "checkbox");
      box.setAttribute("role", "checkbox");
      box.setAttribute("aria-checked", node.checked ?? "false");
      const mark = el("span", "check-mark");
      mark.setAttribute("aria-hidden", "true");
      box.appendChild(mark);
      const content = el("div", "lay");
      content.style.flex = "1 1 auto";
      renderChildrenInto(content, node, context);
      box.appendChild(content);
      applyCommon(box, node, context);
      if (!box.textContent?.trim() && node.toolTip) {
        box.setAttribute("aria-label", node.toolTip);
      }
      return box;
    }
    case "combobox":
    case "combobutton":
      return renderCombo(node, context);
    case "button": {
      const button = el("div", "button lay");
      button.setAttribute("role", "button");
      if (node.text !== undefined && !(node.children ?? []).length) {
        button.textContent = node.text;
      } else {
        renderChildrenInto(button, node, context);
      }
      applyCommon(button, node, context);
      if (node.tag === IMPORT_FILE_TAG) {
        button.dataset.tag = node.tag;
        addFileChooser(button);
      }
      return button;
    }
    case "list": {
      const list = el("div", "list lay");
      list.setAttribute("role", "listbox");
      if (node.props?.items !== undefined) {
        renderListRows(list, node, (row) => renderWidget(row, context));
      } else {
        renderChildrenInto(list, node, context);
      }
      applyCommon(list, node, context);
      return list;
    }
    case "row": {
      const row = el("div", "row lay");
      row.setAttribute("role", "option");
      row.setAttribute("aria-selected", node.selected ? "true" : "false");
      renderChildrenInto(row, node, context);
      applyCommon(row, node, context);
      return row;
    }
    case "separator": {
      const orientation = node.props?.orientation ?? "horizontal";
      const line = el("div", `separator ${orientation}`);
      line.setAttribute("role", "separator");
      line.setAttribute("aria-orientation", orientation);
      applyCommon(line, node, context);
      return line;
    }
    case "hbox":
    case "vbox": {
      const box = el("div", node.kind);
      renderChildrenInto(box, node, context);
      if (node.kind === "hbox") labelControlsOfRow(box, node);
      applyCommon(box, node, context);
      return box;
    }
    case "splitter": {
      const splitter = el("div", `splitter ${node.props?.orientation ?? "horizontal"}`);
      renderChildrenInto(splitter, node, context);
      applyCommon(splitter, node, context);
      return splitter;
    }
    case "box": {
      const box = el("div", "lay box");
      const props = node.props ?? {};
      if (props.widthOverride !== undefined) box.style.width = `${props.widthOverride}px`;
      if (props.heightOverride !== undefined) box.style.height = `${props.heightOverride}px`;
      if (props.minWidth !== undefined) box.style.minWidth = `${props.minWidth}px`;
      if (props.minHeight !== undefined) box.style.minHeight = `${props.minHeight}px`;
      if (props.maxWidth !== undefined) box.style.maxWidth = `${props.maxWidth}px`;
      if (props.maxHeight !== undefined) box.style.maxHeight = `${props.maxHeight}px`;
      renderChildrenInto(box, node, context);
      applyCommon(box, node, context);
      return box;
    }
    default: {
      const generic = el("div", `lay ${node.kind}`);
      renderChildrenInto(generic, node, context);
      applyCommon(generic, node, context);
      return generic;
    }
  }
}

/**
 * A row with a caption ("Vexor Up Axis" before its combo box, "LeftHand" beside its mapping box) is a
 * group named by it, and names its unnamed controls by it, as a label does.
 */
function labelControlsOfRow(row: HTMLElement, node: WidgetNode): void {
  const caption = (node.children ?? []).find((child) => child.kind === "text" && child.text && !/^\d+$/.test(child.text.trim()))?.text;
  if (!caption) return;
  if (row.querySelector("input, [role=combobox], [role=checkbox], [role=button]")) {
    row.setAttribute("role", "group");
    row.setAttribute("aria-label", caption);
  }
  for (const control of row.querySelectorAll<HTMLElement>('input:not([aria-label]), [role="combobox"]:not([data-labelled]), [role="checkbox"]:not([aria-label])')) {
    control.setAttribute("aria-label", caption);
    control.dataset.labelled = "true";
  }
}

/** The text a row or control shows, for accessible names. */
export { textOf };
