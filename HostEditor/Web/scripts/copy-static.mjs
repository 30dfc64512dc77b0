// The page's HTML and CSS go beside the compiled scripts, so that dist/ is all the host serves.
import { cpSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
cpSync(join(root, "static"), join(root, "dist"), { recursive: true });
