// The page's language in a real browser: the address, the choice kept from last time, the
// browser's languages, and the control in the bar; the page's texts and the program's screen in
// English, the program's screen the same as the headless screen's.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { Screen, desktop, hints, launch, pageUrl, palette, withScreen } from "./browser.js";

const here = path.dirname(fileURLToPath(import.meta.url));
const doc = path.join(here, "..", "..", "..", "doc");

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

const englishBar = [
  "Full screen", "Back to the menu", "RO", "EN", "◀ Previous step", "Method",
  "0.25×", "0.5×", "1×", "2×", "4×", "▶ Automatic", "About",
];
const romanianBar = [
  "Ecran complet", "Înapoi la meniu", "RO", "EN", "◀ Pasul anterior", "Metoda",
  "0,25×", "0,5×", "1×", "2×", "4×", "▶ Automat", "Despre",
];

// The menu as the headless screen snaps it (scripts/make-screenshots), one hexadecimal digit
// per pixel as quendaro.screen() gives it.
async function snapshot(page, name) {
  const png = readFileSync(path.join(doc, name)).toString("base64");
  return page.evaluate(
    async ([png, palette]) => {
      const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      const { data } = g.getImageData(0, 0, bitmap.width, bitmap.height);
      let digits = "";
      for (let i = 0; i < data.length; i += 4)
        digits += palette.indexOf((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]).toString(16);
      return digits;
    },
    [png, palette],
  );
}

// What the page shows of its language: the document's, the bar's texts, the control's state,
// the hint, and whether the program's menu is the English or the Romanian one.
async function spoken(s) {
  const screen = await s.page.evaluate(() => quendaro.screen());
  const menu =
    screen === (await snapshot(s.page, "menu-en.png"))
      ? "en"
      : screen === (await snapshot(s.page, "menu.png"))
        ? "ro"
        : "neither";
  return {
    lang: await s.page.getAttribute("html", "lang"),
    bar: await s.page.locator("#bar button").evaluateAll((bs) => bs.map((b) => b.textContent)),
    pressed: await s.page
      .locator('#languages button[aria-pressed="true"]')
      .evaluateAll((bs) => bs.map((b) => b.dataset.lang)),
    hint: await s.text("#hint"),
    menu,
  };
}

const english = {
  lang: "en",
  bar: englishBar,
  pressed: ["en"],
  hint: "Choose by clicking a button",
  menu: "en",
};
const romanian = { lang: "ro", bar: romanianBar, pressed: ["ro"], hint: hints.choice, menu: "ro" };

// Where the page starts, by its address, the choice stored in this browser and the browser's
// language; the first of them that names a language the page has wins.
const starts = [
  // name, the browser's locale, the address's query, the choice kept, the language spoken
  ["a Romanian browser", "ro-RO", "", null, "ro"],
  ["an English browser", "en-US", "", null, "en"],
  ["a British browser", "en-GB", "", null, "en"],
  ["a French browser", "fr-FR", "", null, "ro"],
  ["?lang=en in a Romanian browser", "ro-RO", "?lang=en", "ro", "en"],
  ["?lang=ro in an English browser", "en-US", "?lang=ro", "en", "ro"],
  ["?lang=EN written large", "ro-RO", "?lang=EN", null, "en"],
  ["an unknown ?lang= falls to the choice kept", "ro-RO", "?lang=xx", "en", "en"],
  ["the choice kept over an English browser", "en-US", "", "ro", "ro"],
  ["the choice kept over a Romanian browser", "ro-RO", "", "en", "en"],
  ["an unknown choice kept falls to the browser", "en-US", "", "de", "en"],
].map(([name, locale, address, stored, speaks]) => ({ name, locale, address, stored, speaks }));

for (const c of starts)
  test(`the page starts in ${c.speaks === "en" ? "English" : "Romanian"}: ${c.name}`, async () => {
    const context = await browser.newContext({ ...desktop, locale: c.locale });
    try {
      if (c.stored)
        await context.addInitScript((v) => {
          if (!sessionStorage.getItem("seeded")) {
            localStorage.setItem("quendaro.lang", v);
            sessionStorage.setItem("seeded", "1");
          }
        }, c.stored);
      const s = new Screen(await context.newPage());
      await s.page.goto(pageUrl + c.address);
      await s.until("choice");
      assert.deepEqual(await spoken(s), c.speaks === "en" ? english : romanian);
      assert.deepEqual(s.errors, []);
    } finally {
      await context.close();
    }
  });

test("the control in the bar starts the program afresh at its menu, in the language chosen", () =>
  withScreen(browser, desktop, async (s) => {
    const aboutOf = () => s.page.evaluate(() => document.getElementById("about").innerHTML);
    const own = await aboutOf();
    await s.startSelectionSort();
    await s.page.click('#languages button[data-lang="en"]');
    await s.until("choice");
    assert.equal((await s.status()).run, 2);
    assert.deepEqual(await spoken(s), english);
    assert.equal(await s.page.title(), "quendaro");

    // The page's other texts speak English too.
    await s.page.click("#about-open");
    const about = (await s.text("#about")).replace(/\s+/g, " ");
    const words = [
      "quendaro: lessons on sorting", "Next step:", "“Back to the menu”", "Version 1.",
    ];
    for (const w of words) assert.ok(about.includes(w), w);
    assert.ok(!/[ăâîșț]/.test(about), `no Romanian left: ${about}`);
    await s.page.click("#about-close");
    assert.equal(await s.page.getAttribute("#screen", "aria-label"), "The lesson's screen");
    assert.equal(await s.page.getAttribute("#bar", "aria-label"), "Controls");
    assert.equal(
      await s.page.getAttribute('meta[name="description"]', "content"),
      "Lessons on sorting: selection of the minimum, bubble sort, insertion and merging, " +
        "step by step.",
    );

    // The same choice again does nothing; back to Romanian is the page as it came.
    await s.page.click('#languages button[data-lang="en"]');
    assert.equal((await s.status()).run, 2);
    await s.page.click('#languages button[data-lang="ro"]');
    await s.until("choice");
    assert.equal((await s.status()).run, 3);
    assert.deepEqual(await spoken(s), romanian);
    assert.equal(await aboutOf(), own);
  }, pageUrl));

test("the choice is kept in this browser, from a file too, and the address follows it", () =>
  withScreen(browser, desktop, async (s) => {
    await s.page.click('#languages button[data-lang="en"]');
    await s.until("choice");
    assert.equal(await s.page.evaluate(() => localStorage.getItem("quendaro.lang")), "en");
    assert.equal(new URL(s.page.url()).searchParams.get("lang"), "en");
    // A new visit in the same browser, at the page's plain address.
    const again = new Screen(await s.page.context().newPage());
    await again.page.goto(pageUrl);
    await again.until("choice");
    assert.deepEqual(await spoken(again), english);
    assert.deepEqual(again.errors, []);
  }, `${pageUrl}?lang=ro`));

test("in English the lesson's step and its end speak English", () =>
  withScreen(browser, desktop, async (s) => {
    await s.startSelectionSort();
    assert.equal(await s.text("#hint"), "A click or a key for the next step; Esc to leave");
    assert.equal(await s.page.getAttribute("#hint", "data-step"), "Step 1");
    await s.key("Escape");
    await s.untilEnded();
    assert.equal(await s.text("#end-text"), "The program has ended.");
    assert.equal(await s.text("#again"), "Start again");
    assert.equal(await s.text("#end-back"), "◀ Back to the last step");
  }, `${pageUrl}?lang=en`));
