// The time from a keystroke in the bone picker's search box to the page showing the list for the new
// filter, for a skeleton of BONES bones (1,000 unless set), in Debian's chromium: the page's own clock
// from the key's event to the list in the page (and to the next painted frame), every key a real one
// through the editor. The list shows the rows in its view; each is checked against the names that match.
// One run measures each transport of MODES (default "poll,push") on a fresh editor, side by side:
//   poll        every action answered with the whole state, the state polled every 300 ms (as before)
//   push        the state pushed on one stream as each revision's diff
//   push-nagle  push, with the server's sockets left to Nagle's algorithm (no TCP_NODELAY)
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { settled, startEditor } from "../../Tests/EndToEnd/tests/harness.mjs";

const KEYSTROKES = Number(process.env.KEYSTROKES ?? 60);
const MODES = (process.env.MODES ?? "poll,push").split(",");
const BONES = Number(process.env.BONES ?? 1000);
const PARTS = ["spine", "neck", "head", "clavicle", "upperarm", "lowerarm", "hand", "thumb", "index", "middle", "ring", "pinky", "thigh", "calf", "foot", "ball", "twist", "ik", "prop", "root"];
const SIDES = ["l", "r"];

/** BONES names: 20 parts, 2 sides and the numbers that make up the count, so that each key of a name narrows the list. */
function boneNames() {
  const perSide = Math.ceil(BONES / (PARTS.length * SIDES.length));
  const digits = String(perSide - 1).length;
  const names = [];
  for (const part of PARTS) for (const side of SIDES) for (let n = 0; n < perSide; n += 1) names.push(`${part}_${String(n).padStart(digits, "0")}_${side}`);
  return names.slice(0, BONES);
}

function writeSkeleton(project, names) {
  const lines = ['Begin Object Class=/Script/Engine.Skeleton Name="SK_Bench"'];
  const perSide = Math.ceil(names.length / (PARTS.length * SIDES.length));
  // A chain per part and side, as a rig's limbs hang from one root.
  names.forEach((name, index) => lines.push(`\tCustomProperties Bone Name="${name}" Parent=${index === 0 ? -1 : index % perSide === 0 ? 0 : index - 1}`));
  lines.push("End Object", "");
  const folder = join(project, "Content", "Characters", "Bench");
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, "SK_Bench.t3d"), lines.join("\n"));
}

/** Keys typed and erased: the filters a user goes through while looking for a bone. */
function keySequence(count) {
  const words = ["hand_1", "index_2", "twist_0", "thigh_2", "pinky_1", "ik_1"];
  const keys = [];
  for (let w = 0; keys.length < count; w += 1) {
    const word = words[w % words.length];
    for (const ch of word) keys.push(ch);
    for (let i = 0; i < word.length; i += 1) keys.push("Backspace");
  }
  return keys.slice(0, count);
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}


/** One transport's run: the times and sizes of every keystroke. */
async function measure(mode, names) {
  process.env.HOST_EDITOR_WEB_NAGLE = mode === "push-nagle" ? "1" : "";
  const editor = await startEditor({ prepare: (project) => writeSkeleton(project, names) });
  try {
    const { page } = editor;
    await page.goto(`${editor.url}&transport=${mode === "poll" ? "poll" : "push"}`);
    await page.getByRole("dialog", { name: "Live Link" }).waitFor();
    const details = page.getByRole("dialog", { name: "Details" });
    await page.getByRole("dialog", { name: "Content Browser" }).getByRole("option", { name: /RA_VexorRetarget VexorLiveLinkRetargetAsset/ }).click();
    await details.getByRole("checkbox", { name: "Enable BoneMapping", exact: true }).click();
    await settled(page);
    await details.getByRole("button", { name: "Pick a skeleton" }).click();
    await page.getByRole("menu").getByRole("option", { name: /SK_Bench/ }).click();
    await settled(page);
    await details.getByRole("group", { name: "LeftHand", exact: true }).getByRole("button", { name: "Select" }).click();
    await settled(page);
    const picker = page.getByRole("menu");
    const search = picker.getByRole("searchbox");
    // From an empty filter: every bone listed.
    await page.keyboard.press("Control+A");
    await page.keyboard.press("Backspace");
    await settled(page);
    await page.waitForFunction((count) => {
      const rows = document.querySelectorAll('.menu [role="option"]');
      return (rows[0]?.getAttribute("aria-setsize") ?? String(rows.length)) === String(count);
    }, names.length);

    await page.evaluate(() => {
      const probe = (window.__probe = { start: 0, answer: 0, dom: 0, painted: 0, bytes: 0 });
      window.addEventListener("keydown", () => Object.assign(probe, { start: performance.now(), answer: 0, dom: 0, painted: 0, bytes: 0 }), true);
      // Each answer and pushed state as it arrives, before the page reads and draws it.
      // The state the key led to: the whole state answering the action, or the revision pushed on the stream.
      document.addEventListener("editorstate", (event) => {
        if (probe.start && !probe.dom) {
          if (event.detail.kind === "state" && !probe.answer) probe.answer = performance.now();
          probe.bytes += event.detail.bytes;
        }
      });
      // The page marks itself busy while an action is out; the editor's answer is in the page when the mark goes.
      new MutationObserver(() => {
        if (!document.body.dataset.busy && probe.start && !probe.dom) {
          probe.dom = performance.now();
          requestAnimationFrame(() => setTimeout(() => (probe.painted = performance.now()), 0));
        }
      }).observe(document.body, { attributes: true, attributeFilter: ["data-busy"] });
    });

    const cdp = process.env.CPU_PROFILE ? await page.context().newCDPSession(page) : undefined;
    if (cdp) {
      await cdp.send("Profiler.enable");
      await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
      await cdp.send("Profiler.start");
    }
    const result = { mode, toAnswer: [], bytes: [], toDom: [], toPaint: [], matches: [], drawn: [] };
    let filter = "";
    for (const key of keySequence(KEYSTROKES)) {
      filter = key === "Backspace" ? filter.slice(0, -1) : filter + key;
      await page.keyboard.press(key);
      const probe = await (await page.waitForFunction(() => window.__probe.painted && window.__probe)).jsonValue();
      // The rows drawn: each at its place among all the matches, starting from the top of the list.
      const rows = await picker.evaluate((menu) =>
        // A page that draws every row gives them no place: each is where it is drawn.
        [...menu.querySelectorAll('[role="option"]')].map((row, i, all) => ({ at: Number(row.getAttribute("aria-posinset") ?? i + 1), of: Number(row.getAttribute("aria-setsize") ?? all.length), text: row.innerText.trim() })),
      );
      const expected = names.filter((name) => name.toLowerCase().includes(filter.toLowerCase()));
      const inView = Math.min(expected.length, 10);
      const wrong = rows.find((row) => row.of !== expected.length || row.text !== expected[row.at - 1]);
      if (wrong || rows.length < inView || rows.slice(0, inView).some((row, i) => row.at !== i + 1) || (await search.inputValue()) !== filter) {
        throw new Error(`${mode}: after "${filter}" the list shows ${rows.length} rows (${JSON.stringify(wrong ?? rows[0])}), expected ${expected.length} matches`);
      }
      result.toAnswer.push((probe.answer || probe.dom) - probe.start);
      result.bytes.push(probe.bytes / 1024);
      result.toDom.push(probe.dom - probe.start);
      result.toPaint.push(probe.painted - probe.start);
      result.matches.push(expected.length);
      result.drawn.push(rows.length);
    }
    if (cdp) {
      const { profile } = await cdp.send("Profiler.stop");
      const self = new Map();
      const dt = profile.timeDeltas;
      const byId = new Map(profile.nodes.map((n) => [n.id, n]));
      profile.samples.forEach((id, i) => {
        const n = byId.get(id);
        const key = `${n.callFrame.functionName || "(anon)"} ${n.callFrame.url.split("/").pop()}:${n.callFrame.lineNumber}`;
        self.set(key, (self.get(key) ?? 0) + (dt[i + 1] ?? 0) / 1000);
      });
      console.log(`${mode}: the page's busiest functions, ms`);
      for (const [key, ms] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 25)) console.log(ms.toFixed(1).padStart(8), key);
    }
    return result;
  } finally {
    await editor.stop();
  }
}

const names = boneNames();
const results = [];
for (const mode of MODES) results.push(await measure(mode, names));

const stats = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return { median: percentile(sorted, 50), p95: percentile(sorted, 95), max: sorted[sorted.length - 1], mean: values.reduce((a, b) => a + b, 0) / values.length };
};
const first = results[0];
console.log(`Bone picker search box, ${names.length}-bone skeleton, ${KEYSTROKES} keystrokes per transport (${Math.min(...first.matches)}-${Math.max(...first.matches)} names match)`);
console.log(`${"".padEnd(36)} ${"median".padStart(8)} ${"p95".padStart(8)} ${"max".padStart(8)} ${"mean".padStart(8)}`);
for (const [label, key] of [["editor's answer received, ms", "toAnswer"], ["list updated in the page, ms", "toDom"], ["list painted (next frame), ms", "toPaint"], ["received per keystroke, KiB", "bytes"]]) {
  for (const result of results) {
    const s = stats(result[key]);
    const versus = result === first ? "" : `  (${(stats(first[key]).median / s.median).toFixed(1)}x less than ${first.mode} at the median)`;
    console.log(`${`${label} [${result.mode}]`.padEnd(36)} ${s.median.toFixed(1).padStart(8)} ${s.p95.toFixed(1).padStart(8)} ${s.max.toFixed(1).padStart(8)} ${s.mean.toFixed(1).padStart(8)}${versus}`);
  }
}
for (const result of results) {
  // What a change of a few rows costs: the keys after which the list drew ten rows or fewer.
  const few = result.bytes.filter((_, i) => result.drawn[i] <= 10);
  const fewText = few.length ? `; received with 10 rows or fewer drawn (${few.length} keys): median ${stats(few).median.toFixed(1)} KiB, max ${stats(few).max.toFixed(1)} KiB` : "";
  console.log(`rows drawn [${result.mode}]: ${Math.min(...result.drawn)}-${Math.max(...result.drawn)}${fewText}`);
}
