// Talking to the host: the access token travels in the cookie the host set when the page was opened
// with the address it printed.
import type { Action, EditorState } from "./types.js";

export class ApiError extends Error {
  constructor(readonly status: number, message: string) {
    super(message);
  }
}

async function readAnswer(response: Response): Promise<EditorState> {
  const text = await response.text();
  let body: unknown = undefined;
  try {
    body = JSON.parse(text);
  } catch {
    // Not JSON: reported below with the status.
  }
  if (!response.ok) {
    const message = body && typeof body === "object" && "error" in body ? String((body as { error: unknown }).error) : `${response.status} ${response.statusText}`;
    throw new ApiError(response.status, message);
  }
  return body as EditorState;
}

export async function fetchState(since?: number): Promise<EditorState> {
  const query = since === undefined ? "" : `?since=${since}`;
  return readAnswer(await fetch(`/api/state${query}`, { credentials: "same-origin", cache: "no-store" }));
}

export async function postAction(action: Action): Promise<EditorState> {
  return readAnswer(
    await fetch("/api/action", {
      method: "POST",
      credentials: "same-origin",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(action),
    }),
  );
}
