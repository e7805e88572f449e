// The game's sound on a phone: stopped by the phone (a call, the page hidden), it comes back
// at the player's next touch, every time, not only the first.
import { test } from "node:test";
import assert from "node:assert/strict";
import { servedToAPhone, waitForSavesLoaded, waitForGameStarted } from "./phone.mjs";
import { Fingers, waitToSee, controlAt } from "./touch.mjs";

const served = servedToAPhone();

const soundState = (page) => page.evaluate(() => window.Module.SDL2?.audioContext?.state);

async function waitForSound(page, wanted, what, timeout = 10000) {
  await page
    .waitForFunction((state) => window.Module.SDL2?.audioContext?.state === state, wanted, {
      timeout,
    })
    .catch(async () => assert.fail(`${what}: the sound is ${await soundState(page)}`));
}

// What the phone does: it stops the game's audio.
const phoneStopsSound = (page) =>
  page.evaluate(() => window.Module.SDL2.audioContext.suspend());

// The page hidden (another app in front, the screen locked), or shown again.
const pageShown = (page, shown) =>
  page.evaluate((visible) => {
    if (visible) {
      delete document.visibilityState;
      delete document.hidden;
    } else {
      Object.defineProperty(document, "visibilityState", { configurable: true, value: "hidden" });
      Object.defineProperty(document, "hidden", { configurable: true, value: true });
    }
    document.dispatchEvent(new Event("visibilitychange"));
  }, shown);

test("the sound comes back at a touch after the phone stopped it", async () => {
  const { site, browser } = served;
  const page = await browser.context.newPage();
  await page.goto(site.url);
  await waitForSavesLoaded(page);
  await waitForGameStarted(page);
  const menu = await waitToSee(page, (v) => controlAt(v, "Canvas/MainMenuPanel/Play"), "the menu");
  await waitForSound(page, "running", "in the menu");
  // A touch on the menu's background, away from its buttons.
  const background = { x: 12, y: 12 };
  const onAControl = menu.drawn.some(
    (p) =>
      p.kind === "control" &&
      p.rect[0] <= background.x &&
      background.x <= p.rect[2] &&
      p.rect[1] <= background.y &&
      background.y <= p.rect[3],
  );
  assert.ok(!onAControl, "the touch would press a button");
  const fingers = await Fingers.on(page);

  const hidden = () => pageShown(page, false);
  const shown = () => pageShown(page, true);
  for (const [what, before, after] of [
    ["a call", null, null],
    ["another call", null, null],
    ["the page hidden and shown again", hidden, shown],
  ]) {
    await before?.();
    await phoneStopsSound(page);
    await waitForSound(page, "suspended", `after ${what}`);
    await after?.();
    await fingers.tap(background);
    await waitForSound(page, "running", `a touch after ${what}`);
  }
  await page.close();
});
