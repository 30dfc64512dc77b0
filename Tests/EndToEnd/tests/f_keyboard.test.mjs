// (f) Combo lists and menus from the keyboard alone, with the editor's own focus routing: arrows and
// Enter in an open list, Tab and Shift+Tab through the connection panel, a bone picked without the mouse.
import { test } from "node:test";
import assert from "node:assert/strict";
import { settled, showMappedRetargetAsset, startEditor } from "./harness.mjs";

/** The accessible name (or text) of the element with the page's focus. */
function pageFocus(page) {
  return page.evaluate(() => {
    const active = document.activeElement;
    return active?.getAttribute("aria-label") ?? active?.textContent?.trim() ?? "";
  });
}

async function press(page, key) {
  await page.keyboard.press(key);
  await settled(page);
}

test("a Vexor LiveLink source set up with arrows, Enter and Tab in its connection panel", async (t) => {
  const editor = await startEditor();
  t.after(() => editor.stop());
  const { page } = editor;
  const liveLink = page.getByRole("dialog", { name: "Live Link" });

  await liveLink.getByRole("button", { name: "Source", exact: true }).press("Enter");
  await settled(page);
  assert.equal(await pageFocus(page), "Vexor LiveLink", "the menu opens with its entry focused");
  await press(page, "Enter");
  const ok = page.getByRole("button", { name: "Ok" });
  await ok.and(page.locator(":focus")).waitFor();

  // Nothing after Ok takes the editor's focus; the page's focus goes on to the panel's first control.
  await press(page, "Tab");
  assert.equal(await pageFocus(page), "Vexor Server IP");
  await press(page, "Enter");
  const serverList = page.getByRole("menu").last().getByRole("listbox");
  await serverList.and(page.locator(":focus")).waitFor();
  await press(page, "End");
  assert.equal(await serverList.getByRole("option", { selected: true }).innerText(), "Remote Server IP");
  await press(page, "Enter");
  assert.equal(await serverList.count(), 0, "Enter chooses and closes the list");
  assert.match(await page.getByRole("combobox", { name: "Vexor Server IP" }).innerText(), /Remote Server IP/);
  await ok.and(page.locator(":focus")).waitFor();

  // Shift+Tab is the editor's: from Ok back to the remote address box, now that it is enabled.
  await press(page, "Shift+Tab");
  const remote = page.getByRole("textbox", { name: "Vexor Remote IP" });
  await remote.and(page.locator(":focus")).waitFor();
  await page.keyboard.press("Control+A");
  await page.keyboard.type("10.1.2.3");
  await press(page, "Enter");
  await ok.and(page.locator(":focus")).waitFor();

  // Tab past the end to the combo boxes, which take no focus in the editor.
  await press(page, "Tab");
  await press(page, "Tab");
  assert.equal(await pageFocus(page), "Vexor Remote IP");
  await press(page, "Tab");
  assert.equal(await pageFocus(page), "Vexor Up Axis");
  await press(page, "Enter");
  const axisList = page.getByRole("menu").last().getByRole("listbox");
  await axisList.and(page.locator(":focus")).waitFor();
  await press(page, "ArrowDown");
  await press(page, "ArrowDown");
  assert.equal(await axisList.getByRole("option", { selected: true }).innerText(), "Z");
  await press(page, "Enter");
  assert.match(await page.getByRole("combobox", { name: "Vexor Up Axis" }).innerText(), /Z/);
  await ok.and(page.locator(":focus")).waitFor();

  await press(page, "Enter");
  await liveLink.getByRole("option").filter({ hasText: "10.1.2.3" }).waitFor();
});

test("a bone picked from a row's picker with the keyboard alone", async (t) => {
  const editor = await startEditor();
  t.after(() => editor.stop());
  const { page } = editor;
  const details = await showMappedRetargetAsset(page);

  const leftHand = details.getByRole("group", { name: "LeftHand", exact: true });
  await leftHand.getByRole("textbox").click();
  await settled(page);
  await press(page, "Tab");
  assert.match(await pageFocus(page), /^Select/, "Tab goes from the mapping box to its Select button");
  await press(page, "Enter");
  const picker = page.getByRole("menu");
  await picker.getByRole("searchbox").and(page.locator(":focus")).waitFor();
  // Down leaves the search box for the list, the next Down selects its first name, which picks it.
  await press(page, "ArrowDown");
  await picker.getByRole("listbox").and(page.locator(":focus")).waitFor();
  await press(page, "ArrowDown");
  assert.equal(await picker.count(), 0);
  assert.equal(await leftHand.getByRole("textbox").inputValue(), "hand_l");
});
