// (d) The server refuses a request without the token and one from a foreign origin, even from the
// browser that has the page open.
import { test } from "node:test";
import assert from "node:assert/strict";
import { request } from "node:http";
import { startEditor } from "./harness.mjs";

/** A GET with exactly these headers (fetch would put its own Host in). */
function rawGet(origin, path, headers) {
  return new Promise((resolve, reject) => {
    const req = request(`${origin}${path}`, { headers, setHost: false }, (response) => {
      response.resume();
      response.on("end", () => resolve(response.statusCode));
    });
    req.on("error", reject);
    req.end();
  });
}

test("the server refuses requests without the token or from a foreign origin", async (t) => {
  const editor = await startEditor();
  t.after(() => editor.stop());

  const noToken = await fetch(`${editor.origin}/api/state`);
  assert.equal(noToken.status, 401);
  assert.match((await noToken.json()).error, /token/);

  const foreign = await fetch(`${editor.origin}/api/state`, { headers: { "X-Editor-Token": editor.token, Origin: "http://evil.example" } });
  assert.equal(foreign.status, 403);

  const port = new URL(editor.origin).port;
  assert.equal(await rawGet(editor.origin, "/api/state", { "X-Editor-Token": editor.token, Host: `evil.example:${port}` }), 403);
  assert.equal(await rawGet(editor.origin, "/api/state", { "X-Editor-Token": editor.token, Host: `127.0.0.1:${port}` }), 200);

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
