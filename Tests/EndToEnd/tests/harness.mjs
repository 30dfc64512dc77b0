// Starts the host editor on a fresh copy of the sample project, reads the address it prints, and opens
// the page in Debian's chromium through playwright-core (which never downloads a browser of its own).
import { spawn } from "node:child_process";
import { createSocket } from "node:dgram";
import { cpSync, mkdtempSync, mkdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");
export const SCREENSHOTS = join(ROOT, "Docs", "Screenshots");
const EDITOR = process.env.HOST_EDITOR ?? join(ROOT, "build", "ue51", "Binaries", "HostEditor");
const CHROMIUM = process.env.CHROMIUM ?? "/usr/bin/chromium";

/**
 * `prepare(projectFolder)`, when given, adds to the copy of the sample project before the editor opens it;
 * `project` opens that folder instead of a copy (a project a journey saved into, opened again); `exec`
 * lists console commands the editor runs at start-up.
 */
export async function startEditor({ prepare, project: existingProject, exec = [] } = {}) {
  const work = mkdtempSync(join(tmpdir(), "host-editor-e2e-"));
  const project = existingProject ?? join(work, "SampleProject");
  if (!existingProject) cpSync(join(ROOT, "HostEditor", "Content", "SampleProject"), project, { recursive: true });
  prepare?.(project);
  const child = spawn(EDITOR, ["--plugin", join(ROOT, "VexorLiveLink.uplugin"), "--project", project, ...exec.flatMap((command) => ["--exec", command])], {
    cwd: ROOT,
    stdio: ["pipe", "pipe", "pipe"],
  });
  let output = "";
  const url = await new Promise((resolvePromise, reject) => {
    const timer = setTimeout(() => reject(new Error(`the editor printed no address:\n${output}`)), 60000);
    const onData = (chunk) => {
      output += chunk.toString();
      const match = /^Editor UI: (\S+)$/m.exec(output);
      if (match) {
        clearTimeout(timer);
        resolvePromise(match[1]);
      }
    };
    child.stdout.on("data", onData);
    child.stderr.on("data", (chunk) => (output += chunk.toString()));
    child.on("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`the editor exited (${code}) before printing its address:\n${output}`));
    });
  });
  child.stdout.on("data", (chunk) => (output += chunk.toString()));
  const userData = join(work, "chromium-profile");
  mkdirSync(userData);
  let context;
  try {
    context = await chromium.launchPersistentContext(userData, {
      executablePath: CHROMIUM,
      headless: true,
      viewport: { width: 1600, height: 1000 },
      args: [
      "--no-sandbox",
      "--disable-gpu",
      // WebGL in software (the Viewport's 3D view): chromium leaves its SwiftShader fallback off unless asked.
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      ],
    });
  } catch (error) {
    child.kill("SIGTERM");
    throw error;
  }
  const page = context.pages()[0] ?? (await context.newPage());
  page.setDefaultTimeout(15000);
  await page.goto(url);
  // Attached, not visible: another window may have been left maximized.
  await page.locator('section[aria-label="Live Link"]').waitFor({ state: "attached" });
  const origin = new URL(url).origin;
  const token = new URL(url).searchParams.get("token");
  return {
    url,
    origin,
    token,
    project,
    page,
    output: () => output,
    /** With `keepProject`, the project stays on disk for another editor to open; the caller removes it. */
    async stop({ keepProject = false } = {}) {
      await context.close().catch(() => {});
      if (child.exitCode === null) {
        const exited = new Promise((resolvePromise) => child.on("exit", resolvePromise));
        child.kill("SIGTERM");
        await exited;
      }
      if (!keepProject) rmSync(work, { recursive: true, force: true });
    },
  };
}

/** A UDP port of this machine that nothing listens on now. */
export async function freeUdpPort() {
  const socket = createSocket("udp4");
  await new Promise((resolvePromise) => socket.bind(0, "127.0.0.1", resolvePromise));
  const { port } = socket.address();
  await new Promise((resolvePromise) => socket.close(resolvePromise));
  return port;
}

/** The capture-server simulator streaming its synthetic performer to 127.0.0.1:port, as `./run.sh --demo` starts it. */
export function startSimulator(port, { rate = 120 } = {}) {
  const simulator = spawn(join(dirname(EDITOR), "VexorCaptureSimulator"), ["--synthetic", "--address", "127.0.0.1", "--port", String(port), "--rate", String(rate), "--quiet"], {
    stdio: ["ignore", "ignore", "pipe"],
  });
  let errors = "";
  simulator.stderr.on("data", (chunk) => (errors += chunk.toString()));
  return {
    errors: () => errors,
    async stop() {
      if (simulator.exitCode === null) {
        const exited = new Promise((resolvePromise) => simulator.on("exit", resolvePromise));
        simulator.kill("SIGTERM");
        await exited;
      }
    },
  };
}

export async function screenshot(page, name) {
  mkdirSync(SCREENSHOTS, { recursive: true });
  await page.screenshot({ path: join(SCREENSHOTS, `${name}.png`) });
}

/** Waits until the page has sent every action and shows the editor's answer to the last. */
export async function settled(page) {
  await page.waitForFunction(() => !document.body.dataset.busy);
}

/** Selects the sample's retarget asset and switches its bone mapping on; the Details window, with the 53 rows enabled. */
export async function showMappedRetargetAsset(page) {
  const details = page.getByRole("dialog", { name: "Details" });
  await page.getByRole("dialog", { name: "Content Browser" }).getByRole("option", { name: /RA_VexorRetarget VexorLiveLinkRetargetAsset/ }).click();
  await details.getByRole("checkbox", { name: "Enable BoneMapping", exact: true }).click();
  await settled(page);
  return details;
}
