// The time from a keystroke in the bone picker's search box to the page showing the list for the new
// filter, for a skeleton of BONES bones (1,000 unless set), in Debian's chromium: the page's own clock
// from the key's event to the list in the page (and to the next painted frame), every key a real one
// through the editor. The list shows the rows in its view; each is checked against the names that match.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { settled, startEditor } from "../../Tests/EndToEnd/tests/harness.mjs";

const KEYSTROKES = Number(process.env.KEYSTROKES ?? 60);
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

const names = boneNames();
const editor = await startEditor({ prepare: (project) => writeSkeleton(project, names) });
try {
  const { page } = editor;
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
    const probe = (window.__probe = { start: 0, answer: 0, dom: 0, painted: 0 });
    window.addEventListener("keydown", () => ((probe.start = performance.now()), (probe.answer = 0), (probe.dom = 0), (probe.painted = 0)), true);
    // When the editor's whole answer has arrived, before the page reads and draws it.
    const fetchOfPage = window.fetch;
    window.fetch = async (...args) => {
      const response = await fetchOfPage(...args);
      if (String(args[0]).includes("/api/action")) {
        const body = await response.clone().arrayBuffer();
        if (probe.start && !probe.answer) probe.answer = performance.now();
        probe.bytes = body.byteLength;
      }
      return response;
    };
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
  const toAnswer = [];
  const answerBytes = [];
  const toDom = [];
  const toPaint = [];
  const rowCounts = [];
  const drawnRows = [];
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
      throw new Error(`after "${filter}" the list shows ${rows.length} rows (${JSON.stringify(wrong ?? rows[0])}), expected ${expected.length} matches`);
    }
    toAnswer.push(probe.answer - probe.start);
    answerBytes.push(probe.bytes / 1024);
    toDom.push(probe.dom - probe.start);
    toPaint.push(probe.painted - probe.start);
    rowCounts.push(expected.length);
    drawnRows.push(rows.length);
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
    for (const [key, ms] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 25)) console.log(ms.toFixed(1).padStart(8), key);
  }
  const row = (label, values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mean = values.reduce((a, b) => a + b, 0) / values.length;
    return `${label.padEnd(34)} ${percentile(sorted, 50).toFixed(1).padStart(8)} ${percentile(sorted, 95).toFixed(1).padStart(8)} ${sorted[sorted.length - 1].toFixed(1).padStart(8)} ${mean.toFixed(1).padStart(8)}`;
  };
  console.log(`Bone picker search box, ${names.length}-bone skeleton, ${toDom.length} keystrokes (${Math.min(...rowCounts)}-${Math.max(...rowCounts)} names match, ${Math.min(...drawnRows)}-${Math.max(...drawnRows)} rows drawn)`);
  console.log(`${"time from the key, ms".padEnd(34)} ${"median".padStart(8)} ${"p95".padStart(8)} ${"max".padStart(8)} ${"mean".padStart(8)}`);
  console.log(row("editor's answer received", toAnswer));
  console.log(row("list updated in the page", toDom));
  console.log(row("list painted (next frame)", toPaint));
  console.log(row("answer size, KiB", answerBytes));
} finally {
  await editor.stop();
}
