// Going back in the page, in a real browser (Debian's chromium, headless): the 17-ball
// selection sort, first and last exchanged, to its end message at 4x, then steps back from there
// by the bar's button, each timed from the press to the wait gone back to, and on again with a
// key. Escape at the end then leaves the record of the whole run with the page: its size.
import { Screen, launch } from "../../tests/web/browser.js";

const backs = 10;
const digitKey = (d) =>
  d === 0 ? [512, 412] : [477 + 35 * ((d - 1) % 3), 377 - 35 * Math.floor((d - 1) / 3)];
const numbers = Array.from({ length: 17 }, (_, i) => (i === 0 ? 17 : i === 16 ? 1 : i + 1));

const browser = await launch();
try {
  const s = await Screen.open(browser, { viewport: { width: 1280, height: 720 } });
  await s.page.click('#speeds button[data-speed="4"]');
  await s.click(300, 200);
  await s.untilPixel(205, 185, 15);
  for (let n = 9; n < 17; ++n) {
    await s.until("choice");
    await s.click(377, 239);
  }
  await s.click(260, 275);
  await s.untilPixel(502, 402, 7);
  for (const v of numbers) {
    for (const d of v >= 10 ? [Math.floor(v / 10), v % 10] : [v]) {
      await s.until("choice");
      await s.click(...digitKey(d));
    }
    await s.until("choice");
    await s.click(582, 360);
  }
  await s.until("step", 60000);
  let step = 1;
  for (;;) {
    const before = (await s.waits()).length;
    await s.key("Enter");
    await s.page.waitForFunction(
      (n) => quendaro.waits().length >= n + 2,
      before,
      { timeout: 60000 },
    );
    if ((await s.page.evaluate(() => quendaro.waitState())) !== "step") break;
    step = (await s.status()).step;
    if (step >= 50) break;
  }
  const last = (await s.status()).step;
  const times = [];
  for (let i = 0; i < backs; ++i) {
    times.push(
      await s.page.evaluate(
        (n) =>
          new Promise((done) => {
            const t0 = performance.now();
            document.getElementById("back").click();
            const check = () => {
              if (quendaro.status().step === n - 1) done(performance.now() - t0);
              else setTimeout(check, 0);
            };
            check();
          }),
        last,
      ),
    );
    await s.key("Enter");
    await s.page.waitForFunction((n) => quendaro.status().step === n, last, { timeout: 60000 });
  }
  await s.key("Escape");
  await s.untilEnded();
  const size = await s.page.evaluate(() => quendaro.status().recordSize);
  times.sort((a, b) => a - b);
  console.log(`selection sort of 17 balls, first and last exchanged: ${last} steps`);
  console.log(
    `one step back from the end message in the page: median ${times[backs >> 1].toFixed(1)} ms, ` +
      `${times[0].toFixed(1)} .. ${times[backs - 1].toFixed(1)} over ${backs} ` +
      "(goal at most 100 ms)",
  );
  console.log(`the record of the whole run, as the page keeps it: ${size} bytes`);
  await s.close();
} finally {
  await browser.close();
}
