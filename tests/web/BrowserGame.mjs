import {writeFileSync} from "node:fs";

// One page of the browser build in chromium, played like a finger plays it: the game says where a named
// node is (WebProbe), the finger is a real touch event on the canvas there. With "?frames=manual" the
// page runs no frame of its own; each command runs exactly the frames the desktop's script runner does,
// so the two builds reach the same moments.
const kFrame = 1 / 30;
// As long as the desktop's driver waits for a fade to end before it touches (5 s of game time).
const kMostFadeFrames = 150;

export class ScriptFailure extends Error {}

export class BrowserGame {
  constructor(page) {
    this.page = page;
  }

  // Waits (in real time) until the program has started and its data directory has been read in.
  async waitUntilReady(timeoutMs = 60000) {
    await this.page.waitForFunction(
      () => window.Module && Module.calledRun && Module._quillmoor_screen && Module.ccall("quillmoor_screen", "string", [], []) !== "",
      {timeout: timeoutMs, polling: 50});
  }

  call(name, returns, types = [], args = []) {
    return this.page.evaluate((n, r, t, a) => Module.ccall(n, r, t, a), name, returns, types, args);
  }

  screen() { return this.call("quillmoor_screen", "string"); }
  text(name) { return this.call("quillmoor_text", "string", ["string"], [name]); }
  async isVisible(name) { return (await this.call("quillmoor_is_visible", "number", ["string"], [name])) === 1; }
  savedCopies() { return this.call("quillmoor_saved_copies", "number"); }
  advance(frames) { return this.call("quillmoor_advance", null, ["number"], [frames]); }

  // Whole frames closest to seconds, at least one for any positive time (as Driver::framesFor).
  static framesFor(seconds) {
    if (!(seconds > 0)) return 0;
    return Math.max(1, Math.round(seconds / kFrame));
  }

  async waitForInput() {
    for (let i = 0; i < kMostFadeFrames; ++i) {
      if ((await this.call("quillmoor_input_held", "number")) === 0) return;
      await this.advance(1);
    }
    throw new ScriptFailure(`the screen is still fading to ${await this.screen()}`);
  }

  // Touch down on the node's centre, one frame, touch up: a real touch, through the page's canvas.
  async tap(name) {
    await this.waitForInput();
    const at = await this.call("quillmoor_locate", "string", ["string"], [name]);
    if (!at) throw new ScriptFailure(`tap ${name}: no visible node of that name on ${await this.screen()}`);
    const [x, y] = at.split(" ").map(Number);
    await this.page.touchscreen.touchStart(x, y);
    await this.advance(1);
    await this.page.touchscreen.touchEnd();
    await this.advance(0);
  }

  // The canvas as the player sees it, at the page's device pixel ratio, drawn as the game stands now. The
  // pixels are read in the same task as the drawing, while the drawing buffer still holds them.
  async screenshot(path) {
    const url = await this.page.evaluate(() => {
      Module._quillmoor_draw();
      return Module.canvas.toDataURL("image/png");
    });
    const png = Buffer.from(url.slice(url.indexOf(",") + 1), "base64");
    if (path) writeFileSync(path, png);
    return png;
  }

  // Runs one script line; screenshot lines are handed to onScreenshot(file). Throws ScriptFailure.
  async run(line, onScreenshot) {
    const words = line.replace(/\s+#.*$/, "").trim().split(/\s+/);
    if (!words[0] || words[0].startsWith("#")) return;
    const [command, ...rest] = words;
    const argument = rest.join(" ");
    switch (command) {
      case "wait":
        return this.advance(BrowserGame.framesFor(Number(rest[0])));
      case "tap":
        return this.tap(rest[0]);
      case "expect-scene": {
        const screen = await this.screen();
        if (screen !== rest[0]) throw new ScriptFailure(`expected the screen ${rest[0]}, found ${screen}`);
        return;
      }
      case "expect-visible":
        if (!(await this.isVisible(rest[0]))) throw new ScriptFailure(`${rest[0]} is not visible on ${await this.screen()}`);
        return;
      case "expect-text": {
        const expected = rest.slice(1).join(" ").replace(/\\n/g, "\n");
        const shown = await this.text(rest[0]);
        if (shown !== expected) throw new ScriptFailure(`${rest[0]} shows "${shown}", expected "${expected}"`);
        return;
      }
      case "screenshot":
        return onScreenshot(argument);
      default:
        throw new ScriptFailure(`the browser test does not play "${command}"`);
    }
  }

  async play(lines, onScreenshot = async () => {}) {
    for (const [index, line] of lines.entries()) {
      try {
        await this.run(line, onScreenshot);
      } catch (error) {
        if (error instanceof ScriptFailure) error.message = `line ${index + 1} (${line.trim()}): ${error.message}`;
        throw error;
      }
    }
  }
}
