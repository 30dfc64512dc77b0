// (l) The page's panes: splitters between the windows resize them, a window can be maximized, and the
// arrangement is kept with the project, so that the next run of the editor on it shows it again.
import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, rmSync } from "node:fs";
import { dirname, join } from "node:path";
import { settled, startEditor } from "./harness.mjs";

/** Drags a splitter by (dx, dy) from a quarter of its length, away from where it crosses the others. */
async function drag(page, handle, dx, dy) {
  const box = await handle.boundingBox();
  const x = box.x + (box.width > box.height ? box.width / 4 : box.width / 2);
  const y = box.y + (box.width > box.height ? box.height / 2 : box.height / 4);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx / 2, y + dy / 2);
  await page.mouse.move(x + dx, y + dy);
  await page.mouse.up();
  await settled(page);
}

test("panes resized and a window maximized are shown so again when the project is opened again", async (t) => {
  let editor = await startEditor();
  t.after(() => editor.stop());
  let page = editor.page;
  const width = async (title) => (await page.getByRole("dialog", { name: title }).boundingBox()).width;
  const height = async (title) => (await page.getByRole("dialog", { name: title }).boundingBox()).height;

  const liveLinkWidth = await width("Live Link");
  await drag(page, page.getByRole("separator", { name: "Resize the columns" }), 200, 0);
  assert.ok((await width("Live Link")) > liveLinkWidth + 150, "the left column is wider");
  assert.ok((await width("Content Browser")) < liveLinkWidth - 150, "the right column narrower");
  const liveLinkHeight = await height("Live Link");
  await drag(page, page.getByRole("separator", { name: "Resize rows 1 and 2" }), 0, 80);
  assert.ok((await height("Live Link")) > liveLinkHeight + 50, "the first row is taller");
  const resized = { left: await width("Live Link"), top: await height("Live Link") };

  // A window's title bar maximizes it over the desktop, and gives it back its pane.
  const details = page.getByRole("dialog", { name: "Details" });
  await details.getByRole("button", { name: "Maximize Details" }).click();
  await settled(page);
  assert.equal(await page.getByRole("dialog", { name: "Live Link" }).isVisible(), false);
  assert.ok((await width("Details")) > resized.left + (await page.viewportSize()).width / 4);
  const project = editor.project;
  await editor.stop({ keepProject: true });
  t.after(() => rmSync(dirname(project), { recursive: true, force: true }));
  assert.ok(existsSync(join(project, "Saved", "HostEditorLayout.json")));

  editor = await startEditor({ project });
  page = editor.page;
  await settled(page);
  const maximize = page.getByRole("dialog", { name: "Details" }).getByRole("button", { name: "Maximize Details" });
  assert.equal(await maximize.getAttribute("aria-pressed"), "true");
  assert.equal(await page.getByRole("dialog", { name: "Live Link" }).isVisible(), false);
  await maximize.click();
  await settled(page);
  assert.ok(Math.abs((await width("Live Link")) - resized.left) < 4, "the column widths as they were left");
  assert.ok(Math.abs((await height("Live Link")) - resized.top) < 4, "the row heights as they were left");
});
