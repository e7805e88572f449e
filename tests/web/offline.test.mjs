// After its first visit the game starts with the network off, from the files its service
// worker keeps.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  servedToAPhone,
  keepDrawnScreenshot,
  waitForSavesLoaded,
  waitForGameStarted,
  waitForServiceWorker,
} from "./phone.mjs";

const served = servedToAPhone();

test("the installed page names its manifest and its icons", async () => {
  const { site, browser } = served;
  const page = await browser.context.newPage();
  await page.goto(site.url);
  const href = await page.locator('link[rel="manifest"]').getAttribute("href");
  const manifest = await page.evaluate(async (h) => (await fetch(h)).json(), href);
  assert.equal(manifest.display, "fullscreen");
  assert.equal(manifest.orientation, "landscape");
  assert.equal(manifest.start_url, ".");
  const sizes = manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`);
  for (const wanted of ["192x192 any", "512x512 any", "512x512 maskable"])
    assert.ok(sizes.includes(wanted), `no ${wanted} icon`);
  for (const icon of manifest.icons) {
    const status = await page.evaluate(async (src) => (await fetch(src)).status, icon.src);
    assert.equal(status, 200, icon.src);
  }
  await page.close();
});

test("the service worker serves the game with the network off", async () => {
  const { site, browser } = served;
  const page = await browser.context.newPage();
  await page.goto(site.url);
  await waitForSavesLoaded(page);
  await waitForGameStarted(page);
  // Kept once the worker is installed and in charge of the page.
  await waitForServiceWorker(page);
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    const files = [];
    for (const name of names)
      for (const request of await (await caches.open(name)).keys()) files.push(request.url);
    return { names, files };
  });
  assert.equal(kept.names.length, 1, `one cache for one build: ${kept.names}`);
  assert.match(kept.names[0], /^storekeeper-/);
  for (const file of ["index.html", "storekeeper.js", "storekeeper.wasm", "manifest.webmanifest"])
    assert.ok(
      kept.files.some((url) => url.endsWith("/" + file)),
      `${file} is not kept`,
    );

  await browser.context.setOffline(true);
  try {
    await page.reload();
    await waitForSavesLoaded(page);
    await waitForGameStarted(page);
    await keepDrawnScreenshot(page, "offline-start");
  } finally {
    await browser.context.setOffline(false);
  }
  await page.close();
});
