// A text box's caret and selection on the page. The editor's box is the one that edits; the page shows
// each keystroke's effect at once, by the editor's rules, while the keystroke travels, and then takes the
// caret and selection the editor answers with.

/** Where a selection began and where the caret is, in UTF-16 code units; the same when nothing is selected. */
export interface TextSelection {
  anchor: number;
  caret: number;
}

export function selectionOf(input: HTMLInputElement): TextSelection {
  const start = input.selectionStart ?? input.value.length;
  const end = input.selectionEnd ?? start;
  return input.selectionDirection === "backward" ? { anchor: end, caret: start } : { anchor: start, caret: end };
}

export function showSelection(input: HTMLInputElement, selection: TextSelection): void {
  const start = Math.min(selection.anchor, selection.caret);
  const end = Math.max(selection.anchor, selection.caret);
  const direction = selection.caret < selection.anchor ? "backward" : "forward";
  if (input.selectionStart !== start || input.selectionEnd !== end || (start !== end && input.selectionDirection !== direction)) {
    input.setSelectionRange(start, end, direction);
  }
}

/** The editor's selection of a box, as the state described it when the box was drawn. */
export function editorSelectionOf(input: HTMLInputElement): TextSelection | undefined {
  const [anchor, caret] = (input.dataset.selection ?? "").split(",").map(Number);
  return Number.isInteger(anchor) && Number.isInteger(caret) ? { anchor, caret } : undefined;
}

function isHighSurrogate(code: number): boolean {
  return code >= 0xd800 && code <= 0xdbff;
}

function isLowSurrogate(code: number): boolean {
  return code >= 0xdc00 && code <= 0xdfff;
}

/** The offset one character before or after Offset: a pair of surrogates is one character. */
function stepFrom(text: string, offset: number, direction: -1 | 1): number {
  if (direction < 0) {
    if (offset <= 0) return 0;
    return offset >= 2 && isLowSurrogate(text.charCodeAt(offset - 1)) && isHighSurrogate(text.charCodeAt(offset - 2)) ? offset - 2 : offset - 1;
  }
  if (offset >= text.length) return text.length;
  return offset + 1 < text.length && isHighSurrogate(text.charCodeAt(offset)) && isLowSurrogate(text.charCodeAt(offset + 1)) ? offset + 2 : offset + 1;
}

function replaceSelection(input: HTMLInputElement, insert: string): void {
  const { anchor, caret } = selectionOf(input);
  const start = Math.min(anchor, caret);
  const end = Math.max(anchor, caret);
  input.value = input.value.slice(0, start) + insert + input.value.slice(end);
  input.setSelectionRange(start + insert.length, start + insert.length);
}

/** Shows a typed character as the editor types it: over the selection, or at the caret. */
export function showTyping(input: HTMLInputElement, text: string): void {
  if (!input.readOnly) replaceSelection(input, text);
}

/**
 * Shows a key's effect on the box as the editor's box has it (Backspace and Delete, the arrows, Home and
 * End, with Shift extending the selection). Keys it cannot tell the effect of (with Ctrl: words) it leaves
 * to the editor's answer. True when the key is one the box takes.
 */
export function showEditingKey(input: HTMLInputElement, key: string, shift: boolean, ctrl: boolean): boolean {
  const text = input.value;
  const { anchor, caret } = selectionOf(input);
  const start = Math.min(anchor, caret);
  const end = Math.max(anchor, caret);
  switch (key) {
    case "BackSpace":
    case "Delete": {
      if (input.readOnly || ctrl) return true;
      if (start !== end) {
        replaceSelection(input, "");
      } else {
        const from = key === "BackSpace" ? stepFrom(text, caret, -1) : caret;
        const to = key === "BackSpace" ? caret : stepFrom(text, caret, 1);
        input.value = text.slice(0, from) + text.slice(to);
        input.setSelectionRange(from, from);
      }
      return true;
    }
    case "Left":
    case "Right": {
      if (ctrl) return true;
      const direction = key === "Left" ? -1 : 1;
      if (!shift && start !== end) {
        // A selection collapses to the end the arrow points to.
        const to = direction < 0 ? start : end;
        showSelection(input, { anchor: to, caret: to });
      } else {
        const to = stepFrom(text, caret, direction);
        showSelection(input, { anchor: shift ? anchor : to, caret: to });
      }
      return true;
    }
    case "Home":
    case "End": {
      const to = key === "Home" ? 0 : text.length;
      showSelection(input, { anchor: shift ? anchor : to, caret: to });
      return true;
    }
    default:
      return false;
  }
}

let measuring: CanvasRenderingContext2D | null | undefined;

/** The character boundary of the box's text nearest to the pointer, as the page lays the text out. */
export function caretAtPointer(input: HTMLInputElement, clientX: number): number {
  measuring ??= document.createElement("canvas").getContext("2d");
  const text = input.type === "password" ? "\u2022".repeat(input.value.length) : input.value;
  if (!measuring || text.length === 0) return input.value.length;
  const style = getComputedStyle(input);
  measuring.font = style.font || `${style.fontSize} ${style.fontFamily}`;
  const x = clientX - input.getBoundingClientRect().left - parseFloat(style.borderLeftWidth) - parseFloat(style.paddingLeft) + input.scrollLeft;
  // Widths grow with the text: the first boundary at or past the pointer, or the one before it, is nearest.
  const widthTo = (offset: number): number => (measuring as CanvasRenderingContext2D).measureText(text.slice(0, offset)).width;
  let low = 0;
  let high = text.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (widthTo(middle) < x) low = middle + 1;
    else high = middle;
  }
  const after = low < text.length && isLowSurrogate(text.charCodeAt(low)) ? low + 1 : low;
  const before = stepFrom(text, after, -1);
  const best = after > 0 && Math.abs(widthTo(before) - x) <= Math.abs(widthTo(after) - x) ? before : after;
  return best;
}
