// What the browser tests and the benchmark share: Debian's chromium started headless through
// Playwright, the page opened from its file or from a small static server on loopback, and the
// program's screen driven and read as a user's browser would.
import { chromium } from "playwright-core";

import assert from "node:assert/strict";

import { existsSync, readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));

// The page under test: $QUENDARO_PAGE, or build-web/quendaro.html of this work tree.
export const pagePath = path.resolve(
  process.env.QUENDARO_PAGE || path.join(here, "..", "..", "..", "build-web", "quendaro.html"),
);
export const pageUrl = pathToFileURL(pagePath).href;

export const palette = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];
export const cyan = 3;
export const lightGrey = 7;
export const darkGrey = 8;
export const white = 15;
export const lightRed = 12;

// The hint line's texts, for the mouse and keys and for touch.
export const hints = {
  choice: "Alege cu un clic pe un buton",
  step: "Clic sau o tastă pentru pasul următor; Esc pentru ieșire",
};
export const touchHints = {
  choice: "Alege atingând un buton",
  step: "Atinge ecranul pentru pasul următor",
};

// Where the keypad's key for a digit is.
function digitKey(d) {
  return d === 0 ? [512, 412] : [477 + 35 * ((d - 1) % 3), 377 - 35 * Math.floor((d - 1) / 3)];
}

function findOnPath(name) {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.join(dir, name);
    if (dir && existsSync(candidate) && statSync(candidate).isFile()) return candidate;
  }
  throw new Error(`${name} is not on PATH: run scripts/check-web, which installs it`);
}

// Chromium with the given command-line switches besides the project's own.
export async function launch(extraArgs = []) {
  if (!existsSync(pagePath)) throw new Error(`${pagePath} is missing: run scripts/web first`);
  const args = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  args.push(...extraArgs);
  return chromium.launch({ executablePath: findOnPath("chromium"), args });
}

// Serves the page alone over HTTP on loopback, as any static web server would, and counts the
// requests it gets (requests()).
export async function serve() {
  const body = readFileSync(pagePath);
  const asked = [];
  const server = createServer((req, res) => {
    asked.push(req.url);
    if (req.url === "/" || req.url === "/quendaro.html") {
      res.writeHead(200, { "content-type": "text/html; charset=utf-8" });
      res.end(body);
    } else {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/quendaro.html`,
    requests: () => [...asked],
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// The program in one page of the browser, driven on its own screen's coordinates. errors
// gathers the page's script errors and what it logs as errors.
export class Screen {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on("pageerror", (e) => this.errors.push(e.message));
    page.on("console", (m) => {
      if (m.type() === "error") this.errors.push(`console: ${m.text()}`);
    });
  }

  // Opens the page and waits for the menu's wait, unless waitForMenu is false. The browser
  // prefers Romanian unless the options give another locale: the page starts in the browser's
  // language.
  static async open(browser, options = {}, url = pageUrl, waitForMenu = true) {
    const context = await browser.newContext({ locale: "ro-RO", ...options });
    const screen = new Screen(await context.newPage());
    await screen.page.goto(url);
    if (waitForMenu) await screen.until("choice");
    return screen;
  }

  close() {
    return this.page.context().close();
  }

  // Where the screen pixel (x, y) is on the page, in CSS pixels: its centre.
  async place(x, y) {
    const box = await this.page.locator("#screen").boundingBox();
    return [box.x + ((x + 0.5) * box.width) / 640, box.y + ((y + 0.5) * box.height) / 480];
  }

  async click(x, y) {
    const [px, py] = await this.place(x, y);
    await this.page.mouse.click(px, py);
  }

  async tap(x, y) {
    const [px, py] = await this.place(x, y);
    await this.page.touchscreen.tap(px, py);
  }

  key(name) {
    return this.page.keyboard.press(name);
  }

  until(state, timeout = 10000) {
    return this.page.waitForFunction((s) => quendaro.waitState() === s, state, { timeout });
  }

  untilPixel(x, y, colour, timeout = 10000) {
    return this.page.waitForFunction(
      ([x, y, c]) => quendaro.pixel(x, y) === c,
      [x, y, colour],
      { timeout },
    );
  }

  untilEnded(timeout = 10000) {
    return this.page.waitForFunction(
      () => quendaro.status().state === "ended",
      null,
      { timeout },
    );
  }

  pixel(x, y) {
    return this.page.evaluate(([x, y]) => quendaro.pixel(x, y), [x, y]);
  }

  status() {
    return this.page.evaluate(() => quendaro.status());
  }

  waits() {
    return this.page.evaluate(() => quendaro.waits());
  }

  text(selector) {
    return this.page.locator(selector).textContent();
  }

  // Does what it is given, then waits until the program has left the wait it was at and
  // reached its next one.
  async advance(action) {
    const seen = (await this.waits()).length;
    await action();
    await this.page.waitForFunction(
      (n) => quendaro.waits().length >= n + 2 && quendaro.waitState() !== "none",
      seen,
      { timeout: 30000 },
    );
  }

  // Keys in one-digit numbers on the keypad, each with its OK, which moves the ball to its row.
  async keyIn(numbers) {
    await this.untilPixel(502, 402, lightGrey);
    let seen = 0;
    for (const v of numbers) {
      await this.until("choice");
      await this.click(...digitKey(v));
      await this.until("choice");
      seen = (await this.waits()).length;
      await this.click(582, 360);
    }
    // The keypad waits for keys while each ball flies, and ends when the last one is in its
    // place: a key pressed before then would fall to the keypad, not to the next screen.
    await this.page.waitForFunction(
      (n) => quendaro.waits().slice(n).some((w) => w.state === "none"),
      seen,
      { timeout: 10000 },
    );
  }

  // From the menu through the count dialog of sorting lesson k (1..3) and the keypad to the
  // lesson's first step.
  async startSortingLesson(k, numbers) {
    await this.click(300, 160 + 40 * k);
    await this.untilPixel(205, 185, white);
    for (let n = 9; n > numbers.length; --n) {
      await this.until("choice");
      await this.click(357, 239); // "<"
    }
    await this.click(260, 275); // OK
    await this.keyIn(numbers);
    await this.until("step");
  }

  startSelectionSort() {
    return this.startSortingLesson(1, [3, 1, 2]);
  }

  // The merge lesson, from the menu to its first step: two sequences of 2 to 5 balls.
  async startMerge(a, b) {
    await this.advance(() => this.click(300, 320));
    for (const [y, count] of [[219, a.length], [249, b.length]])
      for (let n = 5; n > count; --n) {
        await this.until("choice");
        await this.click(357, y); // "<"
      }
    await this.click(235, 280); // OK
    await this.keyIn(a);
    await this.keyIn(b);
    await this.until("step");
  }

  // The time from the end of a step's wait to the next step, in milliseconds, for each step
  // of this run: an exchange of two balls is almost all of its step.
  async stepTimes() {
    const log = await this.waits();
    const times = [];
    for (let i = 1; i < log.length; ++i)
      if (log[i - 1].state === "none" && log[i].state === "step")
        times.push(log[i].t - log[i - 1].t);
    return times;
  }

  // The colour the canvas holds for the screen pixel (x, y), as [red, green, blue, alpha]: the
  // canvas may hold each screen pixel as a square of several of its own.
  canvasPixel(x, y) {
    return this.page.evaluate(([x, y]) => {
      const c = document.getElementById("screen");
      const k = c.width / 640;
      const g = c.getContext("2d");
      const at = (v) => Math.floor((v + 0.5) * k);
      return Array.from(g.getImageData(at(x), at(y), 1, 1).data);
    }, [x, y]);
  }

  // Where the focus is: the element's id, or its text when it has none.
  focused() {
    return this.page.evaluate(() => {
      const f = document.activeElement;
      return f ? f.id || f.textContent.trim() : null;
    });
  }

  // The processor time the page's renderer uses over the next few seconds, in % of a core:
  // the whole process, and the tasks of its main thread (Chromium's performance metrics).
  async processorUse(seconds) {
    const cdp = await this.page.context().newCDPSession(this.page);
    await cdp.send("Performance.enable");
    const read = async () => {
      const { metrics } = await cdp.send("Performance.getMetrics");
      return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
    };
    const a = await read();
    await this.page.waitForTimeout(seconds * 1000);
    const b = await read();
    await cdp.detach();
    const wall = b.Timestamp - a.Timestamp;
    return {
      process: (100 * (b.ProcessTime - a.ProcessTime)) / wall,
      tasks: (100 * (b.TaskDuration - a.TaskDuration)) / wall,
    };
  }

  // The page as the browser shows it, in device pixels, read in a page of its own.
  async shot() {
    const png = await this.page.screenshot();
    const reader = await this.page.context().newPage();
    const size = await reader.evaluate(async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      window.shot = g.getImageData(0, 0, bitmap.width, bitmap.height);
      return { width: bitmap.width, height: bitmap.height };
    }, png.toString("base64"));
    return new Shot(png, size, reader);
  }
}

// A screenshot of the page: its colours as 0xRRGGBB, at a point or over a rectangle.
class Shot {
  constructor(png, size, reader) {
    Object.assign(this, { png, reader }, size);
  }

  rgb(x, y) {
    return this.colours(x, y, x, y).then((c) => c[0]);
  }

  // The distinct colours of the rectangle from (x1, y1) to (x2, y2), both included.
  colours(x1, y1, x2, y2) {
    return this.reader.evaluate(
      ([x1, y1, x2, y2]) => {
        const { width, data } = window.shot;
        const found = new Set();
        for (let y = y1; y <= y2; ++y)
          for (let x = x1; x <= x2; ++x) {
            const i = 4 * (y * width + x);
            found.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
          }
        return [...found];
      },
      [x1, y1, x2, y2].map(Math.round),
    );
  }

  close() {
    return this.reader.close();
  }
}

// The page's usual sizes in the tests: a classroom's 1280x720, and a phone held upright.
export const desktop = { viewport: { width: 1280, height: 720 } };
export const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

// Opens the page (at url, else the page itself) in the browser, runs the body and closes the
// page again; a script error in the page fails the test.
export async function withScreen(browser, options, body, url) {
  const s = await Screen.open(browser, options, url);
  try {
    await body(s);
    assert.deepEqual(s.errors, []);
  } finally {
    await s.close();
  }
}
