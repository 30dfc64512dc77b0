// (a) A "Vexor LiveLink" source added with the keyboard alone, kept in a preset, removed and brought back.
import { test } from "node:test";
import assert from "node:assert/strict";
import { screenshot, settled, startEditor } from "./harness.mjs";

test("a Vexor LiveLink source made with the keyboard comes back from a preset", async (t) => {
  const editor = await startEditor();
  t.after(() => editor.stop());
  const { page } = editor;
  const liveLink = page.getByRole("dialog", { name: "Live Link" });

  await liveLink.getByRole("button", { name: "Source", exact: true }).press("Enter");
  await page.getByRole("menu").getByRole("button", { name: "Vexor LiveLink" }).press("Enter");
  await settled(page);
  // The panel gives its OK button focus once it is up, from a task of its own.
  await assert.doesNotReject(page.getByRole("button", { name: "Ok" }).and(page.locator(":focus")).waitFor());

  await page.getByRole("combobox", { name: "Vexor Server IP" }).press("Enter");
  await page.getByRole("option", { name: "Remote Server IP" }).press("Enter");
  await settled(page);
  const remote = page.getByRole("textbox", { name: "Vexor Remote IP" });
  await remote.focus();
  await page.keyboard.press("Control+A");
  await page.keyboard.type("10.20.30.40");
  await page.keyboard.press("Enter");
  await settled(page);
  await page.getByRole("combobox", { name: "Vexor Up Axis" }).press("Enter");
  await page.getByRole("option", { name: "Z", exact: true }).press("Enter");
  await settled(page);
  await screenshot(page, "live-link-connection-panel");
  await page.keyboard.press("Enter");
  await settled(page);

  const sources = liveLink.getByRole("listbox");
  const source = sources.getByRole("option").filter({ hasText: "10.20.30.40" });
  await source.waitFor();
  assert.match(await source.innerText(), /Vexor/);
  await screenshot(page, "live-link");

  await liveLink.getByRole("button", { name: "Save Preset" }).click();
  await source.click();
  await liveLink.getByRole("button", { name: "Remove Source" }).click();
  await settled(page);
  assert.equal(await source.count(), 0);

  await liveLink.getByRole("button", { name: "Apply Preset" }).click();
  await settled(page);
  await source.waitFor();
  assert.match(await source.innerText(), /10\.20\.30\.40/);
});
