// Model files from this computer into the editor: chosen with the Content Browser's "Import File..."
// button or dropped on its window, sent in pieces small enough for an action, one after the other,
// and imported by the editor when the last one is in.
import { enqueue } from "./transport.js";

/** The tag the editor gives the button that chooses a file. */
export const IMPORT_FILE_TAG = "HostImportFile";
/** Base64 of a piece stays well inside an action's 64 KiB. */
const PIECE_BYTES = 36 * 1024;

function toBase64(bytes: Uint8Array): string {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

/** Sends the file piece by piece, each read when the one before is answered; a refusal stops it. */
export function uploadFile(file: File): void {
  const send = async (offset: number): Promise<void> => {
    const piece = new Uint8Array(await file.slice(offset, offset + PIECE_BYTES).arrayBuffer());
    const next = offset + piece.length;
    const last = next >= file.size;
    enqueue({ action: "upload", name: file.name, offset, data: toBase64(piece), last }, last ? undefined : () => void send(next));
  };
  void send(0);
}

/** The button's own file chooser; the page opens it where the editor's button would be clicked. */
export function addFileChooser(button: HTMLElement): void {
  const input = document.createElement("input");
  input.type = "file";
  input.hidden = true;
  input.setAttribute("aria-label", "Model file to import");
  input.addEventListener("change", () => {
    for (const file of input.files ?? []) uploadFile(file);
    input.value = "";
  });
  button.appendChild(input);
}

/** Opens the chooser of a file-choosing button; false for any other element. */
export function openFileChooser(element: HTMLElement): boolean {
  if (element.dataset.tag !== IMPORT_FILE_TAG) return false;
  element.querySelector<HTMLInputElement>('input[type="file"]')?.click();
  return true;
}

/** Files dropped on a window that has a file-choosing button are imported as if chosen with it. */
export function installFileDrop(): void {
  const windowWithChooser = (target: EventTarget | null): HTMLElement | null => {
    const section = target instanceof Element ? target.closest<HTMLElement>(".window") : null;
    return section && section.querySelector(`[data-tag="${IMPORT_FILE_TAG}"]`) ? section : null;
  };
  document.addEventListener("dragover", (event) => {
    const section = windowWithChooser(event.target);
    if (!section || !event.dataTransfer?.types.includes("Files")) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
    section.classList.add("drop-target");
  });
  document.addEventListener("dragleave", (event) => windowWithChooser(event.target)?.classList.remove("drop-target"));
  document.addEventListener("drop", (event) => {
    const section = windowWithChooser(event.target);
    if (!section) return;
    event.preventDefault();
    section.classList.remove("drop-target");
    for (const file of event.dataTransfer?.files ?? []) uploadFile(file);
  });
}
