// What the browser tests share: the built game served on this machine, Chromium as a phone
// held sideways, and pictures of the page kept and looked at.
import { createServer } from "node:http";
import { readFile, mkdir, writeFile, mkdtemp, rm } from "node:fs/promises";
import { existsSync } from "node:fs";
import { extname, join, normalize, resolve, dirname } from "node:path";
import { tmpdir } from "node:os";
import { fileURLToPath } from "node:url";
import { execFileSync } from "node:child_process";
import { before, after } from "node:test";
import { chromium } from "playwright-core";
import assert from "node:assert/strict";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
// Another build may be served instead (STOREKEEPER_WEB_DIR).
export const siteDir = resolve(process.env.STOREKEEPER_WEB_DIR || join(root, "build/web"));
export const screenshotDir = join(root, "build/screenshots/web");

/// A phone in landscape: 844x390 CSS pixels at three device pixels each, by touch.
export const phone = {
  viewport: { width: 844, height: 390 },
  screen: { width: 844, height: 390 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};

/// Serves the built game on a free port of this machine; `close()` stops it. The files may be
/// changed on their way (`site.rewrite = (path, body) => body`), as a newer build would be.
export async function serveSite() {
  const site = { rewrite: null };
  if (!existsSync(join(siteDir, "index.html")))
    throw new Error("build/web/index.html is missing: run scripts/web.sh build first");
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://here").pathname);
    const file = normalize(join(siteDir, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(siteDir)) {
      response.writeHead(403).end();
      return;
    }
    try {
      let body = await readFile(file);
      if (site.rewrite) body = site.rewrite(path, body);
      response.writeHead(200, {
        "Content-Type": types[extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
      });
      response.end(body);
    } catch {
      response.writeHead(404).end("not found");
    }
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  const url = `http://127.0.0.1:${server.address().port}/`;
  site.url = url;
  site.close = () => new Promise((done) => server.close(done));
  return site;
}

function chromiumPath() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no Chromium on PATH");
}

/// Headless Chromium with its own fresh profile; `close()` ends it and removes the profile.
export async function launchPhone() {
  const profile = await mkdtemp(join(tmpdir(), "storekeeper-chromium-"));
  const args = [
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args,
    ...phone,
  });
  return {
    context,
    close: async () => {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

/// Keeps a picture of the page as build/screenshots/web/<name>.png; returns its bytes.
export async function keepScreenshot(page, name) {
  await mkdir(screenshotDir, { recursive: true });
  const bytes = await page.screenshot();
  await writeFile(join(screenshotDir, `${name}.png`), bytes);
  return bytes;
}

/// The colours of a sample of a picture's pixels, decoded by the page: how many distinct ones,
/// and how much of the sample the commonest covers (most of a loading screen, little of a scene).
async function sampledColours(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    let sampled = 0;
    for (let i = 0; i < pixels.length; i += 4 * 97, ++sampled) {
      const colour = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
      counts.set(colour, (counts.get(colour) || 0) + 1);
    }
    return { distinct: counts.size, commonestShare: Math.max(...counts.values()) / sampled };
  }, png.toString("base64"));
}

/// How many distinct colours a picture shows (of a sample of its pixels).
export async function colourCount(page, png) {
  return (await sampledColours(page, png)).distinct;
}

/// The page's own account of the lock and the saves, as it shows them (read, never written).
export async function pageState(page) {
  return page.evaluate(() => ({ ...document.documentElement.dataset }));
}

/// Waits until the page holds the game's lock and has read the saves.
export async function waitForSavesLoaded(page, timeout = 60000) {
  await page.waitForFunction(
    () =>
      document.documentElement.dataset.storekeeperLock === "held" &&
      document.documentElement.dataset.storekeeperSaves === "loaded",
    null,
    { timeout },
  );
}

/// Waits until every copy the game asked for is in the browser's storage.
export async function waitForSavesCopied(page, atLeast = 1, timeout = 30000) {
  await page.waitForFunction(
    (n) =>
      Number(document.documentElement.dataset.storekeeperSavesCopies || 0) >= n &&
      document.documentElement.dataset.storekeeperSavesBusy === "no",
    atLeast,
    { timeout },
  );
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

/// For a test file: the game served and a phone launched before its tests, both gone after.
/// The fields `site` and `browser` are set once the tests run.
export function servedToAPhone() {
  const held = { site: null, browser: null };
  before(async () => {
    held.site = await serveSite();
    held.browser = await launchPhone();
  });
  after(async () => {
    await held.browser?.close();
    await held.site?.close();
  });
  return held;
}

/// Waits until the service worker is installed and in charge of the page.
export async function waitForServiceWorker(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((done) =>
        navigator.serviceWorker.addEventListener("controllerchange", done, { once: true }),
      );
  });
}

/// Waits until the game itself runs in the page: it has drawn its first frame.
export async function waitForGameStarted(page, timeout = 120000) {
  await page.waitForFunction(
    () => Number(document.documentElement.dataset.storekeeperFrames || 0) >= 1,
    null,
    { timeout },
  );
}

/// Takes pictures of the page until one shows more than a few colours (the game's first
/// screens fade in from the page's own colour), and keeps that one as <name>.png.
export async function keepDrawnScreenshot(page, name, timeout = 60000) {
  for (const end = Date.now() + timeout; ; await sleep(2000)) {
    const picture = await keepScreenshot(page, name);
    if ((await colourCount(page, picture)) > 8) return picture;
    if (Date.now() > end) throw new Error(`${name}: nothing is drawn`);
  }
}


// The page's picture once it shows a scene rather than a loading screen, and one other than
// `unlike`, kept as build/screenshots/web/<name>.png.
export async function screenOnceDrawn(page, name, unlike = null, timeout = 90000) {
  const until = Date.now() + timeout;
  for (;;) {
    const shot = await keepScreenshot(page, name);
    const colours = await sampledColours(page, shot);
    const scene = colours.commonestShare < 0.5 && colours.distinct > 20;
    if (scene && !(unlike && unlike.equals(shot))) return shot;
    if (Date.now() > until) assert.fail(`${name}: no scene drawn within ${timeout / 1000} s`);
    await sleep(1000);
  }
}
