// The browser build's figures, measured side by side in one run on this machine:
//  - the download: every file the page and its service worker fetch, raw and gzip-compressed (as served);
//  - the start-up from opening the page on 127.0.0.1 with a cold cache (a new browser profile): downloaded,
//    runtime started, first screen and title, beside the game's own frames from its first screen to the
//    title (the splash and loading screens run for a fixed time of their own);
//  - battle frames: the same battle, same seed, the attack button held, 300 frames stepped in chromium
//    (WebProbe's quillmoor_advance) against the native program's headless frames (the same script,
//    timed with and without the 300 frames); and the drawn frame (step, draw, read one pixel back so the
//    drawing is finished) against the native drawn frame (BM_AutoBattleFrameDrawn of bench_BattleSceneBench).
// Medians of five runs each.
//   node bench/web/browser_figures.mjs --site build-web/site --quillmoor build/desktop/quillmoor
//     [--native-bench build/bench/bench_BattleSceneBench] [--chromium PATH]
import {spawnSync} from "node:child_process";
import {existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join, resolve} from "node:path";
import {fileURLToPath, pathToFileURL} from "node:url";
import {gzipSync} from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));
const {BrowserGame} = await import(pathToFileURL(join(here, "../../tests/web/BrowserGame.mjs")).href);
const {serveSite} = await import(pathToFileURL(join(here, "../../tests/web/serve.mjs")).href);

function option(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kRuns = 5;
const kBattleFrames = 300;

const site = resolve(option("site", "build-web/site"));
const quillmoor = resolve(option("quillmoor", "build/desktop/quillmoor"));
const nativeBench = option("native-bench");
const chromium = option("chromium", "/usr/bin/chromium");
const script = resolve(here, "../../tests/scripts/first_play.qms");
const work = mkdtempSync(join(tmpdir(), "quillmoor-figures-"));
const {default: puppeteer} = await import(pathToFileURL(join(site, "..", "browser-test", "node_modules", "puppeteer-core",
  "lib", "esm", "puppeteer", "puppeteer-core.js")).href);

// The first play up to its first battle, with the lesson window closed: the battle both builds measure.
const lines = readFileSync(script, "utf8").split("\n");
const battleAt = lines.findIndex((line) => line.trim() === "expect-scene BattleScene");
const toBattle = [...lines.slice(0, battleAt + 3), "wait 0.3"];

function download() {
  const names = [...readFileSync(join(site, "sw.js"), "utf8").matchAll(/^\s+"([^"]+)",$/gm)].map((m) => m[1]);
  const files = [...names.filter((name) => name !== "./"), "sw.js"];
  let raw = 0, packed = 0;
  const rows = files.map((name) => {
    const bytes = readFileSync(join(site, name));
    const size = gzipSync(bytes, {level: 6}).length;
    raw += bytes.length;
    packed += size;
    return `${name.padEnd(28)} ${(bytes.length / 1e6).toFixed(2).padStart(7)} MB  gzip ${(size / 1e6).toFixed(2).padStart(6)} MB`;
  });
  return {rows, raw, packed};
}

function nativeRun(extra) {
  const file = join(work, `native-${extra.length}.qms`);
  writeFileSync(file, [...toBattle, "press BattleBtn", ...extra, ""].join("\n"));
  const data = join(work, `native-data-${Date.now()}`);
  const started = process.hrtime.bigint();
  const run = spawnSync(quillmoor, ["--headless", "--seed", "1", "--clock", "1800000000", "--data-dir", data, "--script", file],
    {env: {...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy"}, encoding: "utf8"});
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  rmSync(data, {recursive: true, force: true});
  if (run.status !== 0) throw new Error(`native run failed: ${run.stderr}`);
  return seconds;
}

async function launch() {
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--use-gl=angle", "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return puppeteer.launch({executablePath: chromium, headless: true, args, protocolTimeout: 300000,
    userDataDir: mkdtempSync(join(work, "profile-"))});
}

async function phonePage(browser, address) {
  const page = await browser.newPage();
  await page.emulate({viewport: {width: 768, height: 1024, deviceScaleFactor: 1, isMobile: true, hasTouch: true},
    userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile"});
  await page.goto(address, {waitUntil: "load"});
  return page;
}

// A fresh browser (a new profile: nothing cached) on the page; measure(page) gives the figure.
async function inFreshBrowser(address, measure) {
  const browser = await launch();
  try {
    return await measure(await phonePage(browser, address));
  } finally {
    await browser.close();
  }
}

// Seconds from opening the page to each step of the start-up: both big files downloaded (resource timing),
// the runtime started (downloaded, compiled, unpacked: the page's mark), the game's first screen (the
// saved data read from IndexedDB, the first frame run) and the title.
function startUp(url) {
  return inFreshBrowser(`${url}index.html`, async (page) => {
    // The program's exports throw until the runtime has started (the page's mark), which ends the wait.
    const screenIs = (name) => page.waitForFunction((wanted) =>
      performance.getEntriesByName("quillmoor-started").length > 0 &&
      Module.ccall("quillmoor_screen", "string", [], []) === wanted, {polling: 10, timeout: 60000}, name);
    await screenIs("SplashScene");
    const firstScreen = await page.evaluate(() => performance.now() / 1000);
    await screenIs("TitleScene");
    const title = await page.evaluate(() => performance.now() / 1000);
    const steps = await page.evaluate(() => {
      const ended = (name) => performance.getEntriesByType("resource").find((e) => e.name.endsWith(name)).responseEnd;
      return {downloaded: Math.max(ended("quillmoor.data"), ended("quillmoor.wasm")) / 1000,
        started: performance.getEntriesByName("quillmoor-started")[0].startTime / 1000};
    });
    return {...steps, firstScreen, title};
  });
}

function framesToTitle(url) {
  return inFreshBrowser(`${url}index.html?seed=1&clock=1800000000&frames=manual`, async (page) => {
    const game = new BrowserGame(page);
    await game.waitUntilReady();
    for (let frames = 0; frames < 900; ++frames) {
      if ((await game.screen()) === "TitleScene") return frames;
      await game.advance(1);
    }
    return NaN;
  });
}

function browserBattle(url) {
  return inFreshBrowser(`${url}index.html?seed=1&clock=1800000000&frames=manual`, async (page) => {
    const game = new BrowserGame(page);
    await game.waitUntilReady();
    await game.play(toBattle);
    const [x, y] = (await game.call("quillmoor_locate", "string", ["string"], ["BattleBtn"])).split(" ").map(Number);
    await page.touchscreen.touchStart(x, y);
    return page.evaluate((frames) => {
      const gl = Module.ctx;
      const pixel = new Uint8Array(4);
      const stepped = performance.now();
      for (let i = 0; i < frames; ++i) Module._quillmoor_advance(1);
      const steppedSeconds = (performance.now() - stepped) / 1000;
      const drawn = performance.now();
      for (let i = 0; i < frames; ++i) {
        Module._quillmoor_advance(1);
        Module._quillmoor_draw();
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      }
      return {step: steppedSeconds / frames, drawn: (performance.now() - drawn) / 1000 / frames};
    }, kBattleFrames);
  });
}

function nativeDrawnFrame() {
  if (!nativeBench || !existsSync(nativeBench)) return null;
  const run = spawnSync(nativeBench, ["--benchmark_filter=BM_AutoBattleFrameDrawn", "--benchmark_repetitions=5",
    "--benchmark_report_aggregates_only=true", "--benchmark_format=json"], {encoding: "utf8", env: {...process.env,
    SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy"}});
  const report = JSON.parse(run.stdout);
  const row = report.benchmarks.find((b) => b.aggregate_name === "median");
  return row.real_time / 1000;  // ms to s
}

const {server, url} = await serveSite(site, 0);
try {
  const size = download();
  console.log("Download (what the page and its service worker fetch):");
  for (const row of size.rows) console.log(`  ${row}`);
  console.log(`  total ${(size.raw / 1e6).toFixed(2)} MB, gzip ${(size.packed / 1e6).toFixed(2)} MB (goal: under 15 MB)`);

  // A web server keeps its compressed copies; the first request here would otherwise time our gzip.
  for (const name of ["quillmoor.data", "quillmoor.wasm", "quillmoor.js"]) {
    await fetch(`${url}${name}`, {headers: {"Accept-Encoding": "gzip"}}).then((r) => r.arrayBuffer());
  }
  const runs = [];
  for (let i = 0; i < kRuns; ++i) runs.push(await startUp(url));
  const frames = await framesToTitle(url);
  const step = (name) => `${median(runs.map((r) => r[name])).toFixed(2)} s`;
  console.log("Start-up, cold cache (a new profile each run), medians of " +
    `${kRuns}: downloaded ${step("downloaded")}, runtime started ${step("started")}, ` +
    `first screen ${step("firstScreen")} (limit 5 s), title ${step("title")} of ` +
    `${runs.map((r) => r.title.toFixed(2)).join(", ")}`);
  console.log(`  the game's own splash and loading screens take ${frames} frames = ${(frames / 30).toFixed(2)} s` +
    " of game time between the first screen and the title");

  const withFrames = [], without = [];
  for (let i = 0; i < kRuns; ++i) {
    without.push(nativeRun([]));
    withFrames.push(nativeRun([`wait ${kBattleFrames / 30}`]));
  }
  const nativeStep = (median(withFrames) - median(without)) / kBattleFrames;
  const browserRuns = [];
  for (let i = 0; i < kRuns; ++i) browserRuns.push(await browserBattle(url));
  const browserStep = median(browserRuns.map((r) => r.step));
  const browserDrawn = median(browserRuns.map((r) => r.drawn));
  console.log(`Battle frame, stepped (no drawing): chromium ${(1e3 * browserStep).toFixed(3)} ms, native headless ` +
    `${(1e3 * nativeStep).toFixed(3)} ms: ratio ${(browserStep / nativeStep).toFixed(2)} (limit 2)`);
  const nativeDrawn = nativeDrawnFrame();
  console.log(`Battle frame, drawn at 768 x 1024 and read back: chromium ${(1e3 * browserDrawn).toFixed(2)} ms` +
    (nativeDrawn ? `, native software renderer ${(1e3 * nativeDrawn).toFixed(2)} ms: ratio ${(browserDrawn / nativeDrawn).toFixed(2)}` : ""));
} finally {
  server.close();
  rmSync(work, {recursive: true, force: true});
}
