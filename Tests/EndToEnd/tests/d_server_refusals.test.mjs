// (d) The server refuses a request without the token and one from a foreign origin, even from the
// browser that has the page open.
import { test } from "node:test";
import assert from "node:assert/strict";
import { startEditor } from "./harness.mjs";

test("the server refuses requests without the token or from a foreign origin", async (t) => {
  const editor = await startEditor();
  t.after(() => editor.stop());

  const noToken = await fetch(`${editor.origin}/api/state`);
  assert.equal(noToken.status, 401);
  assert.match((await noToken.json()).error, /token/);

  const foreign = await fetch(`${editor.origin}/api/state`, { headers: { "X-Editor-Token": editor.token, Origin: "http://evil.example" } });
  assert.equal(foreign.status, 403);

  const rebound = await fetch(`${editor.origin}/api/state`, { headers: { "X-Editor-Token": editor.token, Host: "evil.example" } });
  assert.equal(rebound.status, 403);

  const foreignAction = await fetch(`${editor.origin}/api/action`, {
    method: "POST",
    headers: { "X-Editor-Token": editor.token, Origin: "http://evil.example", "Content-Type": "application/json" },
    body: JSON.stringify({ action: "key", key: "Escape" }),
  });
  assert.equal(foreignAction.status, 403);

  // The page itself: its cookie is not sent by another origin's page, whose request the server refuses anyway.
  const fromOtherPage = await editor.page.evaluate(async (origin) => {
    const response = await fetch(`${origin.replace("127.0.0.1", "localhost")}/api/state`, { credentials: "include" }).catch((error) => ({ status: String(error) }));
    return response.status;
  }, editor.origin);
  assert.notEqual(fromOtherPage, 200);

  const withToken = await fetch(`${editor.origin}/api/state`, { headers: { "X-Editor-Token": editor.token } });
  assert.equal(withToken.status, 200);
  assert.ok((await withToken.json()).windows.length >= 4);
});
