// (e) A list's rows are as tall as what they show: with a single row, the space below it is the list's own,
// where a click selects nothing and picks nothing.
import { test } from "node:test";
import assert from "node:assert/strict";
import { settled, showMappedRetargetAsset, startEditor } from "./harness.mjs";

/** A click in the list below its last row, where no row is drawn. */
async function clickBelowRows(page, list, rows) {
  const listBox = await list.boundingBox();
  const lastRow = await rows.last().boundingBox();
  assert.ok(listBox.y + listBox.height - (lastRow.y + lastRow.height) > 40, `room below the rows: list ${JSON.stringify(listBox)}, last row ${JSON.stringify(lastRow)}`);
  await page.mouse.click(lastRow.x + lastRow.width / 2, lastRow.y + lastRow.height + 25);
  await settled(page);
}

test("the one Live Link source is a row of its own height, and a click below it clears the selection", async (t) => {
  const port = 20000 + Math.floor(Math.random() * 20000);
  const editor = await startEditor({ exec: [`source "Vexor LiveLink" "(ServerAddress=\\"127.0.0.1\\",bIsZUp=False,Port=${port})"`] });
  t.after(() => editor.stop());
  const { page } = editor;
  const liveLink = page.getByRole("dialog", { name: "Live Link" });
  const sources = liveLink.getByRole("listbox").filter({ has: page.getByRole("option", { name: /Vexor/ }) });
  const rows = sources.getByRole("option");
  await rows.first().waitFor();
  assert.equal(await rows.count(), 1);

  const rowBox = await rows.first().boundingBox();
  const listBox = await sources.boundingBox();
  assert.ok(rowBox.height < 40 && rowBox.height < listBox.height / 2, `the row ${JSON.stringify(rowBox)} in the list ${JSON.stringify(listBox)}`);

  await rows.first().click();
  await settled(page);
  assert.equal(await rows.first().getAttribute("aria-selected"), "true");
  await clickBelowRows(page, sources, rows);
  assert.equal(await rows.first().getAttribute("aria-selected"), "false");
});

test("a bone picker's one candidate is picked only by a click on it", async (t) => {
  const editor = await startEditor();
  t.after(() => editor.stop());
  const { page } = editor;
  const details = await showMappedRetargetAsset(page);

  const leftHand = details.getByRole("group", { name: "LeftHand", exact: true });
  await leftHand.getByRole("button", { name: "Select" }).click();
  await settled(page);
  const picker = page.getByRole("menu");
  await page.keyboard.type("hand_l");
  await settled(page);
  const list = picker.getByRole("listbox");
  const rows = list.getByRole("option");
  assert.deepEqual(await rows.allInnerTexts(), ["hand_l"]);

  await clickBelowRows(page, list, rows);
  assert.equal(await picker.count(), 1, "the picker stays open");
  assert.equal(await leftHand.getByRole("textbox").inputValue(), "LeftHand");

  await rows.first().click();
  await settled(page);
  assert.equal(await picker.count(), 0);
  assert.equal(await leftHand.getByRole("textbox").inputValue(), "hand_l");
});
