// Bundles the page's scripts with the npm packages they import into dist/, so that the host serves
// everything the page runs from its own address. The 3D viewport and its library load only when a
// Viewport window is on the page.
import { build } from "esbuild";
import { rmSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const outdir = join(root, "dist");
rmSync(outdir, { recursive: true, force: true });
await build({
  entryPoints: [join(root, "src", "main.ts")],
  outdir,
  bundle: true,
  splitting: true,
  format: "esm",
  target: "es2020",
  minify: true,
  chunkNames: "chunks/[name]-[hash]",
  legalComments: "linked",
  logLevel: "warning",
});
