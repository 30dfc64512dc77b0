// (i) The Details view: two retarget assets whose mappings differ show "Multiple Values"; the default
// "Enable Bone Mapping" row shows the flag as the mapping switch sets it; a search for a bone finds its row.
import { test } from "node:test";
import assert from "node:assert/strict";
import { settled, showMappedRetargetAsset, startEditor } from "./harness.mjs";

test("two assets, the default switch row and a search for a bone in Details", async (t) => {
  const editor = await startEditor();
  t.after(() => editor.stop());
  const { page } = editor;
  const contentBrowser = page.getByRole("dialog", { name: "Content Browser" });
  const details = await showMappedRetargetAsset(page);

  // The mapping switch and the property's own row show the one flag.
  const defaultRow = details.getByRole("checkbox", { name: "Enable Bone Mapping", exact: true });
  assert.equal(await defaultRow.getAttribute("aria-checked"), "true");
  await details.getByRole("checkbox", { name: "Enable BoneMapping", exact: true }).click();
  await settled(page);
  assert.equal(await defaultRow.getAttribute("aria-checked"), "false");
  await details.getByRole("checkbox", { name: "Enable BoneMapping", exact: true }).click();
  await settled(page);

  // A bone's name finds its row (and its fingers'), though every mapping row's filter text is "BoneMapping".
  const search = details.getByRole("searchbox").first();
  await search.click();
  await page.keyboard.type("LeftHand");
  await settled(page);
  const leftHand = details.getByRole("group", { name: "LeftHand", exact: true });
  assert.ok(await leftHand.isVisible(), "the LeftHand row is shown");
  assert.ok(!(await details.getByRole("group", { name: "Spine1", exact: true }).isVisible()), "rows of other bones are not");
  await page.keyboard.press("Escape");
  await settled(page);

  // The mapped asset (53 entries) and the sample's other one (none), together.
  await contentBrowser.getByRole("option", { name: /RA_VexorRetarget_Mixamo/ }).click({ modifiers: ["Control"] });
  await settled(page);
  await details.getByText("Multiple Values").first().waitFor();
  assert.equal(await details.getByText(/Map elements/).count(), 0, "no one asset's count stands for both");
  assert.equal(await defaultRow.getAttribute("aria-checked"), "mixed");
});
