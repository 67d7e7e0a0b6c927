// The web edition's figures in a real browser: the time from opening the page to the menu, a
// selection sort's exchanges of neighbouring balls at several speeds against their pace, the
// frames shown meanwhile, the processor time of the page while it waits, and the file's size.
import { statSync } from "node:fs";

import { Screen, launch, pagePath } from "../../tests/graph/web/browser.js";

const desktop = { viewport: { width: 1280, height: 720 } };
const pace = 1200; // 200 steps of 6 ms

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
const ms = (x) => `${x.toFixed(1)} ms`;

// Goes through a selection sort of 3 1 2 to its end and gives the times of its two exchanges
// and the frames shown during them.
async function exchanges(s, speed) {
  if (speed !== 1) await s.page.click(`#speeds button[data-speed="${speed}"]`);
  await s.startSelectionSort();
  const times = [];
  const frames = [];
  for (let step = 1; step <= 9; ++step) {
    const seen = (await s.waits()).length;
    const before = (await s.status()).frames;
    await s.advance(() => s.click(10, 10));
    if (step === 2 || step === 6) {
      const log = await s.waits();
      times.push(log[seen + 1].t - log[seen].t);
      frames.push((await s.status()).frames - before);
    }
  }
  return { times, frames };
}

const browser = await launch();
try {
  const size = statSync(pagePath).size;
  console.log(`file: ${pagePath}`);
  console.log(`size: ${size} bytes, ${(size / 1048576).toFixed(2)} MiB (goal at most 1.5 MiB)`);

  const opened = [];
  for (let k = 0; k < 7; ++k) {
    const s = await Screen.open(browser, desktop);
    const status = await s.status();
    if (status.frames !== 1)
      console.log(`  (opening ${k + 1} showed ${status.frames} frames by the menu's wait)`);
    opened.push(status.firstFrameAt);
    await s.close();
  }
  console.log(
    `opening to the menu on the screen: median ${ms(median(opened))}, ` +
      `${ms(Math.min(...opened))} .. ${ms(Math.max(...opened))} over ${opened.length} ` +
      "(goal at most 1 s)",
  );

  for (const [speed, rounds] of [[1, 3], [2, 1], [4, 1]]) {
    const times = [];
    const frames = [];
    for (let r = 0; r < rounds; ++r) {
      const s = await Screen.open(browser, desktop);
      const run = await exchanges(s, speed);
      times.push(...run.times);
      frames.push(...run.frames);
      await s.close();
    }
    const goal = speed === 1 ? " (goal 1200-1230 ms)" : "";
    console.log(
      `exchange of neighbours at ${speed}x: median ${ms(median(times))}, ` +
        `${ms(Math.min(...times))} .. ${ms(Math.max(...times))} over ${times.length}, ` +
        `pace ${ms(pace / speed)}${goal}; ${median(frames)} frames shown in one`,
    );
  }

  const s = await Screen.open(browser, desktop);
  await s.page.waitForTimeout(1000);
  const menu = await s.processorUse(5);
  await s.startSelectionSort();
  await s.page.waitForTimeout(1000);
  const step = await s.processorUse(5);
  await s.close();
  for (const [what, cpu] of [["the menu", menu], ["a lesson's step", step]])
    console.log(
      `processor while ${what} waits 5 s: ${cpu.process.toFixed(2)}% of a core ` +
        `(renderer process), ${cpu.tasks.toFixed(2)}% in tasks of its main thread ` +
        "(goal at most 1%)",
    );
} finally {
  await browser.close();
}
