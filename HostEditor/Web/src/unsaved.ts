// Unsaved changes as the page sees them: an editor window's title ends with "*" while what it shows is
// unsaved. The page's tab title says so too, and closing the editor's last open tab then asks first.
import type { WindowState } from "./types.js";

const marker = "*";
const baseTitle = document.title;
let unsaved = false;

/** A window's title without the unsaved-changes marker, as the editor's layout names its windows. */
export function windowName(title: string): string {
  return title.endsWith(marker) ? title.slice(0, -marker.length) : title;
}

// Other tabs of this editor answer a roll call; a tab that is not the last can close without asking.
const tabs = typeof BroadcastChannel === "function" ? new BroadcastChannel(`host-editor-tabs-${location.port}`) : undefined;
const me = Math.random().toString(36).slice(2);
const others = new Set<string>();
if (tabs) {
  tabs.onmessage = (event: MessageEvent) => {
    const { kind, id } = event.data ?? {};
    if (typeof id !== "string" || id === me) return;
    if (kind === "here?") tabs.postMessage({ kind: "here", id: me });
    if (kind === "here" || kind === "here?") others.add(id);
    if (kind === "gone") others.delete(id);
  };
  tabs.postMessage({ kind: "here?", id: me });
  window.addEventListener("pagehide", () => tabs.postMessage({ kind: "gone", id: me }));
}

window.addEventListener("beforeunload", (event) => {
  if (unsaved && others.size === 0) {
    event.preventDefault();
    event.returnValue = "";
  }
});

export function followUnsavedChanges(windows: WindowState[]): void {
  unsaved = windows.some((shown) => !shown.isMenu && shown.title.endsWith(marker));
  document.title = unsaved ? `${baseTitle} ${marker}` : baseTitle;
}
