// (e) Two editors open in one browser: each tab stays signed in to its own editor, and neither editor
// is ever sent the other's token, in a header, a cookie or an address.
import { test } from "node:test";
import assert from "node:assert/strict";
import { settled, startEditor } from "./harness.mjs";

test("two editors in one browser keep their own sign-in and never receive each other's token", async (t) => {
  const first = await startEditor();
  t.after(() => first.stop());
  const seen = [];
  const watch = (page) =>
    page.on("request", async (request) => {
      seen.push({ url: request.url(), headers: await request.allHeaders() });
    });
  watch(first.page);
  const second = await startEditor({ context: first.page.context() });
  t.after(() => second.stop());
  watch(second.page);

  // Both tabs still act on their own editor after the other signed in, and after a reload.
  for (const editor of [first, second, first]) {
    const liveLink = editor.page.getByRole("dialog", { name: "Live Link" });
    await liveLink.getByRole("button", { name: "Source", exact: true }).click();
    await editor.page.getByRole("menu").waitFor();
    await editor.page.keyboard.press("Escape");
    await settled(editor.page);
    await editor.page.reload();
    await editor.page.getByRole("dialog", { name: "Live Link" }).waitFor();
    await assert.doesNotReject(editor.page.getByRole("menu").waitFor({ state: "detached" }));
    assert.equal(await editor.page.locator("#connection").innerText(), "");
  }

  const tokenOf = (url) => (url.startsWith(first.origin) ? first.token : second.token);
  const otherOf = (url) => (url.startsWith(first.origin) ? second.token : first.token);
  assert.ok(seen.length > 10);
  for (const { url, headers } of seen) {
    const sent = JSON.stringify(headers) + url;
    assert.ok(!sent.includes(otherOf(url)), `${url} was sent the other editor's token`);
    if (new URL(url).pathname.startsWith("/api/")) assert.equal(headers["x-editor-token"], tokenOf(url), url);
  }
  const cookies = await first.page.context().cookies();
  assert.equal(new Set(cookies.map((cookie) => cookie.name)).size, 2);
  for (const cookie of cookies) assert.ok(!cookie.value.includes(first.token) && !cookie.value.includes(second.token));
});
