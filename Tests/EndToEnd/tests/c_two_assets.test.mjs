// (c) Two retarget assets selected together in the Content Browser: the details customization says so
// in the Message Log.
import { test } from "node:test";
import assert from "node:assert/strict";
import { screenshot, settled, startEditor } from "./harness.mjs";

test("selecting two retarget assets logs that the mapping edits one at a time", async (t) => {
  const editor = await startEditor();
  t.after(() => editor.stop());
  const { page } = editor;
  const contentBrowser = page.getByRole("dialog", { name: "Content Browser" });

  await contentBrowser.getByRole("option", { name: /RA_VexorRetarget VexorLiveLinkRetargetAsset/ }).click();
  await contentBrowser.getByRole("option", { name: /RA_VexorRetarget_Mixamo/ }).click({ modifiers: ["Control"] });
  await settled(page);

  const selected = contentBrowser.locator('[role="option"][aria-selected="true"]');
  assert.equal(await selected.count(), 2);
  const log = page.getByRole("dialog", { name: "Message Log" });
  await log.getByText("Select more than one object.").first().waitFor();
  await screenshot(page, "message-log");
});
