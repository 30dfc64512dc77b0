// The Viewport window's 3D view: the editor's window holds a drawing area (a "viewport" node); the page
// puts one view there that outlives the window's redraws, follows the poses the editor pushes at the
// stream's rate, and loads the 3D library only once such a window is on the page.
import type { ViewportScene } from "./viewportScene.js";

/** The bones of each skeleton the editor draws, sent again only when they change. */
export interface SkeletonLayout {
  name: string;
  /** "subject" for the live subject's own skeleton, "character" for the skeleton it drives. */
  role: "subject" | "character";
  bones: string[];
  parents: number[];
  /** Character bones the retarget asset drives; the others keep their reference pose. */
  driven?: boolean[];
}

export interface SkeletonsMessage {
  layout: number;
  skeletons: SkeletonLayout[];
}

export interface PoseMessage {
  layout: number;
  /** The editor's count of the poses it published. */
  pose: number;
  /** When the editor received the live frame and when it published the pose, in ms since 1970 on this machine's clock. */
  receivedAt: number;
  publishedAt: number;
  /** Per skeleton, in the layout's order: x, y, z of each bone in component space, engine centimetres. */
  positions: number[][];
}

/** One pose's way through the page, for tools that measure the view's delay. */
export interface PoseTiming {
  pose: number;
  receivedAt: number;
  publishedAt: number;
  arrivedAt: number;
  drawnAt: number;
  /** Once the frame with the pose went to the screen: the first task after its animation frame. */
  paintedAt?: number;
}

const POSE_STREAM = "/api/viewport/poses";
const TIMINGS_KEPT = 4096;

let view: HTMLElement | undefined;
let scene: ViewportScene | undefined;
let sceneLoading = false;
let stream: EventSource | undefined;
let layout: SkeletonsMessage | undefined;
let pending: { pose: PoseMessage; arrivedAt: number } | undefined;
let drawScheduled = false;
const timings: PoseTiming[] = [];

function now(): number {
  return performance.timeOrigin + performance.now();
}

/** Runs the callback as the first task after the current one: after an animation frame's rendering, unlike a timer, without a clamp. */
const afterFrameChannel = new MessageChannel();
const afterFrameCallbacks: (() => void)[] = [];
afterFrameChannel.port1.onmessage = () => afterFrameCallbacks.shift()?.();
function afterFrame(callback: () => void): void {
  afterFrameCallbacks.push(callback);
  afterFrameChannel.port2.postMessage(null);
}

function makeView(): HTMLElement {
  const element = document.createElement("div");
  element.className = "viewport-view";
  // The camera and the hover are the page's own: the editor gets no clicks from the 3D view.
  element.dataset.pageInput = "true";
  const message = document.createElement("div");
  message.className = "viewport-message";
  message.setAttribute("role", "status");
  element.appendChild(message);
  const label = document.createElement("div");
  label.className = "viewport-label";
  label.setAttribute("role", "tooltip");
  label.hidden = true;
  element.appendChild(label);
  Object.defineProperty(element, "viewportProbe", { value: probe });
  return element;
}

function showMessage(text: string): void {
  const message = view?.querySelector<HTMLElement>(".viewport-message");
  if (message) message.textContent = text;
}

function scheduleDraw(): void {
  if (drawScheduled) return;
  drawScheduled = true;
  requestAnimationFrame(() => {
    drawScheduled = false;
    const next = pending;
    if (!scene || !next || !layout || next.pose.layout !== layout.layout) return;
    pending = undefined;
    scene.showPose(next.pose);
    const timing: PoseTiming = { pose: next.pose.pose, receivedAt: next.pose.receivedAt, publishedAt: next.pose.publishedAt, arrivedAt: next.arrivedAt, drawnAt: now() };
    afterFrame(() => (timing.paintedAt = now()));
    timings.push(timing);
    if (timings.length > TIMINGS_KEPT) timings.splice(0, timings.length - TIMINGS_KEPT);
  });
}

function openStream(): void {
  if (stream) return;
  stream = new EventSource(POSE_STREAM);
  stream.addEventListener("skeletons", (event) => {
    layout = JSON.parse((event as MessageEvent<string>).data) as SkeletonsMessage;
    pending = undefined;
    scene?.showSkeletons(layout);
    showMessage(layout.skeletons.length ? "" : "Choose a subject to see it move.");
  });
  stream.addEventListener("pose", (event) => {
    pending = { pose: JSON.parse((event as MessageEvent<string>).data) as PoseMessage, arrivedAt: now() };
    scheduleDraw();
  });
  // EventSource reconnects by itself; the editor sends the skeletons again to a new connection.
}

function closeStream(): void {
  stream?.close();
  stream = undefined;
  layout = undefined;
  pending = undefined;
}

async function loadScene(element: HTMLElement): Promise<void> {
  sceneLoading = true;
  try {
    const { createViewportScene } = await import("./viewportScene.js");
    scene = createViewportScene(element);
    if (layout) scene.showSkeletons(layout);
    if (pending) scheduleDraw();
  } catch (error) {
    showMessage(`The 3D view cannot be shown here: ${error instanceof Error ? error.message : String(error)}`);
  } finally {
    sceneLoading = false;
  }
}

/** Puts the 3D view into the Viewport window's drawing area after each redraw; closes it with the window. */
export function mountViewports(): void {
  const area = document.querySelector<HTMLElement>(".window .viewport[data-wid]");
  if (!area) {
    if (view) {
      closeStream();
      scene?.dispose();
      scene = undefined;
      view.remove();
      view = undefined;
    }
    return;
  }
  view ??= makeView();
  if (view.parentElement !== area) area.appendChild(view);
  openStream();
  if (!scene && !sceneLoading) void loadScene(view);
}

/** What tools driving the page (its tests, the delay benchmark) read of the view. */
const probe = {
  /** Bones drawn per role. */
  boneCounts: (): Record<string, number> => Object.fromEntries((layout?.skeletons ?? []).map((s) => [s.role, s.bones.length])),
  posesDrawn: (): number => scene?.posesDrawn() ?? 0,
  timings: (): PoseTiming[] => timings.slice(),
  /** Where a bone is drawn, in the page's coordinates; undefined when it is not in view. */
  screenPositionOf: (role: string, bone: string): { x: number; y: number } | undefined => scene?.screenPositionOf(role, bone),
};
