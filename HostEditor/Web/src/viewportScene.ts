// The 3D drawing of the Viewport window: each skeleton as lines from bone to parent with a dot per bone,
// the live subject and the character it drives side by side on a floor grid, an orbiting camera, and
// the name of the bone under the pointer. It draws only when something changed: a pose, the camera,
// the size, the hover.
import {
  BufferAttribute,
  BufferGeometry,
  Color,
  GridHelper,
  Group,
  LineBasicMaterial,
  LineSegments,
  PerspectiveCamera,
  Points,
  PointsMaterial,
  Scene,
  Vector3,
  WebGLRenderer,
} from "three";
import { OrbitControls } from "three/addons/controls/OrbitControls.js";
import type { PoseMessage, SkeletonLayout, SkeletonsMessage } from "./viewport.js";

export interface ViewportScene {
  showSkeletons(message: SkeletonsMessage): void;
  showPose(pose: PoseMessage): void;
  posesDrawn(): number;
  screenPositionOf(role: string, bone: string): { x: number; y: number } | undefined;
  dispose(): void;
}

/** Engine centimetres to the scene's metres. */
const METRES = 0.01;
/** How near the pointer must come to a bone's dot, in pixels, to name it. */
const HOVER_RADIUS = 10;
const GAP_BETWEEN_SKELETONS = 0.5;

const COLOURS = {
  subject: new Color(0x4fa3ff),
  driven: new Color(0xffa040),
  undriven: new Color(0x6a5a4a),
  hover: new Color(0xffffff),
};

interface DrawnSkeleton {
  layout: SkeletonLayout;
  group: Group;
  lines: LineSegments;
  dots: Points;
  /** Bone positions in the group's space (metres, the scene's axes), as last drawn. */
  points: Float32Array;
  /** [child, parent] bone pairs, one line each. */
  pairs: number[];
}

/**
 * The engine's axes (left-handed, Z up) in the scene's (right-handed, Y up): X stays, Y and Z swap, a
 * reflection that keeps every distance, so the skeleton is not mirrored.
 */
function toScene(positions: number[], bone: number, out: Float32Array): void {
  out[bone * 3] = positions[bone * 3] * METRES;
  out[bone * 3 + 1] = positions[bone * 3 + 2] * METRES;
  out[bone * 3 + 2] = positions[bone * 3 + 1] * METRES;
}

export function createViewportScene(container: HTMLElement): ViewportScene {
  const renderer = new WebGLRenderer({ antialias: false, alpha: false });
  renderer.setPixelRatio(window.devicePixelRatio);
  renderer.setClearColor(0x202020);
  const canvas = renderer.domElement;
  canvas.className = "viewport-canvas";
  canvas.setAttribute("aria-label", "Viewport: the live subject and the character it drives");
  container.prepend(canvas);
  const label = container.querySelector<HTMLElement>(".viewport-label");

  const scene = new Scene();
  const grid = new GridHelper(10, 20, 0x606060, 0x3a3a3a);
  scene.add(grid);
  const camera = new PerspectiveCamera(40, 1, 0.01, 200);
  camera.position.set(4, 1.5, 0);
  const controls = new OrbitControls(camera, canvas);
  controls.target.set(0, 1, 0);
  controls.update();

  let skeletons: DrawnSkeleton[] = [];
  let layoutKey = "";
  // The skeletons are set side by side at the first pose after every change of skeletons (each comes
  // new at the origin), the camera only when other skeletons are shown, so that it stays where the user turned it.
  let needsPlacing = true;
  let needsFraming = true;
  let drawn = 0;
  let hovered: { skeleton: DrawnSkeleton; bone: number } | undefined;
  let frameRequested = false;

  const render = (): void => {
    renderer.render(scene, camera);
  };
  const requestRender = (): void => {
    if (frameRequested) return;
    frameRequested = true;
    requestAnimationFrame(() => {
      frameRequested = false;
      render();
    });
  };
  controls.addEventListener("change", requestRender);

  const resize = (): void => {
    const width = Math.max(1, container.clientWidth);
    const height = Math.max(1, container.clientHeight);
    renderer.setSize(width, height, false);
    camera.aspect = width / height;
    camera.updateProjectionMatrix();
    render();
  };
  const resizeObserver = new ResizeObserver(resize);
  resizeObserver.observe(container);

  function colourOf(skeleton: DrawnSkeleton, bone: number): Color {
    if (hovered && hovered.skeleton === skeleton && hovered.bone === bone) return COLOURS.hover;
    if (skeleton.layout.role === "subject") return COLOURS.subject;
    return skeleton.layout.driven?.[bone] === false ? COLOURS.undriven : COLOURS.driven;
  }

  function paintDots(skeleton: DrawnSkeleton): void {
    const colours = skeleton.dots.geometry.getAttribute("color") as BufferAttribute;
    for (let bone = 0; bone < skeleton.layout.bones.length; bone += 1) {
      const colour = colourOf(skeleton, bone);
      colours.setXYZ(bone, colour.r, colour.g, colour.b);
    }
    colours.needsUpdate = true;
  }

  function makeSkeleton(layout: SkeletonLayout): DrawnSkeleton {
    const count = layout.bones.length;
    const pairs: number[] = [];
    layout.parents.forEach((parent, bone) => {
      if (parent >= 0 && parent < count) pairs.push(bone, parent);
    });
    const points = new Float32Array(count * 3);
    const lineGeometry = new BufferGeometry();
    lineGeometry.setAttribute("position", new BufferAttribute(new Float32Array(pairs.length * 3), 3));
    const lineColour = layout.role === "subject" ? COLOURS.subject : COLOURS.driven;
    const lines = new LineSegments(lineGeometry, new LineBasicMaterial({ color: lineColour }));
    const dotGeometry = new BufferGeometry();
    dotGeometry.setAttribute("position", new BufferAttribute(points, 3));
    dotGeometry.setAttribute("color", new BufferAttribute(new Float32Array(count * 3), 3));
    const dots = new Points(dotGeometry, new PointsMaterial({ size: 6, sizeAttenuation: false, vertexColors: true }));
    // Positions change every frame: bounds computed once would cull a skeleton that walked away.
    lines.frustumCulled = false;
    dots.frustumCulled = false;
    const group = new Group();
    group.add(lines, dots);
    scene.add(group);
    const skeleton = { layout, group, lines, dots, points, pairs };
    paintDots(skeleton);
    return skeleton;
  }

  function clearSkeletons(): void {
    for (const skeleton of skeletons) {
      scene.remove(skeleton.group);
      skeleton.lines.geometry.dispose();
      (skeleton.lines.material as LineBasicMaterial).dispose();
      skeleton.dots.geometry.dispose();
      (skeleton.dots.material as PointsMaterial).dispose();
    }
    skeletons = [];
    hovered = undefined;
  }

  /** Side by side along the engine's Y (the scene's Z); with Frame, the camera on both. */
  function placeSkeletons(frame: boolean): void {
    let edge = 0;
    const box = { min: new Vector3(Infinity, Infinity, Infinity), max: new Vector3(-Infinity, -Infinity, -Infinity) };
    skeletons.forEach((skeleton, index) => {
      let minZ = Infinity;
      let maxZ = -Infinity;
      for (let bone = 0; bone < skeleton.layout.bones.length; bone += 1) {
        minZ = Math.min(minZ, skeleton.points[bone * 3 + 2]);
        maxZ = Math.max(maxZ, skeleton.points[bone * 3 + 2]);
      }
      const offset = index === 0 ? 0 : edge + GAP_BETWEEN_SKELETONS - minZ;
      skeleton.group.position.set(0, 0, offset);
      edge = maxZ + offset;
      for (let bone = 0; bone < skeleton.layout.bones.length; bone += 1) {
        const point = new Vector3(skeleton.points[bone * 3], skeleton.points[bone * 3 + 1], skeleton.points[bone * 3 + 2] + offset);
        box.min.min(point);
        box.max.max(point);
      }
    });
    if (!frame || !Number.isFinite(box.min.x)) return;
    const centre = box.min.clone().add(box.max).multiplyScalar(0.5);
    const size = Math.max(box.max.y - box.min.y, box.max.z - box.min.z, 1);
    const distance = size / (2 * Math.tan((camera.fov * Math.PI) / 360)) + (box.max.x - box.min.x);
    controls.target.copy(centre);
    // From the front and a little above, so that both skeletons and the floor under them show.
    camera.position.copy(centre).add(new Vector3(1, 0.35, 0.25).normalize().multiplyScalar(distance * 1.2));
    controls.update();
  }

  function updateLabel(): void {
    if (!label) return;
    if (!hovered) {
      label.hidden = true;
      return;
    }
    const at = screenPosition(hovered.skeleton, hovered.bone);
    const bounds = container.getBoundingClientRect();
    label.textContent = hovered.skeleton.layout.bones[hovered.bone];
    label.title = `${hovered.skeleton.layout.name}: ${hovered.skeleton.layout.bones[hovered.bone]}`;
    label.style.left = `${at.x - bounds.left + 8}px`;
    label.style.top = `${at.y - bounds.top - 22}px`;
    label.hidden = false;
  }

  function screenPosition(skeleton: DrawnSkeleton, bone: number): { x: number; y: number; visible: boolean } {
    const point = new Vector3(skeleton.points[bone * 3], skeleton.points[bone * 3 + 1], skeleton.points[bone * 3 + 2]);
    skeleton.group.localToWorld(point);
    point.project(camera);
    const bounds = canvas.getBoundingClientRect();
    return {
      x: bounds.left + ((point.x + 1) / 2) * bounds.width,
      y: bounds.top + ((1 - point.y) / 2) * bounds.height,
      visible: point.z > -1 && point.z < 1 && Math.abs(point.x) <= 1 && Math.abs(point.y) <= 1,
    };
  }

  function setHovered(next: { skeleton: DrawnSkeleton; bone: number } | undefined): void {
    if (next?.skeleton === hovered?.skeleton && next?.bone === hovered?.bone) return;
    const previous = hovered;
    hovered = next;
    if (previous) paintDots(previous.skeleton);
    if (next) paintDots(next.skeleton);
    updateLabel();
    requestRender();
  }

  const onPointerMove = (event: PointerEvent): void => {
    let best: { skeleton: DrawnSkeleton; bone: number } | undefined;
    let bestDistance = HOVER_RADIUS;
    for (const skeleton of skeletons) {
      for (let bone = 0; bone < skeleton.layout.bones.length; bone += 1) {
        const at = screenPosition(skeleton, bone);
        const distance = Math.hypot(at.x - event.clientX, at.y - event.clientY);
        if (at.visible && distance <= bestDistance) {
          bestDistance = distance;
          best = { skeleton, bone };
        }
      }
    }
    setHovered(best);
  };
  const onPointerLeave = (): void => setHovered(undefined);
  canvas.addEventListener("pointermove", onPointerMove);
  canvas.addEventListener("pointerleave", onPointerLeave);

  return {
    showSkeletons(message: SkeletonsMessage): void {
      clearSkeletons();
      skeletons = message.skeletons.map(makeSkeleton);
      const key = message.skeletons.map((s) => `${s.role}:${s.name}:${s.bones.length}`).join("|");
      needsPlacing = true;
      needsFraming ||= key !== layoutKey;
      layoutKey = key;
      updateLabel();
      requestRender();
    },

    showPose(pose: PoseMessage): void {
      skeletons.forEach((skeleton, index) => {
        const positions = pose.positions[index];
        if (!positions || positions.length !== skeleton.layout.bones.length * 3) return;
        for (let bone = 0; bone < skeleton.layout.bones.length; bone += 1) toScene(positions, bone, skeleton.points);
        const line = skeleton.lines.geometry.getAttribute("position") as BufferAttribute;
        for (let pair = 0; pair < skeleton.pairs.length; pair += 1) {
          const bone = skeleton.pairs[pair];
          line.setXYZ(pair, skeleton.points[bone * 3], skeleton.points[bone * 3 + 1], skeleton.points[bone * 3 + 2]);
        }
        line.needsUpdate = true;
        (skeleton.dots.geometry.getAttribute("position") as BufferAttribute).needsUpdate = true;
      });
      if (needsPlacing) {
        placeSkeletons(needsFraming);
        needsPlacing = false;
        needsFraming = false;
      }
      updateLabel();
      render();
      drawn += 1;
    },

    posesDrawn: () => drawn,

    screenPositionOf(role: string, bone: string): { x: number; y: number } | undefined {
      const skeleton = skeletons.find((s) => s.layout.role === role);
      const index = skeleton ? skeleton.layout.bones.indexOf(bone) : -1;
      if (!skeleton || index < 0) return undefined;
      const at = screenPosition(skeleton, index);
      return at.visible ? { x: at.x, y: at.y } : undefined;
    },

    dispose(): void {
      resizeObserver.disconnect();
      canvas.removeEventListener("pointermove", onPointerMove);
      canvas.removeEventListener("pointerleave", onPointerLeave);
      controls.dispose();
      clearSkeletons();
      grid.dispose();
      renderer.dispose();
      canvas.remove();
    },
  };
}
