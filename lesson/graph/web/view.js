// The program's screen on the page: its size, how its pixels are drawn, and where a pointer is
// on it.
//
// The screen takes the largest 4:3 rectangle of whole device pixels that its room leaves, and
// the canvas has one pixel for each of those device pixels, so that the browser only copies it.
// Where each screen pixel is a whole number of device pixels, it is drawn that many wide with
// nearest pixels. Otherwise the screen is scaled up by the next whole number with nearest
// pixels and that is scaled down smoothly to the canvas: every screen pixel keeps its one
// colour, and only the edges between two colours blend, over one device pixel.

const screenWidth = 640;
const screenHeight = 480;
const palette = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];
// The palette as the canvas keeps its pixels: red, green, blue and alpha bytes in that order.
const colours = Uint32Array.from(
  palette,
  (rgb) => 0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | (rgb >>> 16),
);

const canvas = document.getElementById("screen");
const context = canvas.getContext("2d", { alpha: false });
// The screen at one pixel for each of its own, and scaled up by a whole number when the canvas
// takes a fraction of that.
const plain = document.createElement("canvas");
plain.width = screenWidth;
plain.height = screenHeight;
const plainContext = plain.getContext("2d", { alpha: false });
const image = plainContext.createImageData(screenWidth, screenHeight);
const imageWords = new Uint32Array(image.data.buffer);
const enlarged = document.createElement("canvas");
const enlargedContext = enlarged.getContext("2d", { alpha: false });
let shownPixels = null;

// Sizes the screen for a room of width x height CSS pixels.
function fitScreen(width, height) {
  const ratio = window.devicePixelRatio || 1;
  // The size in steps of 4 x 3 device pixels keeps the shape exact; 160 steps are 640 pixels.
  const steps = Math.max(1, Math.floor(Math.min((width * ratio) / 4, (height * ratio) / 3)));
  canvas.style.width = `${(4 * steps) / ratio}px`;
  canvas.style.height = `${(3 * steps) / ratio}px`;
  if (canvas.width === 4 * steps) return;
  canvas.width = 4 * steps;
  canvas.height = 3 * steps;
  const scale = steps / 160;
  const multiple = Number.isInteger(scale) ? 0 : Math.ceil(scale);
  enlarged.width = screenWidth * multiple;
  enlarged.height = screenHeight * multiple;
  if (shownPixels) drawScreen(shownPixels);
}

// Draws the screen's palette indices on the canvas.
function drawScreen(pixels) {
  shownPixels = pixels;
  for (let i = 0; i < pixels.length; ++i) imageWords[i] = colours[pixels[i] & 15];
  plainContext.putImageData(image, 0, 0);
  let source = plain;
  if (enlarged.width) {
    enlargedContext.imageSmoothingEnabled = false;
    enlargedContext.drawImage(plain, 0, 0, enlarged.width, enlarged.height);
    source = enlarged;
  }
  context.imageSmoothingEnabled = source === enlarged;
  context.imageSmoothingQuality = "low";
  context.drawImage(source, 0, 0, canvas.width, canvas.height);
}

// The screen pixel under a pointer event, as the program reads it: x in bits 10..19, y in bits
// 0..9, held to the screen.
function pointerPlace(e) {
  const r = canvas.getBoundingClientRect();
  const x = Math.floor(((e.clientX - r.left) * screenWidth) / r.width);
  const y = Math.floor(((e.clientY - r.top) * screenHeight) / r.height);
  const clamp = (v, hi) => Math.min(hi, Math.max(0, v));
  return (clamp(x, screenWidth - 1) << 10) | clamp(y, screenHeight - 1);
}
