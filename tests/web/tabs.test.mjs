// One tab plays: a second tab of the game says so and starts nothing; once the first is
// gone, the game opens again.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  servedToAPhone,
  keepScreenshot,
  keepDrawnScreenshot,
  colourCount,
  pageState,
  waitForSavesLoaded,
  waitForGameStarted,
} from "./phone.mjs";

const served = servedToAPhone();

const started = (page) => page.evaluate(() => Boolean(window.Module && window.Module.calledRun));

test("a second tab is refused and plays nothing", async () => {
  const { site, browser } = served;
  const first = await browser.context.newPage();
  await first.goto(site.url);
  await waitForSavesLoaded(first);
  await waitForGameStarted(first);

  const second = await browser.context.newPage();
  await second.goto(site.url);
  await second.waitForFunction(
    () => document.documentElement.dataset.storekeeperLock === "refused",
    null,
    { timeout: 30000 },
  );
  await second.waitForTimeout(2000);
  const picture = await keepScreenshot(second, "second-tab");
  assert.equal(
    await second.locator("#another-tab").textContent(),
    "Storekeeper is open in another tab",
  );
  assert.ok(await second.locator("#another-tab").isVisible());
  assert.equal(await started(second), false, "the second tab started the game");
  assert.notEqual((await pageState(second)).storekeeperSaves, "loaded");
  assert.ok((await colourCount(second, picture)) >= 2, "the message is not drawn");

  // The lock goes with the page: the tab left open gets the game on its next load.
  await first.close();
  await second.reload();
  await waitForSavesLoaded(second);
  await waitForGameStarted(second);
  await keepDrawnScreenshot(second, "second-tab-after-the-first-closed");
  await second.close();
});
