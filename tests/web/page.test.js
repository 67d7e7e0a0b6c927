// The web edition in a real browser: Debian's chromium, headless, driven by Playwright. The
// page's read-only hook (window.quendaro) tells what the program drew and waits for.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import {
  Screen,
  cyan,
  darkGrey,
  hints,
  launch,
  lightGrey,
  lightRed,
  pageUrl,
  palette,
  serve,
  white,
} from "./browser.js";

const desktop = { viewport: { width: 1280, height: 720 } };
const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

// Opens the page, runs the body and closes the page again; a script error in the page fails
// the test.
async function withScreen(options, body, url) {
  const s = await Screen.open(browser, options, url);
  try {
    await body(s);
    assert.deepEqual(s.errors, []);
  } finally {
    await s.close();
  }
}

// Points of the menu and their colours; a thin one is a line one pixel wide, which a scale of
// no whole number may show a device pixel away.
const menuPixels = [
  ...[0, 1, 2, 3].flatMap((k) => [
    [[197, 192 + 40 * k], lightGrey], // face
    [[300, 190 + 40 * k], white, "thin"], // top edge
    [[300, 210 + 40 * k], darkGrey, "thin"], // bottom edge
  ]),
  [[502, 402], lightGrey],
  [[5, 5], cyan],
  [[630, 470], cyan],
  [[320, 300], cyan],
];

for (const [name, options, wholeScale] of [
  ["a desktop window of 1280x720", desktop, true],
  ["a phone in portrait, 390x844", phone, false],
]) {
  test(`the menu on ${name}: all of it, its shape kept, its pixels sharp`, () =>
    withScreen(options, async (s) => {
      const { width, height } = options.viewport;
      const box = await s.page.locator("#screen").boundingBox();
      assert.ok(box.x >= 0 && box.y >= 0, "the screen starts inside the page");
      assert.ok(box.x + box.width <= width && box.y + box.height <= height, "and ends inside it");
      assert.ok(Math.abs(box.width * 480 - box.height * 640) <= 640, "4:3 kept");
      assert.ok(Math.abs(box.x + box.width / 2 - width / 2) <= 1, "centred");
      if (wholeScale) assert.equal(box.width % 640, 0, "a whole-number scale");
      else assert.ok(box.width >= 0.9 * width, "as wide as the phone allows");

      for (const [[x, y], colour] of menuPixels)
        assert.equal(await s.pixel(x, y), colour, `${x},${y}`);
      // The title's ink: its black pixels in the band of its first line.
      const ink = await s.page.evaluate(() => {
        const found = [];
        for (let y = 35; y < 65; ++y)
          for (let x = 100; x < 540; ++x) if (quendaro.pixel(x, y) === 0) found.push([x, y]);
        return found;
      });
      assert.ok(ink.length > 200, `title ink: ${ink.length} pixels`);

      // The browser shows every screen pixel in its own palette colour, never a blend.
      const shot = await s.shot();
      try {
        const ratio = shot.width / width;
        const device = (x, y) => [
          Math.floor((box.x + ((x + 0.5) * box.width) / 640) * ratio),
          Math.floor((box.y + ((y + 0.5) * box.height) / 480) * ratio),
        ];
        for (const [[x, y], colour, thin] of menuPixels)
          if (wholeScale || !thin)
            assert.equal(await shot.rgb(...device(x, y)), palette[colour], `shown at ${x},${y}`);
        for (const [x, y] of ink.filter((_, i) => i % 40 === 0))
          assert.equal(await shot.rgb(...device(x, y)), palette[0], `ink shown at ${x},${y}`);
        const title = await shot.colours(...device(100, 35), ...device(540, 120));
        assert.deepEqual(title.sort(), [palette[0], palette[cyan]].sort(), "no blended pixels");
      } finally {
        await shot.close();
      }
    }));
}

for (const [name, url] of [
  ["opened from its file", () => pageUrl],
  ["served by a static web server", (server) => server.url],
]) {
  test(`the page ${name} shows the menu`, async () => {
    const server = await serve();
    try {
      await withScreen(
        desktop,
        async (s) => {
          assert.equal(await s.pixel(5, 5), cyan);
          assert.equal(await s.page.title(), "quendaro");
          assert.equal(await s.page.getAttribute("html", "lang"), "ro");
          assert.deepEqual(await s.canvasPixel(5, 5), [0x00, 0xaa, 0xaa, 0xff]);
          const icon = await s.page.getAttribute('link[rel="icon"]', "href");
          assert.match(icon, /^data:image\/png;base64,/, "the program's icon");
        },
        url(server),
      );
    } finally {
      await server.close();
    }
  });
}

test("a whole selection sort of 3 1 2 with clicks and keys, to the end and a new start", () =>
  withScreen(desktop, async (s) => {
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
    withScreen(desktop, async (s) => {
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
  withScreen(desktop, async (s) => {
    await s.startSelectionSort();
    await s.key("Escape");
    await s.untilEnded();
    assert.equal(await s.text("#end-text"), "Programul s-a terminat.");
    const status = await s.status();
    assert.equal(status.exitCode, 0);
    // The lesson's screen stays under the message: the red ball of the first place.
    assert.deepEqual(await s.canvasPixel(35, 200), [0xff, 0x55, 0x55, 0xff]);
    await s.page.waitForTimeout(500);
    const later = await s.status();
    assert.equal(later.sleeping, false, "nothing is left running");
    assert.equal(later.frames, status.frames, "and nothing is drawn any more");
  }));

test("back to the menu in the middle of an exchange: the program starts afresh", () =>
  withScreen(desktop, async (s) => {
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

test("taps on a touch screen choose buttons: a lesson, then Cancel", () =>
  withScreen(phone, async (s) => {
    await s.tap(300, 200);
    await s.untilPixel(205, 185, white);
    await s.until("choice");
    await s.tap(380, 275); // Cancel
    await s.untilPixel(5, 5, cyan);
    await s.until("choice");
    assert.equal(await s.pixel(197, 192), lightGrey);
  }));

test("a press dragged off the screen is still released there", () =>
  withScreen(desktop, async (s) => {
    const [x, y] = await s.place(540, 420); // Iesire
    await s.page.mouse.move(x, y);
    await s.page.mouse.down();
    await s.untilPixel(520, 400, darkGrey); // pushed
    await s.page.mouse.move(5, 5, { steps: 4 }); // off the screen, onto the page
    await s.page.mouse.up();
    await s.untilEnded();
  }));

test("the full-screen control puts the page in full screen and back", () =>
  withScreen(desktop, async (s) => {
    const label = (text) =>
      s.page.waitForFunction((t) => document.getElementById("fullscreen").textContent === t, text);
    await s.page.click("#fullscreen");
    await label("Iesi din ecran complet");
    assert.equal(await s.page.evaluate(() => document.fullscreenElement?.id), "stage");
    await s.page.click("#fullscreen");
    await label("Ecran complet");
    assert.equal(await s.page.evaluate(() => document.fullscreenElement), null);
    assert.equal(await s.page.evaluate(() => document.activeElement.id), "screen");
  }));

test("at 2x an exchange of neighbours takes half its time at 1x", () =>
  withScreen(desktop, async (s) => {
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
  withScreen(desktop, async (s) => {
    assert.equal(await s.page.evaluate(() => document.activeElement.id), "screen", "focus at load");
    await s.startSelectionSort();
    await s.page.evaluate(() => {
      window.seen = [];
      window.addEventListener("keydown", (e) => seen.push([e.key, e.defaultPrevented]));
    });
    for (const key of [" ", "ArrowDown", "Tab", "Backspace"]) await s.advance(() => s.key(key));
    assert.equal(await s.page.evaluate(() => document.activeElement.id), "screen", "Tab kept it");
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
      ["Tab", true],
      ["Backspace", true],
      ...browserKeys.map((k) => [k.key, false]),
    ]);

    // A click on a control leaves the keys with the screen.
    await s.page.click('#speeds button[data-speed="1"]');
    assert.equal(await s.page.evaluate(() => document.activeElement.id), "screen");
  }));

test("the page rests while the menu waits: at most 1% of a core", () =>
  withScreen(desktop, async (s) => {
    await s.page.waitForTimeout(1000);
    const use = await s.processorUse(5);
    assert.ok(use.process <= 1, `${use.process.toFixed(2)}% of a core`);
    assert.equal(await s.page.evaluate(() => quendaro.waitState()), "choice");
  }));
