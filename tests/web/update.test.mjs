// A new build reaches a phone that has the old one kept: after a reload the page is the new
// build's and the old build's cache is gone. The newer build is this one as a server would give
// it after another release: its service worker with another version, its page marked.
import { test } from "node:test";
import assert from "node:assert/strict";
import { servedToAPhone, waitForGameStarted, waitForServiceWorker, sleep } from "./phone.mjs";

const served = servedToAPhone();
const newer = "newer-build-for-the-update-test";

const cacheNames = (page) => page.evaluate(() => caches.keys());
const pageMark = (page) =>
  page.evaluate(() => document.querySelector('meta[name="storekeeper-build"]')?.content ?? null);

test("the service worker takes a new build across a reload and drops the old cache", async () => {
  const { site, browser } = served;
  const page = await browser.context.newPage();
  await page.goto(site.url);
  await waitForGameStarted(page);
  await waitForServiceWorker(page);
  const old = await cacheNames(page);
  assert.equal(old.length, 1, `one cache for one build: ${old}`);
  assert.equal(await pageMark(page), null);

  // Released: the server now gives the newer build.
  site.rewrite = (path, body) => {
    if (path.endsWith("/sw.js"))
      return Buffer.from(body.toString().replace(/const VERSION = "[^"]*"/, `const VERSION = "${newer}"`));
    if (path === "/" || path.endsWith("/index.html"))
      return Buffer.from(
        body.toString().replace("<head>", `<head>\n<meta name="storekeeper-build" content="${newer}" />`),
      );
    return body;
  };
  try {
    // The reload finds the new worker; once it has taken over, the old cache is gone.
    await page.reload();
    const wanted = "storekeeper-" + newer;
    for (const end = Date.now() + 150000; ; await sleep(500)) {
      const names = await cacheNames(page);
      if (names.length === 1 && names[0] === wanted) break;
      assert.ok(Date.now() < end, `the caches never became the new build's alone: ${names}`);
    }
    await page.reload();
    await waitForGameStarted(page);
    assert.equal(await pageMark(page), newer, "the page is the new build's");
    assert.deepEqual(await cacheNames(page), ["storekeeper-" + newer]);
  } finally {
    site.rewrite = null;
  }
  await page.close();
});
