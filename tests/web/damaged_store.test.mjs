// A store that IndexedDB gives back damaged is kept aside as on the desktop, and a new shop
// starts.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  servedToAPhone,
  keepScreenshot,
  colourCount,
  waitForSavesLoaded,
  waitForSavesCopied,
  waitForGameStarted,
} from "./phone.mjs";

const served = servedToAPhone();

const dataFolder = "/home/web_user/.local/share/storekeeper";
const garbage = "this is not a store, whatever the disk did to it\n".repeat(40);

// The files of the data folder as IndexedDB holds them: the browser's file system keeps one
// database per folder it mounts, a row per file named by its path. With `put`, that one file
// is written there, as damage from outside would; without it the files are only read.
function inStorage(page, put) {
  return page.evaluate(
    ({ folder, put }) =>
      new Promise((resolve, reject) => {
        const opening = indexedDB.open(folder, 21);
        opening.onupgradeneeded = () => {
          const files = opening.result.createObjectStore("FILE_DATA");
          files.createIndex("timestamp", "timestamp", { unique: false });
        };
        opening.onerror = () => reject(opening.error);
        opening.onsuccess = () => {
          const db = opening.result;
          const files = db.transaction("FILE_DATA", "readwrite").objectStore("FILE_DATA");
          if (put) {
            files.put(
              { timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(put.text) },
              folder + "/" + put.name,
            );
            files.transaction.oncomplete = () => resolve({});
            return;
          }
          const found = {};
          files.openCursor().onsuccess = (event) => {
            const cursor = event.target.result;
            if (!cursor) return resolve(found);
            const contents = cursor.value.contents;
            found[cursor.key.slice(folder.length + 1)] = contents
              ? new TextDecoder("latin1").decode(contents)
              : null;
            cursor.continue();
          };
        };
      }),
    { folder: dataFolder, put },
  );
}

test("a damaged store in the browser's storage is kept aside and a new shop starts", async () => {
  const { site, browser } = served;
  // Damage comes before the game: seeded from a page of the site that is not the game.
  const seeder = await browser.context.newPage();
  await seeder.goto(site.url + "manifest.webmanifest");
  await inStorage(seeder, { name: "store.sqlite3", text: garbage });
  await seeder.close();

  const page = await browser.context.newPage();
  await page.goto(site.url);
  await waitForSavesLoaded(page);
  await waitForGameStarted(page);
  await waitForSavesCopied(page);
  await page.waitForTimeout(5000);
  const picture = await keepScreenshot(page, "damaged-store-kept-aside");
  assert.ok((await colourCount(page, picture)) > 8, "the game is not drawn");

  const files = await inStorage(page);
  assert.equal(files["store.sqlite3.damaged-1"], garbage, "the damaged store is not kept whole");
  assert.ok(files["store.sqlite3"]?.startsWith("SQLite format 3"), "no new store was made");
  await page.close();
});
