// (b) A bone mapped in the retarget asset's details: mapping on, a skeleton picked, the LeftHand row's
// picker opened pre-filtered and a candidate chosen, saved to the asset file, and still there after a reload.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { screenshot, settled, startEditor } from "./harness.mjs";

test("LeftHand mapped with the row's picker is saved in the asset file and survives a reload", async (t) => {
  const editor = await startEditor();
  t.after(() => editor.stop());
  const { page } = editor;
  const contentBrowser = page.getByRole("dialog", { name: "Content Browser" });
  const details = page.getByRole("dialog", { name: "Details" });

  await contentBrowser.getByRole("option", { name: /RA_VexorRetarget VexorLiveLinkRetargetAsset/ }).click();
  const enable = details.getByRole("checkbox", { name: "Enable BoneMapping", exact: true });
  await enable.click();
  await settled(page);
  assert.equal(await enable.getAttribute("aria-checked"), "true");

  await details.getByRole("button", { name: "Pick a skeleton" }).click();
  await page.getByRole("menu").getByRole("option", { name: /SK_Mannequin/ }).click();
  await settled(page);

  const leftHand = details.getByRole("group", { name: "LeftHand", exact: true });
  await leftHand.getByRole("button", { name: "Select" }).click();
  await settled(page);
  const picker = page.getByRole("menu");
  const search = picker.getByRole("searchbox");
  assert.notEqual(await search.inputValue(), "", "the picker opens with the row's pattern as its filter");
  const candidates = picker.getByRole("option");
  const names = await candidates.allInnerTexts();
  assert.ok(names.length > 0 && names.length < 20, `pre-filtered candidates: ${names.join(", ")}`);
  assert.ok(names.includes("hand_l"), `hand_l among ${names.join(", ")}`);
  // Every candidate shows its name at a height a user can read and click, inside the picker.
  const menuBox = await picker.boundingBox();
  for (const box of await Promise.all((await candidates.all()).map((candidate) => candidate.boundingBox()))) {
    assert.ok(box && box.height >= 12 && box.y >= menuBox.y && box.y + box.height <= menuBox.y + menuBox.height, `a candidate row drawn at ${JSON.stringify(box)} in ${JSON.stringify(menuBox)}`);
  }
  await screenshot(page, "bone-picker");

  await picker.getByRole("option", { name: "hand_l", exact: true }).click();
  await settled(page);
  assert.equal(await picker.count(), 0, "choosing closes the picker");
  assert.equal(await leftHand.getByRole("textbox").inputValue(), "hand_l");
  await screenshot(page, "details");

  await contentBrowser.getByRole("button", { name: "Save All" }).click();
  await settled(page);
  const saved = readFileSync(join(editor.project, "Content", "LiveLink", "RA_VexorRetarget.t3d"), "utf8");
  assert.match(saved, /bEnableBoneMapping=True/);
  assert.match(saved, /\(\s*"?LeftHand"?\s*,\s*"?hand_l"?\s*\)|LeftHand"?\s*[,=:]\s*"?hand_l/, saved);

  await page.reload();
  await details.getByRole("group", { name: "LeftHand", exact: true }).waitFor();
  assert.equal(await details.getByRole("group", { name: "LeftHand", exact: true }).getByRole("textbox").inputValue(), "hand_l");
  assert.equal(await details.getByRole("checkbox", { name: "Enable BoneMapping", exact: true }).getAttribute("aria-checked"), "true");
});
