// The same game in both builds: a day the native autopilot records replays in the browser
// build's runner under node with every state hash agreeing, in each shop.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const siteDir = resolve(process.env.STOREKEEPER_WEB_DIR || join(root, "build/web"));

// The native runner of the default build (CI builds it before the browser's); another may be
// named (STOREKEEPER_NATIVE_RUNNER).
const nativeRunner =
  process.env.STOREKEEPER_NATIVE_RUNNER || join(root, "build/default/app/storekeeper-headless");
const webRunner = join(siteDir, "storekeeper-headless.js");
const content = join(root, "content");

// A few customers in each shop after its guide, and a longer day through both shops.
const days = [
  { mode: "grocery", seed: 7, customers: 3 },
  { mode: "grocery", seed: 11, customers: 2 },
  { mode: "electronics", seed: 7, customers: 3 },
  { mode: "electronics", seed: 23, customers: 2 },
  { mode: "both shops", seed: 42, customers: 10 },
];

async function inFreshFolders(run) {
  const work = await mkdtemp(join(tmpdir(), "storekeeper-replay-"));
  try {
    return await run(work);
  } finally {
    await rm(work, { recursive: true, force: true });
  }
}

for (const day of days) {
  const name = `a native day in ${day.mode === "both shops" ? day.mode : "the " + day.mode}`;
  test(`${name} (seed ${day.seed}) replays in the browser build`, async () => {
    assert.ok(existsSync(nativeRunner), `${nativeRunner} is missing: build the default preset`);
    assert.ok(existsSync(webRunner), `${webRunner} is missing: run scripts/web.sh build first`);
    await inFreshFolders(async (work) => {
      const recording = join(work, "day.skr");
      execFileSync(nativeRunner, [
        ...["--data-dir", join(work, "recorded"), "--content-dir", content],
        ...(day.mode === "both shops" ? [] : ["--mode", day.mode]),
        ...["--seed", String(day.seed)],
        ...["--customers", String(day.customers), "--quiet", "--record", recording],
      ], { stdio: ["ignore", "ignore", "inherit"] });
      const replay = spawnSync(process.execPath, [
        "--no-experimental-fetch",
        webRunner,
        ...["--replay", recording, "--data-dir", join(work, "replayed")],
        ...["--content-dir", content],
      ], { encoding: "utf8" });
      assert.equal(replay.status, 0, `${replay.stdout}${replay.stderr}`);
      assert.match(replay.stdout, /replay: the same game: \d+ frames, \d+ hashes agree/);
    });
  });
}
