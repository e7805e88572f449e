// A player's fingers on the phone's screen, and its eyes: touches through the browser's own
// touch events (one finger or several at once), and what the game drew in its last frame,
// read from the page (never written). Points are the page's CSS pixels from the top left.
import { phone, sleep } from "./phone.mjs";

const { width, height } = phone.viewport;
// Where a thumb rests: the walking stick on the left half, the look swipe on the right.
export const stickRest = { x: width * 0.18, y: height * 0.7 };
export const lookRest = { x: width * 0.72, y: height * 0.55 };
const stickThrow = height * 0.12;

/// The game's last frame as drawn, in CSS pixels: its texts and controls, the camera and the
/// guide's arrow. Null before the game runs.
export async function seen(page) {
  return page.evaluate(() => {
    if (!window.Module?.ccall || !document.documentElement.dataset.storekeeperFrames) return null;
    const view = JSON.parse(window.Module.ccall("storekeeper_view", "string", [], []));
    if (!view.drawn) return null;
    const canvas = document.getElementById("canvas");
    const scale = canvas.width / canvas.clientWidth;
    const css = ([x, y]) => [x / scale, y / scale];
    for (const part of view.drawn) part.rect = part.rect.map((v) => v / scale);
    const pointer = view.camera?.pointer;
    if (pointer) {
      pointer.arrow = css(pointer.arrow);
      pointer.target = css(pointer.target);
    }
    return view;
  });
}

/// The text drawn for `name` (an object's path), or undefined.
export function drawnText(view, name) {
  return view?.drawn.find((part) => part.kind === "text" && part.name === name)?.text;
}

/// The middle of the control drawn for `name`, or undefined when none takes presses there.
export function controlAt(view, name) {
  const part = view?.drawn.find((p) => p.kind === "control" && p.name === name);
  if (!part) return undefined;
  const [x0, y0, x1, y1] = part.rect;
  return { x: (x0 + x1) / 2, y: (y0 + y1) / 2 };
}

/// Waits until `ready(view)` holds of a drawn frame; that frame's view.
export async function waitToSee(page, ready, what, timeout = 30000) {
  const until = Date.now() + timeout;
  for (;;) {
    const view = await seen(page);
    if (view && ready(view)) return view;
    if (Date.now() > until) throw new Error(`never seen: ${what}`);
    await sleep(100);
  }
}

/// The heading of the camera on the floor, in degrees.
export function heading(view) {
  const [x, , z] = view.camera.forward;
  return (Math.atan2(x, z) * 180) / Math.PI;
}

/// The pitch of the camera, in degrees up.
export function pitch(view) {
  const [x, y, z] = view.camera.forward;
  return (Math.atan2(y, Math.hypot(x, z)) * 180) / Math.PI;
}

/// Fingers on the screen through Chromium's touch events, any number at once.
export class Fingers {
  constructor(session) {
    this.session = session;
    this.down = new Map();
  }

  static async on(page) {
    return new Fingers(await page.context().newCDPSession(page));
  }

  points() {
    return [...this.down].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4 }));
  }

  async send(type) {
    await this.session.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: type === "touchEnd" ? [] : this.points(),
    });
  }

  async press(id, at) {
    this.down.set(id, { ...at });
    await this.send("touchStart");
  }

  async move(moves) {
    for (const [id, at] of moves) this.down.set(id, { ...at });
    await this.send("touchMove");
  }

  async lift(id) {
    this.down.delete(id);
    // The others stay down: a move with the rest lifts this one alone.
    await this.send(this.down.size === 0 ? "touchEnd" : "touchMove");
  }

  async tap(at) {
    await this.press(9, at);
    await sleep(60);
    await this.lift(9);
  }
}

/// Slides finger `id` from `from` by `by` in `steps` moves, `pause` ms apart.
export async function slide(fingers, id, from, by, steps = 6, pause = 40) {
  await fingers.press(id, from);
  for (let i = 1; i <= steps; ++i) {
    await fingers.move([[id, { x: from.x + (by.x * i) / steps, y: from.y + (by.y * i) / steps }]]);
    await sleep(pause);
  }
  await fingers.lift(id);
}

/// Holds the stick pushed forward (`ahead` of its full throw, 0..1) for `ms` milliseconds.
export async function walkAhead(fingers, ms, ahead = 1) {
  await fingers.press(1, stickRest);
  await fingers.move([[1, { x: stickRest.x, y: stickRest.y - stickThrow * ahead * 0.5 }]]);
  await fingers.move([[1, { x: stickRest.x, y: stickRest.y - stickThrow * ahead }]]);
  await sleep(ms);
  await fingers.lift(1);
}

/// A swipe on the look half of the screen by `by` CSS pixels.
export const look = (fingers, by) => slide(fingers, 2, lookRest, by);

/// Waits until the control `name` is drawn and taps its middle.
export async function pressDrawn(page, name, timeout = 30000) {
  const view = await waitToSee(page, (v) => controlAt(v, name), name, timeout);
  const at = controlAt(view, name);
  await page.touchscreen.tap(at.x, at.y);
}

const overlap = (a, b) =>
  Math.min(a[2], b[2]) - Math.max(a[0], b[0]) > 2 && Math.min(a[3], b[3]) - Math.max(a[1], b[1]) > 2;

/// What is wrong with the frame's layout on the phone's screen: controls off its edges, and
/// controls over one another (a finger there would not know which it pressed). A control under
/// a panel that keeps every press landing on it (the options beside the pause panel) is out of
/// a finger's reach, and so over nothing.
export function layoutFaults(view) {
  const parts = view.drawn;
  const covered = (i) =>
    parts.some((p, j) => j > i && p.kind === "panel" && overlap(p.rect, parts[i].rect));
  const controls = parts.filter((part, i) => part.kind === "control" && !covered(i));
  const faults = [];
  for (const { name, rect } of controls) {
    const [x0, y0, x1, y1] = rect;
    if (x0 < -1 || y0 < -1 || x1 > width + 1 || y1 > height + 1)
      faults.push(`${name} runs off the screen: ${rect.map(Math.round)}`);
  }
  for (let i = 0; i < controls.length; ++i)
    for (let j = i + 1; j < controls.length; ++j)
      if (controls[i].name !== controls[j].name && overlap(controls[i].rect, controls[j].rect))
        faults.push(`${controls[i].name} overlaps ${controls[j].name}`);
  return faults;
}
