// Talking with the editor over time. The user's actions go out one at a time, in order. The editor's
// state comes on one stream that it pushes to: the whole state first, then each revision as what
// changed (see the host's WebStateTracker.h for the form); an action is shown once the stream has
// brought the revision its answer names. Other page modules subscribe to topics on the same stream.
//
// With "transport=poll" in the address, the page works as it did before states were pushed: every
// action is answered with the whole state, and the page asks for the state every 300 ms. The keystroke
// benchmark compares the two.
import { ApiError, apiFetch, fetchState, postAction } from "./api.js";
import type { Action, EditorState, StateEvent, WidgetNode, WindowChange, WindowState } from "./types.js";

const POLL_INTERVAL_MS = 300;
const RECONNECT_DELAYS_MS = [250, 500, 1000, 2000, 4000];
/** How long an action's revision may take on the stream before the page fetches the state itself. */
const REVISION_WAIT_MS = 3000;

const toast = document.getElementById("toast") as HTMLElement;
const connection = document.getElementById("connection") as HTMLElement;

const MODE_KEY = "editorTransport";
const mode: "push" | "poll" = (() => {
  const asked = new URLSearchParams(location.search).get("transport");
  if (asked === "poll" || asked === "push") sessionStorage.setItem(MODE_KEY, asked);
  return sessionStorage.getItem(MODE_KEY) === "poll" ? "poll" : "push";
})();

const queue: Action[] = [];
/** What to do once an action's answer is shown. */
const afterAnswer = new WeakMap<Action, () => void>();
let busy = false;
let toastTimer: number | undefined;
let onState: (state: EditorState) => void = () => {};

/** What the page holds of the editor: the revision, its windows, and each window's nodes by id. */
let revision = -1;
let windows: WindowState[] = [];
const nodeIndexes = new Map<number, Map<number, WidgetNode>>();
const revisionWaiters: { revision: number; resolve: () => void }[] = [];

type TopicHandler = (name: string, data: unknown) => void;
interface Acknowledgement {
  seq: number;
  status: number;
  error?: string;
}
let actionSequence = 0;
const acknowledgements = new Map<number, (ack: Acknowledgement) => void>();
const topicHandlers = new Map<string, Set<TopicHandler>>();
let streamId: number | undefined;
/** The topics the open stream was asked for when it opened. */
let streamTopics = "";

function showError(message: string): void {
  toast.textContent = message;
  toast.hidden = false;
  window.clearTimeout(toastTimer);
  toastTimer = window.setTimeout(() => (toast.hidden = true), 5000);
}

/** Tells tools measuring the page (the keystroke benchmark) that an answer or event of the editor arrived. */
function noteArrival(kind: "answer" | "state", bytes: number): void {
  document.dispatchEvent(new CustomEvent("editorstate", { detail: { kind, bytes } }));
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
        if (mode === "poll") {
          const state = await postAction(action, "state");
          noteArrival("state", state.bytes ?? 0);
          showState(state);
        } else {
          await pushedAction(action);
        }
        connection.textContent = "";
        afterAnswer.get(action)?.();
      } catch (error) {
        showError(error instanceof Error ? error.message : String(error));
        if (error instanceof ApiError) {
          queue.length = 0;
          if (mode === "poll") showState(await fetchState());
        }
      }
    }
  } finally {
    busy = false;
    delete document.body.dataset.busy;
  }
}

/**
 * Sends an action and resolves once the page shows what it did: told by the stream's acknowledgement,
 * which follows the action's revision there, or by the answer and then its revision, whichever is first.
 */
async function pushedAction(action: Action): Promise<void> {
  const seq = (actionSequence += 1);
  const acknowledged = streamId === undefined ? undefined : new Promise<Acknowledgement>((resolve) => acknowledgements.set(seq, resolve));
  const answered = postAction(action, "revision", streamId === undefined ? undefined : `${streamId}:${seq}`);
  try {
    const first = await Promise.race([answered.then((answer) => ({ answer })), ...(acknowledged ? [acknowledged.then((ack) => ({ ack }))] : [])]);
    if ("ack" in first) {
      if (first.ack.status >= 400) throw new ApiError(first.ack.status, first.ack.error ?? `${first.ack.status}`);
      // Read to its end all the same, so the connection goes back to the browser's pool.
      answered.catch(() => undefined);
      return;
    }
    noteArrival("answer", first.answer.bytes ?? 0);
    await revisionShown(first.answer.revision);
  } finally {
    acknowledgements.delete(seq);
  }
}

/** Resolves once the page shows the revision, or has fetched the state itself when the stream is slow to bring it. */
function revisionShown(wanted: number): Promise<void> {
  if (revision >= wanted) return Promise.resolve();
  return new Promise((resolve) => {
    const waiter = { revision: wanted, resolve };
    revisionWaiters.push(waiter);
    window.setTimeout(async () => {
      const index = revisionWaiters.indexOf(waiter);
      if (index < 0) return;
      revisionWaiters.splice(index, 1);
      try {
        const state = await fetchState();
        if (state.revision > revision) showFullState(state);
      } catch {
        // Shown as the connection's state by the stream.
      }
      resolve();
    }, REVISION_WAIT_MS);
  });
}

function releaseWaiters(): void {
  for (let index = revisionWaiters.length - 1; index >= 0; index -= 1) {
    if (revisionWaiters[index].revision <= revision) {
      revisionWaiters[index].resolve();
      revisionWaiters.splice(index, 1);
    }
  }
}

function indexNodes(node: WidgetNode, index: Map<number, WidgetNode>): void {
  index.set(node.id, node);
  for (const child of node.children ?? []) indexNodes(child, index);
}

function indexOf(window: WindowState): Map<number, WidgetNode> {
  let index = nodeIndexes.get(window.id);
  if (!index) {
    index = new Map();
    indexNodes(window.root, index);
    nodeIndexes.set(window.id, index);
  }
  return index;
}

/** Applies one window's ops to the nodes it holds; false when an op names a node the page does not have. */
function applyWindowChange(window: WindowState, change: WindowChange): boolean {
  if (change.header) {
    delete window.anchor;
    Object.assign(window, change.header);
  }
  const index = indexOf(window);
  for (const op of change.ops ?? []) {
    const node = index.get(op.id);
    if (!node) return false;
    if (op.set) {
      const children = node.children;
      for (const key of Object.keys(node)) delete (node as unknown as Record<string, unknown>)[key];
      Object.assign(node, op.set);
      if (children) node.children = children;
    }
    if (op.children) {
      const children: WidgetNode[] = [];
      for (const entry of op.children) {
        if ("ref" in entry) {
          const kept = index.get(entry.ref);
          if (!kept) return false;
          children.push(kept);
        } else {
          children.push(entry);
        }
      }
      if (children.length) node.children = children;
      else delete node.children;
    }
  }
  nodeIndexes.delete(window.id);
  window.revision = revision + 1;
  return true;
}

function showFullState(state: EditorState): void {
  windows = state.windows ?? [];
  nodeIndexes.clear();
  revision = state.revision;
  for (const window of windows) window.revision = revision;
  onState({ ...state, windows });
  releaseWaiters();
}

/** A state event of the stream; false when it does not follow what the page holds (the stream then starts again). */
function applyStateEvent(event: StateEvent): boolean {
  if (event.full) {
    streamId = event.stream;
    showFullState(event);
    // A module may have subscribed while the stream was opening.
    if ([...topicHandlers.keys()].join(",") !== streamTopics) void sendSubscriptions();
    return true;
  }
  if (event.base !== revision) return false;
  const byId = new Map(windows.map((window) => [window.id, window]));
  const next: WindowState[] = [];
  for (const id of event.order) {
    const change = event.windows.find((candidate) => candidate.id === id);
    if (change?.window) {
      change.window.revision = event.revision;
      nodeIndexes.delete(id);
      next.push(change.window);
      continue;
    }
    const held = byId.get(id);
    if (!held || (change && !applyWindowChange(held, change))) return false;
    next.push(held);
  }
  for (const id of nodeIndexes.keys()) if (!event.order.includes(id)) nodeIndexes.delete(id);
  windows = next;
  revision = event.revision;
  onState({ revision, windows });
  releaseWaiters();
  return true;
}

function dispatchTopicEvent(name: string, data: string): void {
  const dot = name.indexOf(".");
  const handlers = topicHandlers.get(name.slice(0, dot));
  if (!handlers || dot < 0) return;
  let parsed: unknown;
  try {
    parsed = JSON.parse(data);
  } catch {
    return;
  }
  for (const handler of handlers) handler(name.slice(dot + 1), parsed);
}

/** Reads the stream until it ends; true when it was read at all (so the next try starts soon). */
async function followStream(): Promise<boolean> {
  const topics = [...topicHandlers.keys()];
  streamTopics = topics.join(",");
  const response = await apiFetch(`/api/events${topics.length ? `?topics=${encodeURIComponent(topics.join(","))}` : ""}`);
  if (!response.ok || !response.body) {
    throw new ApiError(response.status, response.statusText);
  }
  connection.textContent = "";
  const reader = response.body.getReader();
  const decoder = new TextDecoder();
  let buffered = "";
  for (;;) {
    const { value, done } = await reader.read();
    if (done) return true;
    buffered += decoder.decode(value, { stream: true });
    let end: number;
    while ((end = buffered.indexOf("\n\n")) >= 0) {
      const block = buffered.slice(0, end);
      buffered = buffered.slice(end + 2);
      let name = "message";
      let data = "";
      for (const line of block.split("\n")) {
        if (line.startsWith("event: ")) name = line.slice(7);
        else if (line.startsWith("data: ")) data += (data ? "\n" : "") + line.slice(6);
      }
      if (!data) continue;
      if (name === "ack") {
        const ack = JSON.parse(data) as Acknowledgement;
        acknowledgements.get(ack.seq)?.(ack);
        continue;
      }
      if (name !== "state") {
        dispatchTopicEvent(name, data);
        continue;
      }
      noteArrival("state", data.length);
      if (!applyStateEvent(JSON.parse(data) as StateEvent)) {
        // A step the page cannot place: the stream starts again with the whole state.
        await reader.cancel();
        return true;
      }
    }
  }
}

async function stream(): Promise<void> {
  for (let failures = 0; ; ) {
    try {
      if (await followStream()) failures = 0;
    } catch (error) {
      connection.textContent = error instanceof ApiError && error.status === 401 ? "Not signed in: open the address the host editor printed." : "Editor not reachable";
      failures += 1;
    }
    streamId = undefined;
    await new Promise((resolve) => setTimeout(resolve, RECONNECT_DELAYS_MS[Math.min(failures, RECONNECT_DELAYS_MS.length - 1)]));
  }
}

async function poll(): Promise<void> {
  for (;;) {
    if (!busy && queue.length === 0) {
      try {
        const state = await fetchState(revision >= 0 ? revision : undefined);
        if (!busy && queue.length === 0) showState(state);
        connection.textContent = "";
      } catch (error) {
        connection.textContent = error instanceof ApiError && error.status === 401 ? "Not signed in: open the address the host editor printed." : "Editor not reachable";
      }
    }
    await new Promise((resolve) => setTimeout(resolve, POLL_INTERVAL_MS));
  }
}

function showState(state: EditorState): void {
  if (!state.unchanged && state.windows) {
    revision = state.revision;
    onState(state);
  }
}

async function sendSubscriptions(): Promise<void> {
  if (streamId === undefined) return;
  streamTopics = [...topicHandlers.keys()].join(",");
  await apiFetch("/api/subscriptions", {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ stream: streamId, topics: [...topicHandlers.keys()] }),
  }).catch(() => undefined);
}

/**
 * Calls Handler with each event the editor publishes on Topic (its name after "<topic>." and its parsed
 * data), starting with the topic's kept events; again after the stream reconnects. Returns the way to stop.
 */
export function subscribe(topic: string, handler: TopicHandler): () => void {
  const handlers = topicHandlers.get(topic) ?? new Set<TopicHandler>();
  const added = !topicHandlers.has(topic);
  handlers.add(handler);
  topicHandlers.set(topic, handlers);
  if (added) void sendSubscriptions();
  return () => {
    handlers.delete(handler);
    if (handlers.size === 0 && topicHandlers.get(topic) === handlers) {
      topicHandlers.delete(topic);
      void sendSubscriptions();
    }
  };
}

/** Starts following the editor's state; every state the page should show goes to Apply. */
export function startTransport(apply: (state: EditorState) => void): void {
  onState = apply;
  void (mode === "poll" ? poll() : stream());
}
