// The saves last: a shop played into by touch is found as it was after the page reloads,
// read back from the browser's storage.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  servedToAPhone,
  keepScreenshot,
  screenOnceDrawn,
  waitForSavesLoaded,
  waitForSavesCopied,
  waitForGameStarted,
} from "./phone.mjs";
import { pressDrawn } from "./touch.mjs";

const served = servedToAPhone();

// The menu's buttons, found where the page drew them.
const buttons = {
  play: "Canvas/MainMenuPanel/Play",
  supermarket: "Canvas/ModeSelectionPanel/Grocery",
};

const tap = (page, name) => pressDrawn(page, name);

// Whether the store file, as the page's file system holds it (and so as IndexedDB gave it
// back), holds `text`: SQLite keeps a key's bytes as they are. Read, never written.
const storeHolds = (page, text) =>
  page.evaluate((wanted) => {
    try {
      const file = "/home/web_user/.local/share/storekeeper/store.sqlite3";
      return new TextDecoder("latin1").decode(window.Module.FS.readFile(file)).includes(wanted);
    } catch {
      return false;
    }
  }, text);

async function waitUntilStoreHolds(page, text, timeout = 60000) {
  for (const end = Date.now() + timeout; Date.now() < end; await page.waitForTimeout(500))
    if (await storeHolds(page, text)) return;
  assert.fail(`the store never held "${text}"`);
}

// Waits until the splash is over and the menu is on the screen: a scene, not a loading screen.
const waitForMenu = (page, name) => screenOnceDrawn(page, name);

test("a reload finds the shop as it was", async () => {
  const { site, browser } = served;
  const page = await browser.context.newPage();
  await page.goto(site.url);
  await waitForSavesLoaded(page);
  await waitForGameStarted(page);
  await waitForMenu(page, "menu-first-visit");
  assert.equal(await storeHolds(page, "StartScene"), false, "not a fresh install");

  // Into the grocery by touch: its cut-scene plays on a first entry, and is then kept as seen.
  await tap(page, buttons.play);
  await page.waitForTimeout(1500);
  await keepScreenshot(page, "menu-choose-a-shop");
  await tap(page, buttons.supermarket);
  await page.waitForTimeout(2000);
  await keepScreenshot(page, "grocery-cut-scene");
  await waitUntilStoreHolds(page, "StartScene");
  await screenOnceDrawn(page, "grocery-first-visit", null, 90000);
  await waitForSavesCopied(page);

  await page.reload();
  await waitForSavesLoaded(page);
  assert.ok(await storeHolds(page, "StartScene"), "the store was not kept");
  await waitForGameStarted(page);
  await waitForMenu(page, "menu-after-reload");
  // Seen once, the cut-scene is not played again: the grocery loads at once.
  await tap(page, buttons.play);
  await page.waitForTimeout(1500);
  await tap(page, buttons.supermarket);
  await page.waitForTimeout(1000);
  await keepScreenshot(page, "grocery-after-reload-loading");
  await screenOnceDrawn(page, "grocery-after-reload", null, 90000);
  await page.close();
});
