// (e) A changed asset is marked in the Content Browser and in the titles of the windows that show it,
// and closing the editor's last tab asks first while anything is unsaved; saved, it closes unasked.
import { test } from "node:test";
import assert from "node:assert/strict";
import { settled, startEditor } from "./harness.mjs";

test("unsaved changes are marked, and closing the last tab asks first", async (t) => {
  const editor = await startEditor();
  t.after(() => editor.stop());
  const { page } = editor;
  const contentBrowser = page.getByRole("dialog", { name: "Content Browser" });
  const details = page.getByRole("dialog", { name: "Details" });
  const row = contentBrowser.getByRole("option", { name: /RA_VexorRetarget VexorLiveLinkRetargetAsset/ });

  await row.click();
  await settled(page);
  assert.doesNotMatch(await row.innerText(), /\*/);
  assert.doesNotMatch(await page.title(), /\*/);
  await details.getByRole("checkbox", { name: "Enable BoneMapping", exact: true }).click();
  await settled(page);
  assert.match(await row.innerText(), /\*/, "the row shows the asset unsaved");
  assert.equal(await details.locator(".titlebar").innerText(), "Details*");
  assert.equal(await contentBrowser.locator(".titlebar").innerText(), "Content Browser*");
  assert.match(await page.title(), /\*$/);

  const asked = [];
  page.on("dialog", async (dialog) => {
    asked.push(dialog.type());
    await dialog.dismiss();
  });
  await page.close({ runBeforeUnload: true });
  await page.waitForTimeout(500);
  assert.deepEqual(asked, ["beforeunload"]);
  assert.equal(page.isClosed(), false, "the user chose to stay");

  await contentBrowser.getByRole("button", { name: "Save All" }).click();
  await settled(page);
  assert.doesNotMatch(await row.innerText(), /\*/);
  assert.equal(await details.locator(".titlebar").innerText(), "Details");
  await page.close({ runBeforeUnload: true });
  await page.waitForEvent("close");
  assert.deepEqual(asked, ["beforeunload"], "nothing unsaved: no question");
});
