// (h) A mapping row switched off by its check box is a change Save All saves, and one switched on again too.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { settled, showMappedRetargetAsset, startEditor } from "./harness.mjs";

test("unticking a mapping row and saving takes its entry out of the asset file", async (t) => {
  const editor = await startEditor();
  t.after(() => editor.stop());
  const { page } = editor;
  const details = await showMappedRetargetAsset(page);
  const contentBrowser = page.getByRole("dialog", { name: "Content Browser" });
  const saveAll = async () => {
    await contentBrowser.getByRole("button", { name: "Save All" }).click();
    await settled(page);
    return readFileSync(join(editor.project, "Content", "LiveLink", "RA_VexorRetarget.t3d"), "utf8");
  };
  assert.match(await saveAll(), /\("Spine3","Spine3"\)/);

  const spine3 = details.getByRole("group", { name: "Spine3", exact: true }).getByRole("checkbox");
  await spine3.click();
  await settled(page);
  assert.equal(await spine3.getAttribute("aria-checked"), "false");
  const withoutSpine3 = await saveAll();
  assert.match(await contentBrowser.innerText(), /Saved 1 asset\(s\)/);
  assert.doesNotMatch(withoutSpine3, /"Spine3"/);
  assert.match(withoutSpine3, /"Spine2"/);

  await spine3.click();
  await settled(page);
  assert.match(await saveAll(), /\("Spine3","Spine3"\)/);
  assert.match(await contentBrowser.innerText(), /Saved 1 asset\(s\)/);
});
