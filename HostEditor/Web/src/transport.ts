// Talking with the editor over time: the user's actions go out one at a time, in order, and each
// answer is shown; between actions the page asks for the state, answered only when it changed.
import { ApiError, fetchState, postAction } from "./api.js";
import type { Action, EditorState } from "./types.js";

const POLL_INTERVAL_MS = 300;

const toast = document.getElementById("toast") as HTMLElement;
const connection = document.getElementById("connection") as HTMLElement;

const queue: Action[] = [];
/** What to do once an action's answer is shown. */
const afterAnswer = new WeakMap<Action, () => void>();
let busy = false;
let toastTimer: number | undefined;
let revision = -1;
let onState: (state: EditorState) => void = () => {};

function showError(message: string): void {
  toast.textContent = message;
  toast.hidden = false;
  window.clearTimeout(toastTimer);
  toastTimer = window.setTimeout(() => (toast.hidden = true), 5000);
}

/** Whether typing or caret moves the page has shown are still on their way to the editor: a box keeps what it shows until they arrive. */
export function hasPendingTextInput(): boolean {
  return queue.some((action) => action.action === "type" || action.action === "setText" || action.action === "key" || (action.action === "click" && action.caret !== undefined));
}

/** Whether the page's scrolling of a list is still on its way to the editor: the list keeps the page's view until it arrives. */
export function hasPendingScroll(widget: number): boolean {
  return queue.some((action) => action.action === "scroll" && action.widget === widget);
}

/** Sends the action after those before it; `then` runs once its answer is shown. */
export function enqueue(action: Action, then?: () => void): void {
  if (then) afterAnswer.set(action, then);
  const last = queue[queue.length - 1];
  // Only the latest whole text of a box matters; the host turns it into keystrokes. Only the latest view of a list matters too.
  if (last && last.action === "setText" && action.action === "setText" && last.widget === action.widget) {
    last.text = action.text;
  } else if (last && last.action === "scroll" && action.action === "scroll" && last.widget === action.widget) {
    Object.assign(last, action);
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
        afterAnswer.get(action)?.();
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

/** Starts asking for the state; every state the editor answers with goes to Apply. */
export function startTransport(apply: (state: EditorState) => void): void {
  onState = apply;
  void poll();
}

function applyState(state: EditorState): void {
  if (!state.unchanged && state.windows) revision = state.revision;
  onState(state);
}
