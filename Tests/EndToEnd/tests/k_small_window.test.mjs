// (k) At 800 by 600: every control of every window and of an open picker can be scrolled to and clicked,
// and text cut off by its box (asset paths, Message Log lines, a combo box's choice) is clipped, as the
// engine clips it, and read whole on hover.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { settled, showMappedRetargetAsset, startEditor } from "./harness.mjs";

const LONG_NAME = "RA_AnAssetWhoseNameIsFarLongerThanTheMessageLogWindowIsWide";

/** The controls a user cannot scroll to and hit with the pointer, described: of the open menus if any (they lie over the windows), else of every window. */
function unreachableControls(page) {
  return page.evaluate(() => {
    const scope = document.querySelector("#popups .menu") ? "#popups " : "";
    const controls = document.querySelectorAll(['input[data-wid]', '[role="button"][data-wid]', '[role="combobox"][data-wid]', '[role="checkbox"][data-wid]', '[role="option"][data-wid]'].map((selector) => scope + selector).join(", "));
    const unreachable = [];
    for (const control of controls) {
      control.scrollIntoView({ block: "center", inline: "center" });
      // The part of the control that its scrolling boxes and the page leave in view.
      let { left, top, right, bottom } = control.getBoundingClientRect();
      for (let box = control.parentElement; box; box = box.parentElement) {
        const style = getComputedStyle(box);
        if (style.overflowX !== "visible" || style.overflowY !== "visible") {
          const clip = box.getBoundingClientRect();
          left = Math.max(left, clip.left);
          top = Math.max(top, clip.top);
          right = Math.min(right, clip.right);
          bottom = Math.min(bottom, clip.bottom);
        }
      }
      left = Math.max(left, 0);
      top = Math.max(top, 0);
      right = Math.min(right, innerWidth);
      bottom = Math.min(bottom, innerHeight);
      const hit = right > left && bottom > top ? document.elementFromPoint((left + right) / 2, (top + bottom) / 2) : null;
      if (!hit || !(hit === control || control.contains(hit))) {
        unreachable.push(`${control.closest(".window, .menu")?.getAttribute("aria-label")}: ${control.getAttribute("aria-label") ?? control.textContent?.trim()}`);
      }
    }
    return { count: controls.length, unreachable };
  });
}

/** Hovers the text element that shows Text and reads the tool tip the browser shows there: its own or its nearest parent's. */
async function hoverText(page, scope, text) {
  const element = scope.locator(".text", { hasText: text }).first();
  await element.scrollIntoViewIfNeeded();
  await element.hover();
  return element.evaluate((node) => ({ title: node.closest("[title]")?.title ?? "", cut: node.scrollWidth > node.clientWidth + 1, overflow: getComputedStyle(node).textOverflow }));
}

test("at 800x600 every control is in reach and cut text is read whole on hover", async (t) => {
  const editor = await startEditor({
    prepare: (project) => {
      mkdirSync(join(project, "Content", "Broken"), { recursive: true });
      writeFileSync(join(project, "Content", "Broken", `${LONG_NAME}.t3d`), "this is not an asset file\n");
    },
  });
  t.after(() => editor.stop());
  const { page } = editor;
  await page.setViewportSize({ width: 800, height: 600 });
  await settled(page);

  const log = page.getByRole("dialog", { name: "Message Log" });
  const logLine = await hoverText(page, log, LONG_NAME);
  assert.ok(logLine.cut, "the line does not fit its window");
  assert.equal(logLine.overflow, "clip");
  assert.match(logLine.title, new RegExp(`${LONG_NAME}.*\\.t3d`));

  const contentBrowser = page.getByRole("dialog", { name: "Content Browser" });
  const path = await hoverText(page, contentBrowser, "/Game/LiveLink/RA_VexorRetarget_Mixamo");
  assert.ok(path.cut);
  assert.match(path.title, /\/Game\/LiveLink\/RA_VexorRetarget_Mixamo/);

  const details = await showMappedRetargetAsset(page);
  let reach = await unreachableControls(page);
  assert.ok(reach.count > 100, `${reach.count} controls`);
  assert.deepEqual(reach.unreachable, []);

  await details.getByRole("group", { name: "LeftHand", exact: true }).getByRole("button", { name: "Select" }).click();
  await settled(page);
  reach = await unreachableControls(page);
  assert.ok(reach.count >= 3, `${reach.count} controls in the picker: its search box and two candidates`);
  assert.deepEqual(reach.unreachable, []);
  await page.keyboard.press("Escape");
  await settled(page);

  const liveLink = page.getByRole("dialog", { name: "Live Link" });
  await liveLink.getByRole("button", { name: "Source", exact: true }).click();
  await page.getByRole("menu").getByRole("button", { name: "Vexor LiveLink" }).click();
  await settled(page);
  await page.getByRole("combobox", { name: "Vexor Server IP" }).click();
  await page.getByRole("option", { name: "Remote Server IP" }).click();
  await settled(page);
  const choice = await hoverText(page, page.getByRole("menu"), "Remote Server IP");
  assert.ok(!choice.cut || choice.title.includes("Remote Server IP"), JSON.stringify(choice));
  reach = await unreachableControls(page);
  assert.deepEqual(reach.unreachable, []);
});
