// The game as a phone's browser gets it from scripts/web.sh serve: the files with their types,
// the canvas at the phone's pixels, the menu drawn, and taps through the menu into the grocery.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { join } from "node:path";
import {
  launchPhone,
  keepScreenshot,
  colourCount,
  phone,
  sleep,
  screenOnceDrawn,
} from "./phone.mjs";
import { fileURLToPath } from "node:url";
import { pressDrawn } from "./touch.mjs";

const root = fileURLToPath(new URL("../..", import.meta.url));

// The menu's buttons, found where the page drew them.
const playButton = "Canvas/MainMenuPanel/Play";
const supermarketButton = "Canvas/ModeSelectionPanel/Grocery";

async function freePort() {
  const probe = createServer();
  await new Promise((done) => probe.listen(0, "127.0.0.1", done));
  const { port } = probe.address();
  await new Promise((done) => probe.close(done));
  return port;
}

// scripts/web.sh serve on a free port, until it says where it serves.
async function startServe() {
  const port = await freePort();
  const child = spawn("bash", [join(root, "scripts/web.sh"), "serve", String(port)], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const url = await new Promise((done, fail) => {
    let said = "";
    child.stdout.on("data", (chunk) => {
      said += chunk;
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(said);
      if (found) done(found[0]);
    });
    child.on("exit", (code) => fail(new Error(`web.sh serve ended with ${code}: ${said}`)));
  });
  return { url, stop: () => child.kill("SIGTERM") };
}

const held = { site: null, browser: null };
before(async () => {
  held.site = await startServe();
  held.browser = await launchPhone();
});
after(async () => {
  await held.browser?.close();
  held.site?.stop();
});

async function waitForFrames(page, frames, timeout = 120000) {
  await page.waitForFunction(
    (n) => Number(document.documentElement.dataset.storekeeperFrames || 0) >= n,
    frames,
    { timeout },
  );
}



test("the server gives the browser the types it insists on", async () => {
  const page = await held.browser.context.newPage();
  for (const [file, type] of [
    ["index.html", "text/html"],
    ["storekeeper.js", "text/javascript"],
    ["storekeeper.wasm", "application/wasm"],
    ["manifest.webmanifest", "application/manifest+json"],
  ]) {
    const response = await page.request.get(held.site.url + file);
    assert.equal(response.status(), 200, file);
    assert.ok(response.headers()["content-type"].startsWith(type), `${file}: ${type}`);
  }
  const missing = await page.request.get(held.site.url + "no-such-file");
  assert.equal(missing.status(), 404);
  await page.close();
});

test("held sideways, the menu is drawn at the phone's pixels and taps reach the shop", async () => {
  const page = await held.browser.context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(String(error)));
  await page.goto(held.site.url);
  await waitForFrames(page, 1);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.width, height: c.height, sideways: getComputedStyle(
      document.getElementById("turn-sideways")).display };
  });
  // Drawn at three device pixels to the CSS pixel, so the text is sharp.
  assert.deepEqual([canvas.width, canvas.height], [
    phone.viewport.width * phone.deviceScaleFactor,
    phone.viewport.height * phone.deviceScaleFactor,
  ]);
  assert.equal(canvas.sideways, "none", "sideways, the phone is not asked to turn");

  // The splash and its loading screen (a few flat colours) give way to the menu over the
  // street; the shop's loading screen to the shop.
  const menu = await screenOnceDrawn(page, "menu");
  await pressDrawn(page, playButton);
  await sleep(1500);
  const modes = await keepScreenshot(page, "modes");
  assert.ok(!menu.equals(modes), "Play opened the choice of shops");
  await pressDrawn(page, supermarketButton);
  await sleep(2000);
  const shop = await screenOnceDrawn(page, "shop", modes);
  assert.ok(!menu.equals(shop), "the taps took the game off the menu");
  assert.deepEqual(problems, []);
  await page.close();
});

test("held upright, the phone is asked to turn sideways", async () => {
  const page = await held.browser.context.newPage();
  await page.setViewportSize({ width: phone.viewport.height, height: phone.viewport.width });
  await page.goto(held.site.url);
  const note = page.locator("#turn-sideways");
  await note.waitFor({ state: "visible" });
  assert.match(await note.innerText(), /Turn your phone sideways to play/);
  await page.close();
});
