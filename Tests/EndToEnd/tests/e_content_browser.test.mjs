// (e) The Content Browser as a user works in it: a model file chosen with "Import File..." and another
// dropped on the window are uploaded and imported; a skeleton's Details show its bones, searchable; the
// folder tree and the search narrow the assets; Duplicate, Rename in the page's box, Reimport; Delete
// asks once, then deletes.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { ROOT, screenshot, settled, startEditor } from "./harness.mjs";

const BVH = join(ROOT, "HostEditor", "Content", "SampleProject", "SourceArt", "MocapPerformer.bvh");

test("model files chosen or dropped in the page become skeletons whose bones Details lists", async (t) => {
  const editor = await startEditor();
  t.after(() => editor.stop());
  const { page } = editor;
  const browser = page.getByRole("dialog", { name: "Content Browser" });
  const details = page.getByRole("dialog", { name: "Details" });

  // Chosen with the button's file chooser.
  await browser.locator('input[type="file"]').setInputFiles(BVH);
  await browser.getByRole("option", { name: /\/Game\/Imported\/MocapPerformer Skeleton/ }).waitFor();

  // Dropped on the window, under another name: a long take, so that it travels in several pieces.
  const lines = readFileSync(BVH, "utf8").trimEnd().split("\n");
  const frame = lines[lines.length - 1];
  const frames = 400;
  const text = [...lines.slice(0, -2).map((line) => (line.startsWith("Frames:") ? `Frames: ${frames}` : line)), ...Array(frames).fill(frame)].join("\n") + "\n";
  assert.ok(text.length > 3 * 36 * 1024, `the take is ${text.length} bytes`);
  await page.evaluate((contents) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([contents], "Dropped Rig.bvh"));
    const target = document.querySelector('section[aria-label="Content Browser"] .window-body');
    for (const type of ["dragover", "drop"]) target.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: transfer }));
  }, text);
  await browser.getByRole("option", { name: /\/Game\/Imported\/Dropped_Rig Skeleton/ }).waitFor();

  // The skeleton's bones in Details, narrowed by the tree's search.
  await browser.getByRole("option", { name: /\/Game\/Imported\/MocapPerformer Skeleton/ }).click();
  await settled(page);
  await details.getByText("Bone Tree").or(details.getByRole("searchbox", { name: "Search bones" })).first().waitFor();
  await details.getByRole("searchbox", { name: "Search bones" }).fill("LeftFoot");
  await settled(page);
  const bones = details.getByRole("listbox").getByRole("option");
  await page.waitForFunction(() => [...document.querySelectorAll('section[aria-label="Details"] [role="option"]')].some((row) => row.textContent.trim() === "LeftFoot"));
  const listed = (await bones.allInnerTexts()).map((name) => name.trim());
  assert.deepEqual(listed, ["Hips", "LHipJoint", "LeftUpLeg", "LeftLeg", "LeftFoot"]);
  await details.getByText("1 of").waitFor();
  await screenshot(page, "skeleton-details");

  // The folder tree and the search box narrow the assets.
  await browser.getByRole("option", { name: "Imported", exact: true }).click();
  await settled(page);
  const assets = () => browser.getByRole("option", { name: /\/Game\// }).allInnerTexts();
  assert.deepEqual((await assets()).map((row) => row.split(/\s+/)[0]), ["/Game/Imported/Dropped_Rig", "/Game/Imported/MocapPerformer"]);
  await browser.getByRole("searchbox", { name: "Search Assets" }).fill("dropped");
  await settled(page);
  assert.deepEqual((await assets()).map((row) => row.split(/\s+/)[0]), ["/Game/Imported/Dropped_Rig"]);

  // Duplicate, then the copy renamed in its box; the original read again from its file.
  await browser.getByRole("searchbox", { name: "Search Assets" }).click();
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Backspace");
  await settled(page);
  await browser.getByRole("option", { name: /\/Game\/Imported\/MocapPerformer Skeleton/ }).click();
  await browser.getByRole("button", { name: "Duplicate", exact: true }).click();
  await browser.getByRole("option", { name: /\/Game\/Imported\/MocapPerformer1 Skeleton/ }).waitFor();
  await browser.getByRole("button", { name: "Rename", exact: true }).click();
  await settled(page);
  await page.keyboard.type("Walker");
  await page.keyboard.press("Enter");
  await browser.getByText("Renamed /Game/Imported/MocapPerformer1 to /Game/Imported/Walker.").waitFor();
  await browser.getByRole("option", { name: /\/Game\/Imported\/Walker Skeleton/ }).waitFor();
  await browser.getByRole("option", { name: /\/Game\/Imported\/MocapPerformer Skeleton/ }).click();
  await browser.getByRole("button", { name: "Reimport", exact: true }).click();
  await browser.getByText("Reimported /Game/Imported/MocapPerformer (not saved yet).").waitFor();

  // Delete asks first, then deletes.
  await browser.getByRole("searchbox", { name: "Search Assets" }).fill("dropped");
  await settled(page);
  await browser.getByRole("option", { name: /\/Game\/Imported\/Dropped_Rig/ }).click();
  await browser.getByRole("button", { name: "Delete", exact: true }).click();
  await browser.getByText("Press Delete again to delete.").waitFor();
  await browser.getByRole("button", { name: "Delete", exact: true }).click();
  await browser.getByText("Deleted /Game/Imported/Dropped_Rig.").waitFor();
  assert.equal(await browser.getByRole("option", { name: /Dropped_Rig/ }).count(), 0);
});
