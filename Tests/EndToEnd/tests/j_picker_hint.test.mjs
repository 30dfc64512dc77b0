// (j) A bone picker's filter that is not a regular expression says so, below the search box, rather than
// look like a filter that nothing matches; the picker is laid out as before.
import { test } from "node:test";
import assert from "node:assert/strict";
import { settled, showMappedRetargetAsset, startEditor } from "./harness.mjs";

test("an invalid pattern in a bone picker is named as such", async (t) => {
  const editor = await startEditor();
  t.after(() => editor.stop());
  const { page } = editor;
  const details = await showMappedRetargetAsset(page);
  await details.getByRole("group", { name: "LeftHand", exact: true }).getByRole("button", { name: "Select" }).click();
  await settled(page);
  const picker = page.getByRole("menu");
  const search = picker.getByRole("searchbox");
  const hint = picker.getByRole("status");
  assert.equal(await hint.count(), 0, "the row's own pattern is valid");

  await page.keyboard.type("hand(");
  await settled(page);
  assert.equal(await hint.innerText(), "not a valid pattern");
  assert.equal(await search.getAttribute("aria-invalid"), "true");
  assert.equal(await picker.getByRole("option").count(), 0);

  // A filter that is a pattern but matches nothing shows no hint.
  await page.keyboard.press("Backspace");
  await page.keyboard.type("zzz");
  await settled(page);
  assert.equal(await hint.count(), 0);
  assert.equal(await picker.getByRole("option").count(), 0);

  await page.keyboard.press("Control+A");
  await page.keyboard.type("hand_");
  await settled(page);
  assert.equal(await hint.count(), 0);
  assert.deepEqual(await picker.getByRole("option").allInnerTexts(), ["hand_l", "hand_r"]);
});
