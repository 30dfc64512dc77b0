// (g) Typing follows the caret and the selection as the editor's box has them: arrows, Home and End,
// Shift to select, Backspace and Delete, a click between two letters; what the page shows is what the
// editor holds, and the mapping saved is what was typed.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { settled, showMappedRetargetAsset, startEditor } from "./harness.mjs";

/** What the box shows and where its selection is, once the editor has answered every key. */
async function shown(page, box) {
  await settled(page);
  return box.evaluate((input) => ({ text: input.value, start: input.selectionStart, end: input.selectionEnd }));
}

/** Where, in the box, the boundary before the character at Offset is drawn. */
function pointBefore(box, offset) {
  return box.evaluate((input, at) => {
    const style = getComputedStyle(input);
    const context = document.createElement("canvas").getContext("2d");
    context.font = style.font;
    const x = parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft) + context.measureText(input.value.slice(0, at)).width - input.scrollLeft;
    return { x, y: input.getBoundingClientRect().height / 2 };
  }, offset);
}

test("keys and clicks in a mapping box edit where the caret is", async (t) => {
  const editor = await startEditor();
  t.after(() => editor.stop());
  const { page } = editor;
  const details = await showMappedRetargetAsset(page);
  const neck = details.getByRole("group", { name: "Neck", exact: true }).getByRole("textbox");

  await neck.click();
  await page.keyboard.type("_x");
  await page.keyboard.press("End");
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.type("Q");
  assert.deepEqual(await shown(page, neck), { text: "Neck_Qx", start: 6, end: 6 });

  // Two characters back from the end is before the underscore, as in the editor's box.
  await page.keyboard.press("End");
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.type("-");
  assert.deepEqual(await shown(page, neck), { text: "Neck-_Qx", start: 5, end: 5 });

  await page.keyboard.press("Shift+End");
  assert.deepEqual(await shown(page, neck), { text: "Neck-_Qx", start: 5, end: 8 });
  await page.keyboard.press("Delete");
  await page.keyboard.press("Home");
  await page.keyboard.press("Delete");
  await page.keyboard.press("Shift+ArrowRight");
  await page.keyboard.press("Shift+ArrowRight");
  assert.deepEqual(await shown(page, neck), { text: "eck-", start: 0, end: 2 });
  // Left with a selection goes to its start; Backspace there erases nothing.
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("Backspace");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("Backspace");
  assert.deepEqual(await shown(page, neck), { text: "ck-", start: 0, end: 0 });

  await page.keyboard.press("Control+A");
  await page.keyboard.type("spine01");
  await settled(page);
  // A click between "spine" and "01" puts the caret there.
  await neck.click({ position: await pointBefore(neck, 5) });
  await page.keyboard.type("_");
  assert.deepEqual(await shown(page, neck), { text: "spine_01", start: 6, end: 6 });

  await page.getByRole("dialog", { name: "Content Browser" }).getByRole("button", { name: "Save All" }).click();
  await settled(page);
  const saved = readFileSync(join(editor.project, "Content", "LiveLink", "RA_VexorRetarget.t3d"), "utf8");
  assert.match(saved, /"Neck"\s*,\s*"spine_01"/, saved);
});
