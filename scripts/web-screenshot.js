// Writes doc/web-page.png: the web edition in headless chromium at 1280x720, in a selection
// sort's second step, the controls above the screen and the hint below it.
import path from "node:path";
import { fileURLToPath } from "node:url";

import { Screen, launch } from "../tests/graph/web/browser.js";

const out = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "doc", "web-page.png");
const browser = await launch();
try {
  const s = await Screen.open(browser, { viewport: { width: 1280, height: 720 } });
  await s.startSelectionSort();
  await s.advance(() => s.click(10, 10));
  await s.page.mouse.move(0, 0);
  await s.page.waitForTimeout(200);
  await s.page.locator("#stage").screenshot({ path: out });
  console.log(`wrote ${out}`);
} finally {
  await browser.close();
}
