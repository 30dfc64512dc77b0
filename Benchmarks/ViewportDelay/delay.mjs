// The delay from a frame of the capture stream reaching the editor to the Viewport's 3D view showing it,
// in Debian's chromium: the capture simulator streams its performer over UDP to a Vexor source, the
// Viewport evaluates each new frame and pushes the poses to the page, which draws the newest at its next
// animation frame. Every time is on this machine's wall clock, the editor's (when its Live Link client
// took the frame, when it published the pose) and the page's (when the pose arrived, was drawn, and the
// frame holding it went to the screen). The network hop before the editor, simulator to source, is not
// part of it: LiveDataBenchmark measures that.
import { join } from "node:path";
import { freeUdpPort, ROOT, startEditor, startSimulator } from "../../Tests/EndToEnd/tests/harness.mjs";

const RATE = Number(process.env.RATE ?? 120);
const SECONDS = Number(process.env.SECONDS ?? 10);
// By default the sample's BVH rig, imported at start-up, driven by the retarget asset with names mapping to themselves.
const CHARACTER = process.env.CHARACTER ?? "/Game/Imported/MocapPerformer";
const RETARGET = process.env.RETARGET ?? "/Game/LiveLink/RA_VexorRetarget";

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1))];
}

function row(label, values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mean = values.reduce((a, b) => a + b, 0) / values.length;
  const cells = [percentile(sorted, 50), percentile(sorted, 95), percentile(sorted, 99), sorted[sorted.length - 1], mean].map((v) => v.toFixed(1).padStart(8));
  return `${label.padEnd(40)} ${cells.join(" ")}`;
}

async function probe(page, method, ...args) {
  return page.evaluate(([name, values]) => document.querySelector(".viewport-view")?.viewportProbe?.[name](...values), [method, args]);
}

async function waitFor(page, what, test) {
  for (let attempt = 0; attempt < 400; attempt += 1) {
    if (await test()) return;
    await page.waitForTimeout(50);
  }
  throw new Error(`the Viewport never showed ${what}`);
}

async function choose(page, combo, entry) {
  const viewport = page.getByRole("dialog", { name: "Viewport" });
  await viewport.getByRole("combobox", { name: combo }).click();
  await page.getByRole("menu").getByRole("option", { name: entry, exact: true }).click();
  await viewport.getByRole("combobox", { name: combo }).filter({ hasText: entry }).waitFor();
}

/** How long the editor takes to answer the page's state request, timed in the page. */
async function stateAnswerTimes(page, count) {
  return page.evaluate(async (n) => {
    const times = [];
    for (let i = 0; i < n; i += 1) {
      const start = performance.now();
      await (await fetch("/api/state", { credentials: "same-origin", cache: "no-store" })).arrayBuffer();
      times.push(performance.now() - start);
    }
    return times;
  }, count);
}

const port = await freeUdpPort();
const simulator = startSimulator(port, { rate: RATE });
const editor = await startEditor({
  exec: [
    `source "Vexor LiveLink" "(ServerAddress=\\"127.0.0.1\\",bIsZUp=False,Port=${port})"`,
    `import "${join(ROOT, "HostEditor", "Content", "SampleProject", "SourceArt", "MocapPerformer.bvh")}" /Game/Imported/MocapPerformer`,
  ],
});
try {
  const { page } = editor;
  await waitFor(page, "the performer", async () => (await probe(page, "boneCounts"))?.subject > 0);
  if (CHARACTER !== "none") {
    await choose(page, "Skeleton", CHARACTER);
    await choose(page, "Retarget Asset", RETARGET);
    await waitFor(page, "the character", async () => (await probe(page, "boneCounts"))?.character > 0);
  }
  const counts = await probe(page, "boneCounts");
  const idleAnswers = await (async () => {
    await page.getByRole("dialog", { name: "Viewport" }).getByRole("button", { name: "Pause" }).click();
    await page.getByRole("dialog", { name: "Viewport" }).getByRole("button", { name: "Play" }).waitFor();
    const times = await stateAnswerTimes(page, 50);
    await page.getByRole("dialog", { name: "Viewport" }).getByRole("button", { name: "Play" }).click();
    await page.getByRole("dialog", { name: "Viewport" }).getByRole("button", { name: "Pause" }).waitFor();
    return times;
  })();
  await page.waitForTimeout(1000);

  const firstPose = ((await probe(page, "timings")).at(-1)?.pose ?? 0) + 1;
  const drawnBefore = await probe(page, "posesDrawn");
  const started = Date.now();
  const streamingAnswers = await stateAnswerTimes(page, 50);
  await page.waitForTimeout(Math.max(0, SECONDS * 1000 - (Date.now() - started)));
  const elapsed = (Date.now() - started) / 1000;
  const timings = (await probe(page, "timings")).filter((t) => t.pose >= firstPose && t.paintedAt !== undefined);
  const lastPose = timings.at(-1).pose;
  const drawn = (await probe(page, "posesDrawn")) - drawnBefore;

  console.log(`Viewport at ${RATE} Hz for ${elapsed.toFixed(1)} s: ${Object.entries(counts).map(([role, n]) => `${role} ${n} bones`).join(", ")}`);
  console.log(`poses published ${((lastPose - firstPose + 1) / elapsed).toFixed(1)}/s, drawn ${(drawn / elapsed).toFixed(1)}/s (the page draws the newest pose once per display frame)`);
  console.log(`${"ms, per pose drawn".padEnd(40)} ${["median", "p95", "p99", "max", "mean"].map((h) => h.padStart(8)).join(" ")}`);
  console.log(row("frame in the editor -> pose published", timings.map((t) => t.publishedAt - t.receivedAt)));
  console.log(row("published -> arrived in the page", timings.map((t) => t.arrivedAt - t.publishedAt)));
  console.log(row("arrived -> drawn (next animation frame)", timings.map((t) => t.drawnAt - t.arrivedAt)));
  console.log(row("drawn -> frame to the screen", timings.map((t) => t.paintedAt - t.drawnAt)));
  console.log(row("frame in the editor -> on screen", timings.map((t) => t.paintedAt - t.receivedAt)));
  console.log(row("editor's state answer, paused", idleAnswers));
  console.log(row("editor's state answer, streaming", streamingAnswers));
} finally {
  await editor.stop();
  await simulator.stop();
}
