// The web edition in a real browser: Debian's chromium, headless, driven by Playwright. The
// page's read-only hook (window.quendaro) tells what the program drew and waits for.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import {
  Screen,
  cyan,
  desktop,
  darkGrey,
  hints,
  launch,
  lightGrey,
  lightRed,
  pagePath,
  palette,
  phone,
  serve,
  touchHints,
  white,
  withScreen,
} from "./browser.js";

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

// Points of the menu and their colours.
const menuPixels = [
  ...[0, 1, 2, 3].flatMap((k) => [
    [[197, 192 + 40 * k], lightGrey], // face
    [[300, 190 + 40 * k], white], // top edge, one pixel wide
    [[300, 210 + 40 * k], darkGrey], // bottom edge
  ]),
  [[502, 402], lightGrey],
  [[5, 5], cyan],
  [[630, 470], cyan],
  [[320, 300], cyan],
];

const rgbOf = (c) => [(c >> 16) & 255, (c >> 8) & 255, c & 255];
const distance = (a, b) =>
  rgbOf(a).reduce((sum, v, i) => sum + (v - rgbOf(b)[i]) ** 2, 0);

// The room the bar and the hint leave the screen, in CSS pixels: the page less its margins and
// everything above and below the screen with the gaps between them.
async function room(s) {
  return s.page.evaluate(() => {
    const stage = document.getElementById("stage");
    const style = getComputedStyle(stage);
    const gap = parseFloat(style.rowGap);
    let height = innerHeight - 2 * parseFloat(style.paddingTop);
    for (const part of stage.children)
      if (part.id !== "frame" && part.getClientRects().length)
        height -= part.getBoundingClientRect().height + gap;
    return { width: innerWidth - 2 * parseFloat(style.paddingLeft), height };
  });
}

// Checks that every screen pixel shows in its own colour at its centre: exactly, where its
// neighbours have its colour too, and otherwise nearer its own colour than any of theirs (an
// edge between two colours blends over one device pixel); a grid of points over the whole
// screen and the menu's own points, read on the canvas. And that the browser shows the canvas
// as it is, one canvas pixel on each device pixel: a patch of it is found in a screenshot.
async function checkShownPixels(s) {
  const box = await s.page.locator("#screen").boundingBox();
  const ratio = await s.page.evaluate(() => devicePixelRatio);
  const { points, size, patch } = await s.page.evaluate((extra) => {
    const c = document.getElementById("screen");
    const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    const at = (x, y) => {
      const i = 4 * (y * c.width + x);
      return (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    };
    const found = [];
    const add = (x, y) => {
      const around = [];
      const clamp = (v, hi) => Math.min(hi, Math.max(0, v));
      for (let dy = -1; dy <= 1; ++dy)
        for (let dx = -1; dx <= 1; ++dx)
          around.push(quendaro.pixel(clamp(x + dx, 639), clamp(y + dy, 479)));
      const shown = at(
        Math.floor(((x + 0.5) * c.width) / 640),
        Math.floor(((y + 0.5) * c.height) / 480),
      );
      found.push({ x, y, colour: quendaro.pixel(x, y), around, shown });
    };
    for (let y = 1; y < 480; y += 7) for (let x = 2; x < 640; x += 5) add(x, y);
    for (const [x, y] of extra) add(x, y);
    // The middle of the menu's title, where black strokes cross the cyan.
    const patch = { x: Math.floor(c.width * 0.4), y: Math.floor(c.height * 0.08), w: 64, h: 40 };
    patch.pixels = [];
    for (let y = 0; y < patch.h; ++y)
      for (let x = 0; x < patch.w; ++x) patch.pixels.push(at(patch.x + x, patch.y + y));
    return { points: found, size: [c.width, c.height], patch };
  }, menuPixels.map(([p]) => p));
  assert.deepEqual(
    size,
    [Math.round(box.width * ratio), Math.round(box.height * ratio)],
    "a canvas pixel for each device pixel",
  );

  let exact = 0;
  for (const { x, y, colour, around, shown } of points) {
    const own = palette[colour];
    if (around.every((c) => c === colour)) {
      assert.equal(shown.toString(16), own.toString(16), `screen pixel ${x},${y}`);
      ++exact;
    } else {
      for (const c of around)
        if (c !== colour)
          assert.ok(
            distance(shown, own) < distance(shown, palette[c]),
            `screen pixel ${x},${y}: ${shown.toString(16)} is nearer ` +
              `${palette[c].toString(16)} than ${own.toString(16)}`,
          );
    }
  }
  assert.ok(exact > 0.8 * points.length, `${exact} of ${points.length} points inside one colour`);

  const shot = await s.shot();
  try {
    const found = await shot.reader.evaluate(
      ([patch, x0, y0]) => {
        const { width, data } = window.shot;
        for (let oy = -2; oy <= 2; ++oy)
          for (let ox = -2; ox <= 2; ++ox) {
            let same = true;
            for (let y = 0; y < patch.h && same; ++y)
              for (let x = 0; x < patch.w && same; ++x) {
                const i = 4 * ((y0 + oy + patch.y + y) * width + x0 + ox + patch.x + x);
                const rgb = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
                same = rgb === patch.pixels[y * patch.w + x];
              }
            if (same) return [ox, oy];
          }
        return null;
      },
      [patch, Math.round(box.x * ratio), Math.round(box.y * ratio)],
    );
    assert.ok(found, "the canvas shown as it is");
  } finally {
    await shot.close();
  }
}

const atRatio1 = (width, height) => ({ viewport: { width, height } });
const phoneSideways = { ...phone, viewport: { width: 844, height: 390 } };

// Each size with a point of the first menu button just inside its corner: a click there lands
// on the button only where the page takes it to the right screen pixel.
for (const [name, options, corner] of [
  ["1366x768", atRatio1(1366, 768), [196, 191]],
  ["1280x720", desktop, [444, 209]],
  ["1024x768", atRatio1(1024, 768), [196, 209]],
  ["1920x1080", atRatio1(1920, 1080), [444, 191]],
  ["1292x1040, twice the screen's size", atRatio1(1292, 1040), [196, 191]],
  ["a phone upright, 390x844 at 3", phone, [444, 209]],
  ["a phone on its side, 844x390 at 3", phoneSideways, [196, 209]],
]) {
  test(`at ${name} the screen fills its room, sharp, and takes clicks where they are shown`, () =>
    withScreen(browser, options, async (s) => {
      const { width, height } = options.viewport;
      const box = await s.page.locator("#screen").boundingBox();
      const bar = await s.page.locator("#bar").boundingBox();
      const hint = await s.page.locator("#hint").boundingBox();
      assert.ok(box.x >= 0 && box.x + box.width <= width + 0.5, "inside the page across");
      assert.ok(box.y >= bar.y + bar.height && box.y + box.height <= hint.y + 0.5, "between");
      assert.ok(Math.abs(box.width * 3 - box.height * 4) <= 1, "4:3 kept");
      assert.ok(Math.abs(box.x + box.width / 2 - width / 2) <= 1, "centred");
      const r = await room(s);
      assert.ok(
        box.width >= r.width - 4 || box.height >= r.height - 4,
        `${box.width}x${box.height} fills a room of ${r.width}x${r.height}`,
      );
      if (name.includes("twice")) {
        assert.equal(box.width, 1280, "a whole scale");
        const shot = await s.shot();
        try {
          const title = await shot.colours(box.x + 200, box.y + 70, box.x + 1080, box.y + 240);
          assert.deepEqual(title.sort(), [palette[0], palette[cyan]].sort(), "no blended pixels");
        } finally {
          await shot.close();
        }
      }

      for (const [[x, y], colour] of menuPixels)
        assert.equal(await s.pixel(x, y), colour, `${x},${y}`);
      await checkShownPixels(s);

      await (options.hasTouch ? s.tap(...corner) : s.click(...corner));
      await s.untilPixel(205, 185, white); // the count dialog
    }));
}

test("the screen is the same program's screen at every size", async () => {
  const screens = [];
  for (const options of [desktop, phone, atRatio1(1920, 1080)])
    await withScreen(browser, options, async (s) => {
      screens.push(await s.page.evaluate(() => quendaro.screen()));
    });
  assert.equal(screens[0].length, 640 * 480);
  assert.ok(screens.every((x) => x === screens[0]));
});

test("served by a static web server, the page asks for nothing but itself", async () => {
  const server = await serve();
  try {
    await withScreen(
      browser,
      desktop,
      async (s) => {
        assert.equal(await s.pixel(5, 5), cyan);
        assert.equal(await s.page.title(), "quendaro");
        assert.equal(await s.page.getAttribute("html", "lang"), "ro");
        assert.deepEqual(await s.canvasPixel(5, 5), [0x00, 0xaa, 0xaa, 0xff]);
        await s.page.waitForTimeout(500);
      },
      server.url,
    );
    assert.deepEqual(server.requests(), ["/quendaro.html"]);
  } finally {
    await server.close();
  }
});

test("the file carries its icon from the start, the program's own", async () => {
  const html = readFileSync(pagePath, "utf8");
  const head = html.slice(0, html.indexOf("<script"));
  const icon = head.match(
    /<link rel="icon" type="image\/png" href="data:image\/png;base64,([^"]+)">/,
  );
  assert.ok(icon, "an icon link in the head, before any script");
  const png = Buffer.from(icon[1], "base64");
  assert.equal(png.subarray(1, 4).toString(), "PNG");
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [32, 32]);
  await withScreen(browser, desktop, async (s) => {
    // The icon as the browser reads it: the three balls' colours on black.
    const colours = await s.page.evaluate(async () => {
      const img = new Image();
      img.src = document.querySelector('link[rel="icon"]').href;
      await img.decode();
      const g = new OffscreenCanvas(32, 32).getContext("2d");
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, 32, 32).data;
      const found = new Set();
      for (let i = 0; i < d.length; i += 4) found.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      return [...found];
    });
    const rgb = colours.map(rgbOf);
    assert.ok(colours.includes(0), "black");
    assert.ok(rgb.some(([r, g, b]) => r > 200 && g < 120 && b < 120), "the red ball");
    assert.ok(rgb.some(([r, g, b]) => g > 200 && r < 120 && b < 120), "the green ball");
    assert.ok(rgb.some(([r, g, b]) => r > 120 && r === g && g === b), "the white ball");
    assert.equal(await s.page.locator('link[rel="icon"]').count(), 1);
  });
});

test("a whole selection sort of 3 1 2 with clicks and keys, to the end and a new start", () =>
  withScreen(browser, desktop, async (s) => {
    assert.equal(await s.text("#hint"), hints.choice);
    await s.startSelectionSort();
    assert.equal(await s.pixel(20 + 15, 200), lightRed, "the first ball turned red");
    assert.equal(await s.text("#hint"), hints.step);

    const ways = [
      () => s.click(10, 10),
      () => s.key("Enter"),
      () => s.key(" "),
      () => s.key("a"),
      () => s.key("ArrowRight"),
    ];
    let steps = 0;
    while ((await s.page.evaluate(() => quendaro.waitState())) === "step") {
      assert.equal(await s.text("#hint"), hints.step);
      await s.advance(ways[steps % ways.length]);
      ++steps;
      assert.ok(steps <= 9, "more waits than the lesson has");
    }
    // Two places, four waits each, and the end message.
    assert.equal(steps, 9);
    await s.untilPixel(5, 5, cyan);
    assert.equal(await s.pixel(197, 192), lightGrey, "the menu is back");
    assert.equal(await s.text("#hint"), hints.choice);

    await s.click(540, 420); // Iesire
    await s.untilEnded();
    assert.equal(await s.text("#end-text"), "Programul s-a terminat.");
    assert.ok(await s.page.locator("#end").isVisible());
    const ended = await s.status();
    assert.equal(ended.exitCode, 0);
    assert.equal(ended.sleeping, false, "nothing is left running");

    await s.page.click("#again");
    await s.until("choice");
    assert.equal(await s.pixel(5, 5), cyan);
    assert.equal((await s.status()).run, 2);
    assert.ok(!(await s.page.locator("#end").isVisible()));
  }));

for (const [name, start] of [
  ["bubble sort", (s) => s.startSortingLesson(2, [3, 1, 2])],
  ["insertion sort", (s) => s.startSortingLesson(3, [3, 1, 2])],
  ["merge", (s) => s.startMerge([3, 1, 2], [6, 5])],
]) {
  test(`the ${name} lesson runs to its end in the page, at 4x`, () =>
    withScreen(browser, desktop, async (s) => {
      await s.page.click('#speeds button[data-speed="4"]');
      await start(s);
      for (let steps = 0; (await s.page.evaluate(() => quendaro.waitState())) === "step"; ) {
        await s.advance(() => s.click(10, 10));
        assert.ok(++steps < 60, "the lesson does not end");
      }
      await s.untilPixel(5, 5, cyan);
      assert.equal((await s.status()).state, "running");
    }));
}

test("Escape at a lesson's wait ends the program over its last screen", () =>
  withScreen(browser, desktop, async (s) => {
    await s.startSelectionSort();
    await s.key("Escape");
    await s.untilEnded();
    assert.equal(await s.text("#end-text"), "Programul s-a terminat.");
    const status = await s.status();
    assert.equal(status.exitCode, 0);
    // The lesson's screen stays under the message: the red ball of the first place, its edge
    // one pixel wide on black.
    assert.equal(await s.pixel(35, 200), lightRed);
    const [r, g, b] = await s.canvasPixel(35, 200);
    const shown = (r << 16) | (g << 8) | b;
    assert.ok(distance(shown, palette[lightRed]) < distance(shown, 0), shown.toString(16));
    await s.page.waitForTimeout(500);
    const later = await s.status();
    assert.equal(later.sleeping, false, "nothing is left running");
    assert.equal(later.frames, status.frames, "and nothing is drawn any more");
  }));

test("back to the menu in the middle of an exchange: the program starts afresh", () =>
  withScreen(browser, desktop, async (s) => {
    await s.startSelectionSort();
    await s.advance(() => s.click(10, 10)); // the red ball's wait
    await s.click(10, 10); // the green ball's wait: the exchange begins
    await s.page.waitForTimeout(300);
    assert.equal(await s.page.evaluate(() => quendaro.waitState()), "none", "mid-exchange");
    await s.page.click("#restart");
    await s.until("choice");
    assert.equal((await s.status()).run, 2);
    assert.equal(await s.text("#hint"), hints.choice);
    // Long after the old exchange would have ended, the new menu is all there is.
    await s.page.waitForTimeout(1500);
    for (const [[x, y], colour] of menuPixels) assert.equal(await s.pixel(x, y), colour);
    assert.equal(await s.page.evaluate(() => quendaro.waitState()), "choice");
    assert.deepEqual((await s.waits()).map((w) => w.state), ["choice"]);
  }));

// Waits until the program is at the given step of a lesson (0: outside the steps) and waits
// there.
function untilStep(s, step, state = "step") {
  return s.page.waitForFunction(
    ([n, st]) => quendaro.status().step === n && quendaro.waitState() === st,
    [step, state],
    { timeout: 20000 },
  );
}

test("the bar's button, Ctrl+Z and a right click each go back a step, the screen as it was", () =>
  withScreen(browser, desktop, async (s) => {
    await s.page.click('#speeds button[data-speed="4"]');
    await s.startSelectionSort();
    await untilStep(s, 1);
    const screens = [null, await s.page.evaluate(() => quendaro.screen())];
    for (const n of [2, 3]) {
      await s.advance(() => s.click(10, 10));
      await untilStep(s, n);
      screens[n] = await s.page.evaluate(() => quendaro.screen());
    }
    assert.equal(await s.page.getAttribute("#hint", "data-step"), "Pasul 3");
    assert.equal(await s.text("#hint"), hints.step);

    const ways = [
      ["the bar's button", () => s.page.click("#back")],
      ["Ctrl+Z", () => s.page.keyboard.press("Control+z")],
    ];
    let at = 3;
    for (const [name, back] of ways) {
      await back();
      await untilStep(s, at - 1);
      --at;
      assert.equal(await s.page.evaluate(() => quendaro.screen()), screens[at], name);
      assert.equal(await s.page.getAttribute("#hint", "data-step"), `Pasul ${at}`, name);
    }
    await s.advance(() => s.click(10, 10));
    await untilStep(s, 2);
    assert.equal(await s.page.evaluate(() => quendaro.screen()), screens[2], "on again");
    await s.click(10, 10);
    const [x, y] = await s.place(10, 10);
    await untilStep(s, 3);
    await s.page.mouse.click(x, y, { button: "right" });
    await untilStep(s, 2);
    assert.equal(await s.page.evaluate(() => quendaro.screen()), screens[2], "a right click");
    assert.equal((await s.status()).run, 1, "the same run of the program");
  }));

test("at the menu of a fresh start going back does nothing; from the count dialog, the menu", () =>
  withScreen(browser, desktop, async (s) => {
    const menu = await s.page.evaluate(() => quendaro.screen());
    await s.page.click("#back"); // nothing before the first menu
    await s.page.waitForTimeout(300);
    assert.equal(await s.page.evaluate(() => quendaro.screen()), menu);
    await s.click(300, 200);
    await s.untilPixel(205, 185, white);
    await s.until("choice");
    await s.page.waitForTimeout(200);
    await s.page.keyboard.press("Control+z");
    await s.untilPixel(5, 5, cyan);
    await s.page.waitForTimeout(300);
    assert.equal(await s.page.evaluate(() => quendaro.screen()), menu, "the menu again");
    assert.equal(await s.page.evaluate(() => quendaro.waitState()), "choice");
  }));

test("an Escape by mistake: the end message goes back to the last wait before the end", () =>
  withScreen(browser, desktop, async (s) => {
    await s.page.click('#speeds button[data-speed="4"]');
    await s.startSelectionSort();
    await s.advance(() => s.click(10, 10));
    await untilStep(s, 2);
    const second = await s.page.evaluate(() => quendaro.screen());
    await s.key("Escape");
    await s.untilEnded();
    assert.ok(await s.page.locator("#end-back").isVisible());
    await s.page.click("#end-back");
    await untilStep(s, 2);
    assert.equal(await s.page.evaluate(() => quendaro.screen()), second);
    assert.equal((await s.status()).state, "running");
    assert.ok(!(await s.page.locator("#end").isVisible()));
    await s.advance(() => s.click(10, 10));
    await untilStep(s, 3);
  }));

test("playing on its own: the steps go on by themselves and stop at the end message", () =>
  withScreen(browser, desktop, async (s) => {
    await s.page.click('#speeds button[data-speed="4"]');
    await s.page.click("#auto");
    assert.equal(await s.page.getAttribute("#auto", "aria-pressed"), "true");
    await s.startSortingLesson(2, [3, 1, 2]);
    // Nothing presses the menu, the dialog or the keypad: the run came there by clicks alone,
    // and from here the lesson goes on with no more input, to its end message.
    await s.page.waitForFunction(
      () => quendaro.status().auto === false && quendaro.waitState() === "step",
      null,
      { timeout: 30000 },
    );
    assert.equal(await s.page.getAttribute("#auto", "aria-pressed"), "false");
    await s.page.waitForTimeout(1500);
    const state = await s.page.evaluate(() => quendaro.waitState());
    assert.equal(state, "step", "the end message stays");
  }));

test("taps on a touch screen choose buttons: a lesson, then Cancel", () =>
  withScreen(browser, phone, async (s) => {
    await s.tap(300, 200);
    await s.untilPixel(205, 185, white);
    await s.until("choice");
    await s.tap(380, 275); // Cancel
    await s.untilPixel(5, 5, cyan);
    await s.until("choice");
    assert.equal(await s.pixel(197, 192), lightGrey);
  }));

test("a press dragged off the screen is still released there", () =>
  withScreen(browser, desktop, async (s) => {
    const [x, y] = await s.place(540, 420); // Iesire
    await s.page.mouse.move(x, y);
    await s.page.mouse.down();
    await s.untilPixel(520, 400, darkGrey); // pushed
    await s.page.mouse.move(5, 5, { steps: 4 }); // off the screen, onto the page
    await s.page.mouse.up();
    await s.untilEnded();
  }));

test("in full screen on 1280x720 the screen is 960x720, the bar comes and goes", () =>
  withScreen(browser, desktop, async (s) => {
    const label = (text) =>
      s.page.waitForFunction((t) => document.getElementById("fullscreen").textContent === t, text);
    const barShown = () =>
      s.page.evaluate(() => {
        const r = document.getElementById("bar").getBoundingClientRect();
        return r.bottom > 0 && getComputedStyle(document.getElementById("bar")).opacity === "1";
      });
    await s.page.click("#fullscreen");
    await label("Ieși din ecran complet");
    assert.equal(await s.page.evaluate(() => document.fullscreenElement?.id), "stage");
    assert.equal(await s.focused(), "screen", "a click gives the keys back to the screen");
    const box = await s.page.locator("#screen").boundingBox();
    assert.deepEqual([box.x, box.y, box.width, box.height], [160, 0, 960, 720]);
    assert.ok(await barShown(), "shown on entering, to say how to leave");

    // Away after a few seconds without the pointer near the top.
    await s.page.mouse.move(640, 500);
    await s.page.waitForFunction(
      () => document.getElementById("stage").classList.contains("away"),
      null,
      { timeout: 6000 },
    );
    await s.page.waitForTimeout(400);
    assert.ok(!(await barShown()));
    await checkShownPixels(s);
    await s.click(444, 191); // still where it is shown, with the bar away
    await s.untilPixel(205, 185, white);

    await s.page.mouse.move(640, 10);
    await s.page.waitForTimeout(400);
    assert.ok(await barShown(), "back at the top");
    await s.page.click("#fullscreen");
    await label("Ecran complet");
    assert.equal(await s.page.evaluate(() => document.fullscreenElement), null);
    assert.equal(await s.focused(), "screen");
    const back = await s.page.locator("#screen").boundingBox();
    const r = await room(s);
    assert.ok(back.height < 720 && back.height >= r.height - 4, `${back.height} high again`);
  }));

test("at 2x an exchange of neighbours takes half its time at 1x", () =>
  withScreen(browser, desktop, async (s) => {
    await s.startSelectionSort();
    for (let k = 0; k < 5; ++k) await s.advance(() => s.click(10, 10));
    await s.page.click('#speeds button[data-speed="2"]');
    assert.equal((await s.status()).speed, 2);
    await s.advance(() => s.click(10, 10));
    const times = await s.stepTimes();
    const [slow, fast] = [times[2], times[6]];
    assert.ok(slow >= 1199, `an exchange at 1x never beats its 1.2 s pace: ${slow} ms`);
    assert.ok(fast / slow > 0.4 && fast / slow < 0.6, `${fast} ms at 2x, ${slow} ms at 1x`);
  }));

test("the keys the program takes do nothing else; the browser keeps its own", () =>
  withScreen(browser, desktop, async (s) => {
    assert.equal(await s.page.evaluate(() => document.activeElement.id), "screen", "focus at load");
    await s.startSelectionSort();
    await s.page.evaluate(() => {
      window.seen = [];
      window.addEventListener("keydown", (e) => seen.push([e.key, e.defaultPrevented]));
    });
    for (const key of [" ", "ArrowDown", "Backspace"]) await s.advance(() => s.key(key));
    assert.equal(await s.page.evaluate(() => window.scrollY), 0);

    const before = (await s.waits()).length;
    const browserKeys = [
      { key: "F5" },
      { key: "F11" },
      { key: "F12" },
      { key: "r", ctrlKey: true },
      { key: "ArrowLeft", altKey: true },
      { key: "c", metaKey: true },
    ];
    await s.page.evaluate((keys) => {
      for (const k of keys)
        window.dispatchEvent(new KeyboardEvent("keydown", { ...k, cancelable: true }));
    }, browserKeys);
    await s.page.waitForTimeout(200);
    assert.equal((await s.waits()).length, before, "none of them reached the program");
    assert.deepEqual(await s.page.evaluate(() => seen), [
      [" ", true],
      ["ArrowDown", true],
      ["Backspace", true],
      ...browserKeys.map((k) => [k.key, false]),
    ]);

    // A click on a control leaves the keys with the screen.
    await s.page.click('#speeds button[data-speed="1"]');
    assert.equal(await s.page.evaluate(() => document.activeElement.id), "screen");
  }));

test("the page rests while the menu waits: at most 1% of a core", () =>
  withScreen(browser, desktop, async (s) => {
    await s.page.waitForTimeout(1000);
    const use = await s.processorUse(5);
    assert.ok(use.process <= 1, `${use.process.toFixed(2)}% of a core`);
    assert.equal(await s.page.evaluate(() => quendaro.waitState()), "choice");
  }));

// The bar's controls in their order, as Tab reaches them.
const barOrder = [
  "fullscreen",
  "restart",
  "RO",
  "EN",
  "back",
  "method-toggle",
  "0,25×",
  "0,5×",
  "1×",
  "2×",
  "4×",
  "auto",
  "about-open",
];

test("with a keyboard alone: Tab to the bar and back, Enter and Space on its controls", () =>
  withScreen(browser, desktop, async (s) => {
    await s.startSelectionSort();
    const outline = () =>
      s.page.evaluate(() => {
        const st = getComputedStyle(document.activeElement);
        return `${st.outlineStyle} ${st.outlineWidth}`;
      });

    await s.key("Tab");
    assert.equal(await s.focused(), barOrder[0], "Tab from the screen reaches the bar");
    assert.equal(await outline(), "solid 3px", "the focus is visible");
    for (const name of barOrder.slice(1)) {
      await s.key("Tab");
      assert.equal(await s.focused(), name);
    }
    await s.key("Tab");
    assert.equal(await s.focused(), "screen", "past the last control, back to the screen");
    assert.equal(await outline(), "solid 3px", "the screen shows its focus too");
    await s.key("Shift+Tab");
    assert.equal(await s.focused(), "about-open", "Shift+Tab from the screen, the last control");
    for (let n = 0; n < 3; ++n) await s.key("Shift+Tab");
    assert.equal(await s.focused(), "2×");

    // Enter and Space press the control, and reach no further: the lesson keeps its step.
    const waits = (await s.waits()).length;
    await s.key("Enter");
    assert.equal((await s.status()).speed, 2);
    assert.equal(await s.focused(), "2×", "the focus stays where the keys put it");
    await s.key("Shift+Tab");
    await s.key(" ");
    assert.equal((await s.status()).speed, 1);
    const pressed = await s.page.getAttribute('#speeds button[data-speed="1"]', "aria-pressed");
    assert.equal(pressed, "true");
    await s.page.waitForTimeout(300);
    assert.equal((await s.waits()).length, waits, "the program got none of these keys");

    // The focus in a picture: a light yellow ring around the focused control.
    const button = await s.page.locator('#speeds button[data-speed="1"]').boundingBox();
    const shot = await s.shot();
    try {
      const { x, y, width } = button;
      const ring = await shot.colours(x - 4, y - 4, x + width + 3, y - 3);
      assert.ok(ring.includes(palette[14]), "a ring drawn");
    } finally {
      await shot.close();
    }

    // From the bar back to the screen, a key moves the lesson on again.
    for (let n = 0; n < 5; ++n) await s.key("Tab");
    assert.equal(await s.focused(), "screen");
    await s.advance(() => s.key("Enter"));

    // A click on the screen takes the keys back from a control, and shows no ring there.
    await s.key("Tab");
    await s.click(10, 10);
    assert.equal(await s.focused(), "screen");
    assert.match(await outline(), /^none/);
  }));

test("Enter on the bar's controls: back to the menu, full screen, About", () =>
  withScreen(browser, desktop, async (s) => {
    await s.startSelectionSort();
    await s.key("Tab");
    await s.key("Tab");
    assert.equal(await s.focused(), "restart");
    await s.key("Enter");
    await s.until("choice");
    assert.equal((await s.status()).run, 2);

    await s.key("Shift+Tab");
    assert.equal(await s.focused(), "about-open");
    await s.key("Enter");
    assert.ok(await s.page.locator("#about").isVisible());
    await s.key("Escape");
    assert.ok(!(await s.page.locator("#about").isVisible()));
    assert.equal((await s.status()).state, "running", "Escape closed the box, not the program");
    assert.equal(await s.focused(), "about-open", "back where the box was opened");
    await s.key("Tab");
    assert.equal(await s.focused(), "screen");

    await s.key("Tab");
    await s.key("Enter");
    await s.page.waitForFunction(() => document.fullscreenElement !== null);
    await s.key("Enter");
    await s.page.waitForFunction(() => document.fullscreenElement === null);
  }));

test("About tells the lesson, its keys and the suite's version", () =>
  withScreen(browser, desktop, async (s) => {
    const here = path.dirname(fileURLToPath(import.meta.url));
    const cmake = readFileSync(path.join(here, "..", "..", "..", "CMakeLists.txt"), "utf8");
    const version = cmake.match(/project\(\S+ VERSION ([0-9.]+)/)[1];
    await s.page.click("#about-open");
    const text = (await s.text("#about")).replace(/\s+/g, " ");
    assert.ok(text.includes(`Versiunea ${version}`), `version ${version}`);
    for (const words of ["selecția minimului", "Înapoi la meniu", "Esc", "Tab", "internet"])
      assert.ok(text.includes(words), words);
    await s.page.click("#about-close");
    assert.ok(!(await s.page.locator("#about").isVisible()));
    await s.page.waitForFunction(() => document.activeElement.id === "screen");
  }));

test("the page's own texts are in Romanian with its letters; the screen's stay its own", () =>
  withScreen(browser, desktop, async (s) => {
    assert.deepEqual(
      await s.page.locator("#bar button").evaluateAll((bs) => bs.map((b) => b.textContent)),
      [
        "Ecran complet",
        "Înapoi la meniu",
        "RO",
        "EN",
        "◀ Pasul anterior",
        "Metoda",
        "0,25×",
        "0,5×",
        "1×",
        "2×",
        "4×",
        "▶ Automat",
        "Despre",
      ],
    );
    assert.equal(await s.page.getAttribute("#screen", "aria-label"), "Ecranul lecției");
    assert.equal(await s.text("#again"), "Pornește din nou");
    assert.equal(await s.text("#end-back"), "◀ Înapoi la ultimul pas");
    // The menu's title and captions are drawn in the screen's own letters, as before.
    for (const [[x, y], colour] of menuPixels) assert.equal(await s.pixel(x, y), colour);
  }));

test("a touch screen: the hint speaks of touching, and a mouse brings back its own", () =>
  withScreen(browser, { ...desktop, hasTouch: true }, async (s) => {
    await s.startSelectionSort();
    assert.equal(await s.text("#hint"), hints.step, "after clicks");
    await s.advance(() => s.tap(10, 10));
    assert.equal(await s.text("#hint"), touchHints.step);
    await s.advance(() => s.click(10, 10));
    assert.equal(await s.text("#hint"), hints.step);
  }));

test("a phone: the touch hint from the start, the note to turn it, nothing to zoom or select", () =>
  withScreen(browser, phone, async (s) => {
    assert.equal(await s.text("#hint"), touchHints.choice);
    const note = s.page.locator("#turn");
    assert.ok(await note.isVisible(), "the note, upright");
    assert.match(await s.text("#turn-text"), /Ține telefonul culcat și alege „Ecran complet”/);
    const before = await s.page.locator("#screen").boundingBox();
    await s.page.tap("#turn-close");
    assert.ok(!(await note.isVisible()), "dismissed");
    const after = await s.page.locator("#screen").boundingBox();
    assert.equal(after.width, before.width, "the screen as wide");

    // Two quick taps on the bar's label and on the hint zoom nothing and select nothing.
    for (const target of ["#speeds .label", "#hint"]) {
      const b = await s.page.locator(target).boundingBox();
      const [x, y] = [b.x + b.width / 2, b.y + b.height / 2];
      for (let n = 0; n < 2; ++n) await s.page.touchscreen.tap(x, y);
    }
    await s.page.waitForTimeout(400);
    assert.equal(await s.page.evaluate(() => visualViewport.scale), 1);
    assert.equal(await s.page.evaluate(() => getSelection().toString()), "");
    assert.deepEqual(
      await s.page.evaluate(() =>
        [document.documentElement, document.body].map(
          (e) => getComputedStyle(e).overscrollBehaviorY,
        ),
      ),
      ["none", "none"],
      "no pull to refresh",
    );

    await s.page.setViewportSize({ width: 844, height: 390 });
    await s.page.waitForTimeout(200);
    assert.ok(!(await note.isVisible()), "no note on its side");
    const turned = await s.page.locator("#screen").boundingBox();
    assert.ok(turned.height >= (await room(s)).height - 4, "the screen fills its new room");
    await checkShownPixels(s);
  }));

test("a phone on its side in full screen: all its height, the bar away after a tap on it", () =>
  withScreen(browser, phoneSideways, async (s) => {
    const away = (yes) =>
      s.page.waitForFunction(
        (yes) => document.getElementById("stage").classList.contains("away") === yes,
        yes,
        { timeout: 6000 },
      );
    await s.page.tap("#fullscreen");
    await s.page.waitForFunction(() => document.fullscreenElement !== null);
    const box = await s.page.locator("#screen").boundingBox();
    assert.deepEqual([box.width, box.height], [520, 390]);
    await away(true);
    await s.page.touchscreen.tap(400, 10); // near the top
    await away(false);
    await away(true);
    await checkShownPixels(s);
  }));

test("a double click on the bar's labels selects no text", () =>
  withScreen(browser, desktop, async (s) => {
    await s.page.dblclick("#speeds .label");
    await s.page.dblclick("#hint");
    assert.equal(await s.page.evaluate(() => getSelection().toString()), "");
  }));

test("without WebAssembly the page says so, and offers nothing that cannot work", async () => {
  const jitless = await launch(["--js-flags=--jitless"]);
  try {
    const s = await Screen.open(jitless, desktop, undefined, false);
    try {
      await s.page.waitForSelector("#end:not([hidden])");
      assert.equal(
        await s.text("#end-text"),
        "Lecția nu poate porni, pentru că acest browser nu are WebAssembly (sau îl are oprit).",
      );
      for (const id of ["#again", "#restart", "#speeds"])
        assert.ok(!(await s.page.locator(id).isVisible()), `${id} hidden`);
      assert.ok(await s.page.locator("#about-open").isVisible(), "About still works");
      assert.deepEqual(s.errors, []);
    } finally {
      await s.close();
    }
  } finally {
    await jitless.close();
  }
});

test("without JavaScript the page says it needs it, and shows no dead controls", async () => {
  const s = await Screen.open(browser, { ...desktop, javaScriptEnabled: false }, undefined, false);
  try {
    const notice = await s.page.locator(".notice").textContent();
    assert.match(notice, /^Lecția are nevoie de JavaScript/);
    assert.ok(await s.page.locator(".notice").isVisible());
    for (const id of ["#bar", "#screen", "#hint"])
      assert.ok(!(await s.page.locator(id).isVisible()), `${id} hidden`);
  } finally {
    await s.close();
  }
});
