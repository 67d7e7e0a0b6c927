// The panel of the method in the page: beside the screen on a wide page, below it on a tall
// one, never over it; the method's lines with the current one lit, the counters and the step,
// as page text, also after going back; the step's explanation in a live region; the bar's
// toggle.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { desktop, launch, phone, withScreen } from "./browser.js";

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

// What the panel shows as text, and where it and the screen are.
function shown(s) {
  return s.page.evaluate(() => {
    const box = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return { x: r.x, y: r.y, right: r.right, bottom: r.bottom, width: r.width };
    };
    const panel = document.getElementById("method");
    const lit = panel.querySelector("li[aria-current]");
    return {
      visible: !panel.hidden && panel.getClientRects().length > 0,
      name: document.getElementById("method-name").textContent,
      lines: panel.querySelectorAll("li").length,
      lit: lit ? lit.textContent : null,
      counts: document.getElementById("method-counts").textContent,
      step: document.getElementById("method-step").textContent,
      fontSize: parseFloat(getComputedStyle(panel.querySelector("li") || panel).fontSize),
      panel: box("method"),
      screen: box("screen"),
    };
  });
}

function narration(s) {
  return s.page.evaluate(() => {
    const n = document.getElementById("narration");
    return { text: n.textContent, live: n.getAttribute("aria-live"), role: n.getAttribute("role") };
  });
}

test("at 1280x720 the panel stands beside the screen and follows the lesson step by step", () =>
  withScreen(browser, desktop, async (s) => {
    const menu = await shown(s);
    assert.ok(!menu.visible, "no panel on the menu");

    await s.startSelectionSort(); // 3 1 2
    let p = await shown(s);
    assert.ok(p.visible);
    assert.ok(p.panel.x >= p.screen.right, "to the right of the screen, not over it");
    assert.ok(p.panel.right <= 1280 && p.panel.bottom <= 720, "on the page");
    assert.ok(p.screen.x >= 0 && p.screen.bottom <= 720);
    assert.ok(p.fontSize >= 13, `readable: ${p.fontSize}px`);
    assert.equal(p.name, "Sortarea prin selectzia minimului");
    assert.equal(p.lines, 9);
    assert.equal(p.lit, "  bila k devine rosie");
    assert.equal(p.counts, "Comparatii: 0\nInterschimbari: 0");
    assert.equal(p.step, "Pasul 1");
    assert.deepEqual(await narration(s), {
      text: "In locul bilei rosii trebuie adus minimul dintre elementele de dupa ea",
      live: "polite",
      role: "status",
    });

    // The search compared the red ball with the two after it; the 1 is the minimum.
    await s.advance(() => s.key(" "));
    p = await shown(s);
    assert.equal(p.lit, "  altfel minimul e verde:");
    assert.equal(p.counts, "Comparatii: 2\nInterschimbari: 0");
    assert.equal(p.step, "Pasul 2");
    assert.equal(
      (await narration(s)).text,
      "S-a determinat minimul (bila verde). Se interschimba bila rosie cu cea verde.",
    );
    // The exchange shows at the wait after the balls have arrived.
    await s.advance(() => s.key(" "));
    p = await shown(s);
    assert.equal(p.lit, "    interschimba-le");
    assert.equal(p.counts, "Comparatii: 2\nInterschimbari: 1");
    assert.equal((await narration(s)).text, "Interschimbarea a fost facuta.");
    const method = await s.page.evaluate(() => quendaro.method());
    assert.deepEqual([method.step, method.line, method.counts], [3, 7, [2, 1]]);

    // Going back, the panel shows the counts of the step it lands on.
    await s.page.click("#back");
    await s.page.waitForFunction(() => quendaro.method().step === 2);
    p = await shown(s);
    assert.equal(p.lit, "  altfel minimul e verde:");
    assert.equal(p.counts, "Comparatii: 2\nInterschimbari: 0");
    assert.equal(p.step, "Pasul 2");
    await s.advance(() => s.key(" "));
    assert.equal((await shown(s)).counts, "Comparatii: 2\nInterschimbari: 1");

    // Back to the menu: no panel, and the screen centred as before.
    await s.page.click("#restart");
    await s.until("choice");
    p = await shown(s);
    assert.ok(!p.visible);
    assert.ok(Math.abs(p.screen.x + p.screen.width / 2 - 640) <= 1, "centred again");
  }));

test("the bar's toggle hides and shows the panel, and the lesson keeps its step", () =>
  withScreen(browser, desktop, async (s) => {
    await s.startSelectionSort();
    const before = await shown(s);
    const waits = (await s.waits()).length;
    await s.page.click("#method-toggle");
    let p = await shown(s);
    assert.ok(!p.visible, "hidden");
    assert.equal(await s.page.getAttribute("#method-toggle", "aria-pressed"), "false");
    assert.ok(Math.abs(p.screen.x + p.screen.width / 2 - 640) <= 1, "the screen centred");
    assert.ok(p.screen.width >= before.screen.width, "and no smaller");
    // The explanation is still there for a screen reader.
    assert.match((await narration(s)).text, /^In locul bilei rosii/);
    await s.page.click("#method-toggle");
    p = await shown(s);
    assert.ok(p.visible, "shown again");
    assert.equal(await s.page.getAttribute("#method-toggle", "aria-pressed"), "true");
    assert.deepEqual(p, before);
    await s.page.waitForTimeout(300);
    assert.equal((await s.waits()).length, waits, "the program got no input");
    assert.equal(await s.page.evaluate(() => quendaro.waitState()), "step");
  }));

test("on a phone upright, 390x844, the panel is below the screen, whole and not over it", () =>
  withScreen(browser, phone, async (s) => {
    // Past the note to turn the phone, which is the page's.
    await s.page.tap("#turn-close");
    await s.startSortingLesson(3, [2, 1, 3]); // insertion
    let p = await shown(s);
    assert.ok(p.visible);
    assert.ok(p.panel.y >= p.screen.bottom, "below the screen, not over it");
    assert.ok(p.panel.x >= 0 && p.panel.right <= 390 && p.panel.bottom <= 844, "on the page");
    assert.ok(Math.abs(p.panel.width - p.screen.width) <= 1, "as wide as the screen");
    assert.ok(p.screen.x >= 0 && p.screen.right <= 390);
    assert.ok(p.fontSize >= 13, `readable: ${p.fontSize}px`);
    assert.equal(p.name, "Sortarea prin insertzie");
    assert.equal(p.lit, "  cauta-i locul in shir");
    assert.equal(p.counts, "Comparatii: 0\nMutari: 0");
    // The first ball starts the final row: no comparison, then one move.
    await s.advance(() => s.tap(10, 10));
    assert.equal(
      (await narration(s)).text,
      "Shirul final e vid, shi se initzializeaza cu bila verde",
    );
    await s.advance(() => s.tap(10, 10));
    p = await shown(s);
    assert.equal(p.lit, "    adaug-o la sfirshit");
    assert.equal(p.counts, "Comparatii: 0\nMutari: 1");
    assert.equal(p.step, "Pasul 3");
    const hint = await s.page.locator("#hint").boundingBox();
    assert.ok(hint.y >= p.panel.bottom - 0.5, "the hint below the panel");
  }));
