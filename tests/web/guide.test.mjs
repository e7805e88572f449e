// A newcomer's first steps in the grocery on a phone, by touch alone: the menu's buttons, the
// stick to walk, a swipe to look and taps on what the camera shows. It follows the guide's
// arrow and reads the objective line as the page draws them.
import { test } from "node:test";
import assert from "node:assert/strict";
import { servedToAPhone, keepScreenshot, sleep } from "./phone.mjs";
import {
  Fingers,
  seen,
  drawnText,
  controlAt,
  look,
  walkAhead,
  pitch,
  heading,
  stickRest,
  lookRest,
  layoutFaults,
} from "./touch.mjs";

const served = servedToAPhone();
// The shop the first test played into, for the next ones to go on in.
const shop = { page: null, player: null };
const objective = "HUD/Objective";
// A swipe across the look half turns the view by about this much a CSS pixel.
const degreesPerPixel = 0.7;
const wrap = (degrees) => ((((degrees + 180) % 360) + 360) % 360) - 180;
const clamp = (value, most) => Math.max(-most, Math.min(most, value));

// What a player closes on the way: an ad once its close button shows, a bonus, a rating.
const inTheWay = ["AdScreen/Ad/Close", "HUD/BonusPanel/Collect", "HUD/RatePanel/Cancel"];

class Newcomer {
  constructor(page, fingers) {
    this.page = page;
    this.fingers = fingers;
    this.upward = -1;
  }

  /// Plays on (closing what is in the way) until `ready(view)` holds; that view.
  async until(ready, what, timeout = 30000) {
    const end = Date.now() + timeout;
    for (;;) {
      const view = await seen(this.page);
      if (view && ready(view)) return view;
      const closing = view && inTheWay.map((name) => controlAt(view, name)).find(Boolean);
      if (closing) await this.fingers.tap(closing);
      if (Date.now() > end) {
        await keepScreenshot(this.page, "guide-stuck");
        throw new Error(`stuck waiting for ${what}; the line reads "${drawnText(view, objective)}"`);
      }
      await sleep(150);
    }
  }

  async press(name) {
    const view = await this.until((v) => controlAt(v, name), name);
    await this.fingers.tap(controlAt(view, name));
  }

  /// Turns by swipes until the camera looks at `point` (at `level` degrees of pitch instead,
  /// when given); the last view.
  async aim(point, level = null) {
    for (let swipes = 0; swipes < 16; ++swipes) {
      const view = await this.until((v) => v.camera, "the camera");
      const [x, y, z] = view.camera.position;
      const flat = Math.hypot(point[0] - x, point[2] - z);
      const wantedPitch = level ?? (Math.atan2(point[1] - y, flat) * 180) / Math.PI;
      const turn = wrap((Math.atan2(point[0] - x, point[2] - z) * 180) / Math.PI - heading(view));
      const tilt = wantedPitch - pitch(view);
      if (Math.abs(turn) < 4 && Math.abs(tilt) < 6) return view;
      await look(this.fingers, {
        x: clamp(turn / degreesPerPixel, 90),
        y: clamp((tilt * this.upward) / degreesPerPixel, 60),
      });
      // Slid the wrong way up or down: the other way from now on.
      const after = await seen(this.page);
      if (Math.abs(tilt) > 6 && Math.abs(wantedPitch - pitch(after)) > Math.abs(tilt) + 1)
        this.upward = -this.upward;
    }
    throw new Error("the view never came round to what the guide's arrow points at");
  }

  /// Turns to the guide's arrow and walks up to `standOff` metres from what it points at, in
  /// short steps (the stick walks briskly), then looks at what it points at.
  async goToArrow(standOff) {
    for (let steps = 0; steps < 40; ++steps) {
      const view = await this.until((v) => v.camera?.pointer, "the guide's arrow");
      const pointer = view.camera.pointer;
      if (pointer.distance <= standOff) return this.aim(pointer.points_at);
      await this.aim(pointer.points_at, -10);
      await walkAhead(this.fingers, Math.min(300, (pointer.distance - standOff) * 150 + 60));
    }
    throw new Error("never reached the guide's arrow");
  }

  async lineMovesOn(from, timeout = 20000) {
    const view = await this.until((v) => {
      const line = drawnText(v, objective);
      return line && line !== from;
    }, `the line to move on from "${from}"`, timeout);
    return drawnText(view, objective);
  }
}

test("by touch, a newcomer picks up the guide's box and fills the first shelf", async () => {
  const { site, browser } = served;
  const page = await browser.context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(String(error)));
  await page.goto(site.url);
  const fingers = await Fingers.on(page);
  const player = new Newcomer(page, fingers);
  const started = Date.now();
  const times = {};

  const menu = await player.until((v) => controlAt(v, "Canvas/MainMenuPanel/Play"), "the menu");
  assert.deepEqual(layoutFaults(menu), [], "the menu on a short screen");
  await player.press("Canvas/MainMenuPanel/Play");
  await player.press("Canvas/ModeSelectionPanel/Grocery");
  // The cut-scene of a first entry, the loading screen, then the shop and its guide.
  let view = await player.until((v) => drawnText(v, objective), "the shop's objective line", 150000);
  times.inTheShop = Date.now() - started;
  await keepScreenshot(page, "guide-start");
  assert.deepEqual(layoutFaults(view), [], "the shop's screen");
  const first = drawnText(view, objective);
  assert.equal(first, "Pick up the box in front of you");

  // The box: walked up to and tapped where the camera shows it.
  view = await player.goToArrow(1.6);
  await fingers.tap({ x: view.camera.pointer.target[0], y: view.camera.pointer.target[1] });
  const second = await player.lineMovesOn(first);
  assert.equal(second, "Put the items on the shelf");
  times.boxPickedUp = Date.now() - started;
  await keepScreenshot(page, "guide-box-in-hand");

  // The shelf: walked up to, looked down at until the place key shows, and filled.
  await player.goToArrow(1.6);
  for (let tilt = 0; tilt < 16; ++tilt) {
    view = await seen(page);
    if (controlAt(view, "HUD/Place")) break;
    const before = pitch(view);
    await look(fingers, { x: 0, y: 12 });
    view = await seen(page);
    // Swiped the wrong way for this layout: the view went up, so down is the other way.
    if (pitch(view) > before + 0.5) await look(fingers, { x: 0, y: -24 });
  }
  for (let press = 0; press < 40 && drawnText(await seen(page), objective) === second; ++press) {
    const place = controlAt(await seen(page), "HUD/Place");
    if (place) await fingers.tap(place);
    await sleep(250);
  }
  const third = await player.lineMovesOn(second);
  assert.equal(third, "Throw the empty box in the bin");
  times.shelfFilled = Date.now() - started;
  await keepScreenshot(page, "guide-shelf-filled");
  const frames = await page.evaluate(() => Number(document.documentElement.dataset.storekeeperFrames));
  console.log(`guide by touch: ${JSON.stringify(times)} ms, ${frames} frames drawn`);
  assert.deepEqual(problems, []);
  shop.page = page;
  shop.player = player;
});

const where = (view) => view.camera.position;
const walked = (a, b) => Math.hypot(where(b)[0] - where(a)[0], where(b)[2] - where(a)[2]);
const turned = (a, b) => Math.abs(wrap(heading(b) - heading(a)));
// The checkout counter, as the shipped shop places it.
const counter = [6, 1, -4];

test("one finger walks, another looks, and two at once walk and turn together", async (t) => {
  if (!shop.page) return t.skip("the guide's stretch did not get into the shop");
  const { page, player } = shop;
  const { fingers } = player;
  // Facing open floor: the way to the counter.
  let before = await player.aim(counter, -10);

  await walkAhead(fingers, 300);
  let after = await seen(page);
  assert.ok(walked(before, after) > 0.2, "the stick walks");
  assert.ok(turned(before, after) < 2, "the stick alone does not turn the view");

  before = after;
  await look(fingers, { x: 40, y: 0 });
  after = await seen(page);
  assert.ok(turned(before, after) > 5, "the swipe turns the view");
  assert.ok(walked(before, after) < 0.05, "the swipe alone does not walk");

  // Both thumbs down at once: the stick held forward while the other slides.
  before = await player.aim(counter, -10);
  await fingers.press(1, stickRest);
  await fingers.press(2, lookRest);
  await fingers.move([[1, { x: stickRest.x, y: stickRest.y - 50 }]]);
  for (let step = 1; step <= 6; ++step) {
    await fingers.move([
      [1, { x: stickRest.x, y: stickRest.y - 50 }],
      [2, { x: lookRest.x - step * 6, y: lookRest.y }],
    ]);
    await sleep(60);
  }
  await sleep(200);
  after = await seen(page);
  await fingers.lift(2);
  await fingers.lift(1);
  assert.ok(walked(before, after) > 0.2, "with two fingers down the stick still walks");
  assert.ok(turned(before, after) > 5, "with two fingers down the swipe still turns");
});

test("the till, walked up to by touch", async (t) => {
  if (!shop.page) return t.skip("the guide's stretch did not get into the shop");
  const { page, player } = shop;
  for (let steps = 0; steps < 30; ++steps) {
    const view = await player.aim(counter, -12);
    const [x, , z] = where(view);
    if (Math.hypot(counter[0] - x, counter[2] - z) < 3) break;
    await walkAhead(player.fingers, 300);
  }
  const view = await player.aim(counter, -20);
  const [x, , z] = where(view);
  assert.ok(Math.hypot(counter[0] - x, counter[2] - z) < 3.5, "at the counter");
  await keepScreenshot(page, "till");
  assert.deepEqual(layoutFaults(await seen(page)), [], "the screen at the till");

  // The pause panel over the shop.
  await player.press("HUD/Pause");
  await player.until((v) => controlAt(v, "HUD/PausePanel/Resume"), "the pause panel");
  await keepScreenshot(page, "pause");
  // Read once the options beside it have settled: the first frame lays them out unmeasured.
  assert.deepEqual(layoutFaults(await seen(page)), [], "the pause panel");
  await page.close();
});
