// The browser build in the system's chromium, headless, driven from node through puppeteer-core, with a
// phone's viewport and touch: the first play by touch with its shots compared to the desktop build's,
// progress kept across a reload and across a killed and restarted browser, an offline start through the
// service worker, a second phone shape, no console error and no request leaving 127.0.0.1.
//   node browser_test.mjs --site DIR --quillmoor PROGRAM --script first_play.qms --work DIR
//     [--puppeteer DIR] [--chromium PATH]
// Exits 77 (skipped, with the reason) when chromium, puppeteer-core or the built site is missing.
import {spawnSync} from "node:child_process";
import {existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {delimiter, dirname, join, resolve} from "node:path";
import {fileURLToPath, pathToFileURL} from "node:url";

import {BrowserGame} from "./BrowserGame.mjs";
import {serveSite} from "./serve.mjs";

const kSkipped = 77;
// A browser shot, scaled to the design's 768 x 1024, may differ from the desktop's software-drawn shot by
// the GPU's filtering at the edges of scaled pictures and text: at most this mean difference per channel
// (0-255) and this share of pixels differing by more than kFarApart in some channel.
const kMeanTolerance = 4.0;
const kFarApart = 64;
const kFarShareTolerance = 0.02;
const kSeams = "seed=1&clock=1800000000&frames=manual";

function option(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

function skip(reason) {
  console.log(`web.browser: skipped: ${reason}`);
  process.exit(kSkipped);
}

function findChromium() {
  const chosen = option("chromium", process.env.QUILLMOOR_CHROMIUM);
  if (chosen) return existsSync(chosen) ? chosen : null;
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const path = join(dir, name);
      if (dir && existsSync(path)) return path;
    }
  }
  return null;
}

const site = resolve(option("site", "build-web/site"));
const quillmoor = option("quillmoor") && resolve(option("quillmoor"));
const script = option("script") && resolve(option("script"));
const work = resolve(option("work", mkdtempSync(join(tmpdir(), "quillmoor-web-"))));
const puppeteerDir = resolve(option("puppeteer", join(site, "..", "browser-test")));

const chromium = findChromium();
if (!chromium) skip("no chromium on PATH (scripts/web installs Debian's; --chromium or QUILLMOOR_CHROMIUM name another)");
if (!existsSync(join(site, "quillmoor.wasm"))) skip(`no browser build in ${site} (scripts/web builds it)`);
const puppeteerEntry = join(puppeteerDir, "node_modules", "puppeteer-core", "lib", "esm", "puppeteer", "puppeteer-core.js");
if (!existsSync(puppeteerEntry)) skip(`puppeteer-core is not installed in ${puppeteerDir} (scripts/web installs it)`);
const {default: puppeteer} = await import(pathToFileURL(puppeteerEntry).href);

rmSync(work, {recursive: true, force: true});
mkdirSync(work, {recursive: true});
const problems = [];
const failures = [];
let passed = 0;

async function check(name, body) {
  try {
    await body();
    ++passed;
    console.log(`ok: ${name}`);
  } catch (error) {
    failures.push(name);
    console.log(`FAILED: ${name}: ${error.stack || error}`);
  }
}

// The desktop build plays the same script headless; its shots are the reference.
function desktopShots() {
  const dir = join(work, "desktop");
  mkdirSync(dir, {recursive: true});
  const run = spawnSync(quillmoor, ["--headless", "--seed", "1", "--clock", "1800000000", "--data-dir", join(dir, "data"),
    "--script", script], {cwd: dir, env: {...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy"}, encoding: "utf8"});
  if (run.status !== 0) throw new Error(`the desktop build's run of ${script} failed:\n${run.stderr}`);
  return dir;
}

function launchArgs() {
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--use-gl=angle", "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"];
  // Chromium's sandbox does not run as root; the project's users are not root and keep it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return args;
}

async function launch(profile) {
  return puppeteer.launch({executablePath: chromium, headless: true, userDataDir: profile, args: launchArgs(),
    protocolTimeout: 120000});
}

// Every page is watched: console errors, uncaught exceptions and any request to another host fail the run.
async function openPage(browser, url, viewport) {
  const page = await browser.newPage();
  await page.emulate({viewport: {...viewport, isMobile: true, hasTouch: true},
    userAgent: "Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36"});
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console error: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("request", (request) => {
    const address = new URL(request.url());
    if (!["http:", "https:", "ws:", "wss:"].includes(address.protocol)) return;
    if (address.hostname !== "127.0.0.1") problems.push(`request outside 127.0.0.1: ${request.url()}`);
  });
  await page.goto(url, {waitUntil: "load"});
  return page;
}

// Mean difference per channel and the share of far-apart pixels of two PNGs, the first scaled to the
// second's size, measured by the browser's own canvas.
async function compareShots(page, shotPath, referencePath) {
  const toData = (path) => `data:image/png;base64,${readFileSync(path).toString("base64")}`;
  return page.evaluate(async (shot, reference, farApart) => {
    const load = (src) => new Promise((done, fail) => {
      const image = new Image();
      image.onload = () => done(image);
      image.onerror = fail;
      image.src = src;
    });
    const [a, b] = await Promise.all([load(shot), load(reference)]);
    const pixels = (image) => {
      const canvas = new OffscreenCanvas(b.width, b.height);
      const context = canvas.getContext("2d");
      context.imageSmoothingQuality = "high";
      context.drawImage(image, 0, 0, b.width, b.height);
      return context.getImageData(0, 0, b.width, b.height).data;
    };
    const p = pixels(a);
    const q = pixels(b);
    let total = 0;
    let far = 0;
    for (let i = 0; i < p.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(p[i + c] - q[i + c]);
        total += d;
        worst = Math.max(worst, d);
      }
      if (worst > farApart) ++far;
    }
    const count = p.length / 4;
    return {mean: total / (count * 3), farShare: far / count, width: b.width, height: b.height};
  }, toData(shotPath), toData(referencePath), kFarApart);
}

// The line-break tables of the desktop's tests (tests/engine_media/TextLayoutTest.cpp): every case's text,
// width and expected lines, read from its BreakCase{...} entries.
function lineBreakCases() {
  const source = readFileSync(resolve(dirname(fileURLToPath(import.meta.url)), "../engine_media/TextLayoutTest.cpp"), "utf8");
  const literal = String.raw`"((?:[^"\\]|\\.)*)"`;
  const entry = new RegExp(String.raw`BreakCase\{\s*${literal},\s*${literal},\s*(\d+),\s*\{((?:\s*${literal},?)*)\s*\}\}`, "g");
  const unescape = (text) => JSON.parse(`"${text}"`);
  return [...source.matchAll(entry)].map((m) => ({name: m[1], text: unescape(m[2]), width: Number(m[3]),
    expected: [...m[4].matchAll(new RegExp(literal, "g"))].map((e) => unescape(e[1]))}));
}

const kProgressKept = ["wait 8", "expect-scene TitleScene", "tap DebtBtn", "wait 0.3", "expect-scene DebtScene",
  "expect-text DebtLabel 借金残り:99,990,000G"];

const {server, url} = await serveSite(site, 0);
const address = `${url}index.html?${kSeams}`;
const profile = join(work, "profile");
let browser = null;
try {
  const desktop = desktopShots();
  browser = await launch(profile);
  let page = await openPage(browser, address, {width: 768, height: 1024, deviceScaleFactor: 2});
  let game = new BrowserGame(page);

  await check("the first play by touch matches the desktop's shots and saves", async () => {
    await game.waitUntilReady();
    const lines = readFileSync(script, "utf8").split("\n");
    const report = [];
    await game.play(lines, async (file) => {
      const shot = join(work, "browser", file);
      mkdirSync(join(shot, ".."), {recursive: true});
      await game.screenshot(shot);
      const difference = await compareShots(page, shot, join(desktop, file));
      report.push(`${file}: mean ${difference.mean.toFixed(2)}, far ${(100 * difference.farShare).toFixed(2)} %`);
      if (difference.mean > kMeanTolerance || difference.farShare > kFarShareTolerance) {
        throw new Error(`${file} differs from the desktop's: mean ${difference.mean.toFixed(2)} (at most ${kMeanTolerance}), ` +
          `${(100 * difference.farShare).toFixed(2)} % far apart (at most ${100 * kFarShareTolerance} %)`);
      }
    });
    console.log(`  shots against the desktop's: ${report.join("; ")}`);
    // Pictures within a tolerance could hide another box's reward or another floor; the saves cannot.
    // (The browser's are written beside the desktop's, under browser/data, to be compared by eye.)
    const saves = readdirSync(join(desktop, "data")).filter((name) => name.endsWith(".plist"));
    const browserSaves = await page.evaluate((names) => names.map((name) =>
      Module.FS.analyzePath(`/data/${name}`).exists ? Module.FS.readFile(`/data/${name}`, {encoding: "utf8"}) : null), saves);
    mkdirSync(join(work, "browser", "data"), {recursive: true});
    saves.forEach((name, i) => writeFileSync(join(work, "browser", "data", name), browserSaves[i] ?? ""));
    // The save transaction's record names its staged files as mkstemp made them: random on both sides.
    const unstaged = (text) => text?.replace(/\.tmp-[A-Za-z0-9]{6}</g, ".tmp-XXXXXX<");
    const differing = saves.filter((name, i) =>
      unstaged(browserSaves[i]) !== unstaged(readFileSync(join(desktop, "data", name), "utf8")));
    if (saves.length === 0 || differing.length > 0) {
      throw new Error(`the saved state differs from the desktop's in: ${differing.join(", ") || "(no desktop saves)"}`);
    }
    console.log(`  the saves (${saves.join(", ")}) equal the desktop's`);
  });

  await check("every text of the line-break tables splits as on the desktop", async () => {
    const cases = lineBreakCases();
    if (cases.length < 30) throw new Error(`only ${cases.length} cases read from the tables`);
    const wrong = [];
    for (const c of cases) {
      const lines = (await game.call("quillmoor_break_lines", "string", ["string", "number"], [c.text, c.width])).split("\n");
      if (JSON.stringify(lines) !== JSON.stringify(c.expected)) wrong.push(`${c.name}: ${JSON.stringify(lines)}`);
    }
    if (wrong.length > 0) throw new Error(wrong.join("\n"));
    console.log(`  ${cases.length} line-break cases split as on the desktop`);
  });

  await check("a reload keeps the progress", async () => {
    // The copy to the browser's storage is made between frames after the save.
    await page.waitForFunction(() => Module.quillmoorData && !Module.quillmoorData.busy, {polling: 50});
    await page.reload({waitUntil: "load"});
    game = new BrowserGame(page);
    await game.waitUntilReady();
    await game.play(kProgressKept);
  });

  await check("offline, the service worker starts the game to the title", async () => {
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active.state;
    });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 60000});
    await page.setOfflineMode(true);
    await page.reload({waitUntil: "load"});
    game = new BrowserGame(page);
    await game.waitUntilReady();
    await game.play(["wait 8", "expect-scene TitleScene"]);
    await game.screenshot(join(work, "browser", "offline_title.png"));
    await page.setOfflineMode(false);
  });

  await check("a killed browser restarted on the same profile keeps the progress", async () => {
    browser.process().kill("SIGKILL");
    await new Promise((done) => setTimeout(done, 500));
    browser = await launch(profile);
    page = await openPage(browser, address, {width: 768, height: 1024, deviceScaleFactor: 2});
    game = new BrowserGame(page);
    await game.waitUntilReady();
    await game.play(kProgressKept);
  });

  await check("a 390 x 844 phone letterboxes the design and takes touches through the same transform", async () => {
    await page.close();
    page = await openPage(browser, address, {width: 390, height: 844, deviceScaleFactor: 3});
    game = new BrowserGame(page);
    await game.waitUntilReady();
    await game.play(["wait 8", "expect-scene TitleScene"]);
    await game.screenshot(join(work, "browser", "title_390x844.png"));
    await game.play(["tap DebtBtn", "wait 0.3", "expect-scene DebtScene"]);
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    if (size[0] !== 390 * 3 || size[1] !== 844 * 3) throw new Error(`the canvas is ${size.join(" x ")} pixels`);
  });

  await check("no console error and no request outside 127.0.0.1", async () => {
    if (problems.length > 0) throw new Error(problems.join("\n"));
  });
} finally {
  if (browser) await browser.close().catch(() => {});
  server.close();
}

console.log(`web.browser: ${passed} passed, ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
