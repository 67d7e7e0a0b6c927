// Writes the README's screenshots of the web edition in headless chromium, in a selection
// sort's second step: doc/web-page.png at 1280x720, the controls above the screen, the panel of
// the method beside it and the hint below; doc/web-page-phone.png on a phone held upright,
// 390x844, the panel below the screen.
import path from "node:path";
import { fileURLToPath } from "node:url";

import { Screen, launch } from "../tests/graph/web/browser.js";

const doc = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "doc");
const browser = await launch();
try {
  for (const [name, options] of [
    ["web-page.png", { viewport: { width: 1280, height: 720 } }],
    [
      "web-page-phone.png",
      {
        viewport: { width: 390, height: 844 },
        deviceScaleFactor: 2,
        isMobile: true,
        hasTouch: true,
      },
    ],
  ]) {
    const s = await Screen.open(browser, options);
    if (options.hasTouch) await s.page.tap("#turn-close");
    await s.startSelectionSort();
    await s.advance(() => (options.hasTouch ? s.tap(10, 10) : s.click(10, 10)));
    await s.page.mouse.move(0, 0);
    await s.page.waitForTimeout(200);
    const out = path.join(doc, name);
    await s.page.locator("#stage").screenshot({ path: out });
    console.log(`wrote ${out}`);
    await s.close();
  }
} finally {
  await browser.close();
}
