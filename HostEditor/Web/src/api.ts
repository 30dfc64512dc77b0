// Talking to the host: every call carries this run's access token in a header. The printed address
// brings the token once; the page keeps it in this tab's session storage, which belongs to this
// editor's origin alone, so a second editor open in the same browser never sees it (a cookie would be
// sent to every port of the host).
import type { Action, EditorState } from "./types.js";

const TOKEN_KEY = "editorToken";

function takeToken(): string {
  const fromAddress = new URLSearchParams(location.search).get("token");
  if (fromAddress) {
    sessionStorage.setItem(TOKEN_KEY, fromAddress);
    return fromAddress;
  }
  return sessionStorage.getItem(TOKEN_KEY) ?? "";
}

const token = takeToken();

export class ApiError extends Error {
  constructor(readonly status: number, message: string) {
    super(message);
  }
}

/** A call to the host's API with the token; other page modules call the host through this. */
export function apiFetch(path: string, init: RequestInit = {}): Promise<Response> {
  const headers = new Headers(init.headers);
  headers.set("X-Editor-Token", token);
  return fetch(path, { ...init, headers, credentials: "omit", cache: "no-store" });
}

async function readAnswer<T = EditorState>(response: Response): Promise<T> {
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
  if (body && typeof body === "object") (body as { bytes?: number }).bytes = text.length;
  return body as T;
}

export async function fetchState(since?: number): Promise<EditorState> {
  const query = since === undefined ? "" : `?since=${since}`;
  return readAnswer(await apiFetch(`/api/state${query}`));
}

/**
 * With answer "state", the editor answers with the whole state after the action (the mode before states
 * were pushed). With ack ("<stream>:<sequence>"), the editor also tells that stream when the action is done.
 */
export async function postAction(action: Action, answer: "revision" | "state" = "revision", ack?: string): Promise<EditorState> {
  const headers: Record<string, string> = { "Content-Type": "application/json" };
  if (ack) headers["X-Editor-Ack"] = ack;
  return readAnswer(
    await apiFetch(answer === "state" ? "/api/action?answer=state" : "/api/action", {
      method: "POST",
      headers,
      body: JSON.stringify(action),
    }),
  );
}
