// (e) The live performer drives a character in the Viewport: the demo stream running, a Vexor source made
// with the keyboard, the subject listed, a BVH skeleton imported, the retarget asset mapped through the
// pickers and chosen in the Viewport, the character seen moving in the 3D view (its pixels change, its
// bones all there, named on hover, held by Pause), saved, and driven again after the editor reopens.
import { test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { freeUdpPort, ROOT, screenshot, settled, startEditor, startSimulator } from "./harness.mjs";

/** What the page's 3D view tells tools about itself. */
async function probe(page, method, ...args) {
  return page.evaluate(([name, values]) => document.querySelector(".viewport-view")?.viewportProbe?.[name](...values), [method, args]);
}

async function waitForProbe(page, method, args, predicate, what) {
  for (let attempt = 0; attempt < 300; attempt += 1) {
    const value = await probe(page, method, ...args);
    if (predicate(value)) return value;
    await page.waitForTimeout(50);
  }
  assert.fail(`the 3D view never showed ${what}`);
}

/** Bones of the BVH file's hierarchy, read here on their own: one per ROOT or JOINT line. */
function bvhBoneNames(file) {
  return [...readFileSync(file, "utf8").matchAll(/^\s*(?:ROOT|JOINT)\s+(\S+)/gm)].map((match) => match[1]);
}

async function chooseInViewport(page, combo, entry) {
  const viewport = page.getByRole("dialog", { name: "Viewport" });
  await viewport.getByRole("combobox", { name: combo }).click();
  await page.getByRole("menu").getByRole("option", { name: entry, exact: true }).click();
  await settled(page);
  await viewport.getByRole("combobox", { name: combo }).filter({ hasText: entry }).waitFor();
}

async function canvasShot(page) {
  return page.getByRole("dialog", { name: "Viewport" }).locator("canvas").screenshot();
}

test("the live performer drives an imported BVH character in the Viewport, and the mapping survives a save and a reload", async (t) => {
  const folder = mkdtempSync(join(tmpdir(), "host-editor-viewport-"));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  const project = join(folder, "SampleProject");
  cpSync(join(ROOT, "HostEditor", "Content", "SampleProject"), project, { recursive: true });
  const bvh = join(project, "SourceArt", "MocapPerformer.bvh");
  const bvhBones = bvhBoneNames(bvh);

  const port = await freeUdpPort();
  const simulator = startSimulator(port);
  t.after(() => simulator.stop());

  let editor = await startEditor({ project });
  t.after(() => editor.stop());
  let { page } = editor;
  const liveLink = page.getByRole("dialog", { name: "Live Link" });
  const contentBrowser = page.getByRole("dialog", { name: "Content Browser" });
  const details = page.getByRole("dialog", { name: "Details" });
  const viewport = page.getByRole("dialog", { name: "Viewport" });

  // A Vexor source for this machine, made with the keyboard alone, then pointed at the simulator's port.
  await liveLink.getByRole("button", { name: "Source", exact: true }).press("Enter");
  await page.getByRole("menu").getByRole("button", { name: "Vexor LiveLink" }).press("Enter");
  await settled(page);
  await page.getByRole("button", { name: "Ok" }).and(page.locator(":focus")).waitFor();
  assert.match(await page.getByRole("combobox", { name: "Vexor Server IP" }).innerText(), /127\.0\.0\.1/);
  await page.keyboard.press("Enter");
  await settled(page);
  const source = liveLink.getByRole("option").filter({ hasText: "127.0.0.1" });
  await source.click();
  await settled(page);
  // The whole string at once: typed key by key, the page's redraws of the window while the source's
  // status changes have sent stray clicks into the box between keys and moved its caret.
  const connection = liveLink.getByRole("textbox", { name: "Connection String" });
  const pointed = `(ServerAddress="127.0.0.1",bIsZUp=False,Port=${port})`;
  await connection.click();
  await settled(page);
  await connection.fill(pointed);
  await settled(page);
  await connection.press("Enter");
  await settled(page);
  assert.equal(await connection.inputValue(), pointed);

  // The performer listed with its 53 bones, and shown at once in the Viewport.
  const subject = liveLink.getByRole("option").filter({ hasText: "Performer1" });
  await subject.waitFor();
  assert.match(await subject.innerText(), /\b53\b/);
  await waitForProbe(page, "boneCounts", [], (counts) => counts?.subject === 53, "the performer's 53 bones");

  // The BVH rig imported through the Content Browser's import box.
  const importBox = contentBrowser.getByRole("textbox", { name: /Model file to import/ });
  await importBox.click();
  await page.keyboard.type(bvh);
  await page.keyboard.press("Enter");
  await settled(page);
  await contentBrowser.getByRole("option", { name: /\/Game\/Imported\/MocapPerformer/ }).waitFor();

  // The retarget asset mapped onto it: mapping on, the skeleton picked, the thumbs through their pickers.
  await contentBrowser.getByRole("option", { name: /RA_VexorRetarget VexorLiveLinkRetargetAsset/ }).click();
  await details.getByRole("checkbox", { name: "Enable BoneMapping", exact: true }).click();
  await settled(page);
  await details.getByRole("button", { name: "Pick a skeleton" }).click();
  await page.getByRole("menu").getByRole("option", { name: /MocapPerformer/ }).click();
  await settled(page);
  for (const [row, bone] of [
    ["LeftHandThumb1", "LThumb"],
    ["RightHandThumb1", "RThumb"],
  ]) {
    const group = details.getByRole("group", { name: row, exact: true });
    await group.getByRole("button", { name: "Select" }).click();
    await settled(page);
    await page.getByRole("menu").getByRole("option", { name: bone, exact: true }).click();
    await settled(page);
    assert.equal(await group.getByRole("textbox").inputValue(), bone);
  }

  // Chosen in the Viewport: the character appears beside the performer with every bone of the rig.
  await chooseInViewport(page, "Skeleton", "/Game/Imported/MocapPerformer");
  await chooseInViewport(page, "Retarget Asset", "/Game/LiveLink/RA_VexorRetarget");
  const counts = await waitForProbe(page, "boneCounts", [], (value) => value?.character > 0, "the character");
  assert.equal(counts.character, bvhBones.length, `the character has the rig's ${bvhBones.length} bones`);
  const status = await viewport.getByText(/driving \/Game\/Imported\/MocapPerformer/).innerText();
  assert.match(status, new RegExp(`of ${bvhBones.length} bones`));
  const driven = Number(/: (\d+) of/.exec(status)?.[1]);
  assert.ok(driven > 20, `most of the rig is driven: ${status}`);

  // Seen moving: the pixels change from frame to frame, and so does where its hand is drawn.
  const hand = await waitForProbe(page, "screenPositionOf", ["character", "LeftHand"], (at) => at !== undefined, "the character's left hand");
  const first = await canvasShot(page);
  await page.waitForTimeout(300);
  const second = await canvasShot(page);
  assert.ok(!first.equals(second), "the view changes while the performer moves");
  const handLater = await probe(page, "screenPositionOf", "character", "LeftHand");
  assert.ok(Math.hypot(handLater.x - hand.x, handLater.y - hand.y) > 0.5, `the character's hand moves: ${JSON.stringify(hand)} then ${JSON.stringify(handLater)}`);

  // A bone's name under the pointer.
  const head = await probe(page, "screenPositionOf", "character", "Head");
  await viewport.getByRole("button", { name: "Pause" }).click();
  await settled(page);
  await viewport.getByRole("button", { name: "Play" }).waitFor();
  const heldHead = await probe(page, "screenPositionOf", "character", "Head");
  await page.mouse.move(heldHead.x, heldHead.y);
  const label = viewport.getByRole("tooltip");
  await label.waitFor();
  assert.equal(await label.innerText(), "Head");
  assert.ok(head, "the head is in view");
  await viewport.screenshot({ path: join(ROOT, "Docs", "Screenshots", "viewport.png") });

  // Paused, the view holds still although the stream goes on.
  await page.mouse.move(0, 0);
  await label.waitFor({ state: "hidden" });
  // The head's highlight goes at the view's next frame.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const drawnWhenPaused = await probe(page, "posesDrawn");
  const held = await canvasShot(page);
  await page.waitForTimeout(300);
  assert.ok(held.equals(await canvasShot(page)), "a paused view does not change");
  assert.equal(await probe(page, "posesDrawn"), drawnWhenPaused);
  await viewport.getByRole("button", { name: "Play" }).click();
  await settled(page);
  await waitForProbe(page, "posesDrawn", [], (drawn) => drawn > drawnWhenPaused + 5, "new poses after Play");

  // Saved; the editor opened again on the project drives the character with the same mapping.
  await contentBrowser.getByRole("button", { name: "Save All" }).click();
  await settled(page);
  const saved = readFileSync(join(project, "Content", "LiveLink", "RA_VexorRetarget.t3d"), "utf8");
  assert.match(saved, /bEnableBoneMapping=True/);
  assert.match(saved, /"LeftHandThumb1","LThumb"/);
  assert.ok(readFileSync(join(project, "Content", "Imported", "MocapPerformer.t3d"), "utf8").includes("LThumb"));
  await editor.stop();

  editor = await startEditor({ project, exec: [`source "Vexor LiveLink" "(ServerAddress=\\"127.0.0.1\\",bIsZUp=False,Port=${port})"`] });
  ({ page } = editor);
  await page.getByRole("dialog", { name: "Content Browser" }).getByRole("option", { name: /RA_VexorRetarget VexorLiveLinkRetargetAsset/ }).click();
  const thumb = page.getByRole("dialog", { name: "Details" }).getByRole("group", { name: "LeftHandThumb1", exact: true });
  assert.equal(await thumb.getByRole("textbox").inputValue(), "LThumb");
  await waitForProbe(page, "boneCounts", [], (value) => value?.subject === 53, "the performer after the reload");
  await chooseInViewport(page, "Skeleton", "/Game/Imported/MocapPerformer");
  await chooseInViewport(page, "Retarget Asset", "/Game/LiveLink/RA_VexorRetarget");
  const reloaded = page.getByRole("dialog", { name: "Viewport" }).getByText(/driving \/Game\/Imported\/MocapPerformer/);
  assert.equal(await reloaded.innerText(), status);
  const before = await waitForProbe(page, "posesDrawn", [], (drawn) => drawn > 0, "poses after the reload");
  await waitForProbe(page, "posesDrawn", [], (drawn) => drawn > before + 5, "the character moving after the reload");
});
