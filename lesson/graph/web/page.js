// The page around the program: the screen and its size, the pointer and the keys, the bar of
// controls, the hint line, the end of the program, and a read-only hook for tests (at the end).

const screenWidth = 640;
const screenHeight = 480;
const palette = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];
const hints = {
  none: "",
  choice: "Alege cu un clic pe un buton",
  step: "Clic sau o tasta pentru pasul urmator; Esc pentru iesire",
};
// The kinds of event that backend_web.cpp reads.
const pointerMoved = 1;
const buttonsChanged = 2;
const keyTyped = 3;
const speedChosen = 4;

const stage = document.getElementById("stage");
const bar = document.getElementById("bar");
const canvas = document.getElementById("screen");
const hintLine = document.getElementById("hint");
const endBox = document.getElementById("end");
const endText = document.getElementById("end-text");
const fullscreenButton = document.getElementById("fullscreen");
const speedButtons = [...document.querySelectorAll("#speeds button")];

const context = canvas.getContext("2d", { alpha: false });
const image = context.createImageData(screenWidth, screenHeight);
const imageWords = new Uint32Array(image.data.buffer);
// The palette as the canvas keeps its pixels: red, green, blue and alpha bytes in that order.
const colours = Uint32Array.from(
  palette,
  (rgb) => 0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | (rgb >>> 16),
);

let session = null;
let runs = 0;
let speed = 1;
let framePending = false;
let frames = 0;
let firstFrameAt = null;
let lastButtons = 0;

// The program.

function start() {
  if (session) session.leave();
  const s = new Session(page);
  ++runs;
  session = s;
  endBox.hidden = true;
  hintLine.textContent = "";
  lastButtons = 0;
  if (speed !== 1) s.post((speedChosen << 24) | (speed * 4));
  quendaroProgram({
    host: s,
    onExit: (code) => s.end(code),
    onAbort: (what) => s.fail(what),
  }).catch((error) => s.fail(error));
  focusScreen();
}

function paint(s) {
  const pixels = s.pixels;
  for (let i = 0; i < pixels.length; ++i) imageWords[i] = colours[pixels[i] & 15];
  context.putImageData(image, 0, 0);
  canvas.style.cursor = s.cursor ? "" : "none";
  ++frames;
  if (firstFrameAt === null) firstFrameAt = performance.now();
}

function drawFrame() {
  framePending = false;
  if (session && session.pixels && session.state === "running") paint(session);
}

function showEnd(text) {
  hintLine.textContent = "";
  endText.textContent = text;
  endBox.hidden = false;
  document.getElementById("again").focus();
}

// What a session tells the page.
const page = {
  requestFrame(s) {
    if (s !== session || framePending) return;
    framePending = true;
    requestAnimationFrame(drawFrame);
  },
  waitChanged(s) {
    if (s === session) hintLine.textContent = hints[s.waitState];
  },
  ended(s) {
    if (s !== session) return;
    paint(s);
    showEnd(
      s.exitCode === 0
        ? "Programul s-a terminat."
        : `Programul s-a oprit cu codul ${s.exitCode}.`,
    );
  },
  failed(s, error) {
    console.error(error);
    if (s !== session) return;
    if (s.pixels) paint(s);
    showEnd("Programul s-a oprit din cauza unei erori.");
  },
  setIcon(argb, size) {
    if (document.querySelector('link[rel="icon"]')) return;
    const c = document.createElement("canvas");
    c.width = c.height = size;
    const g = c.getContext("2d");
    const icon = g.createImageData(size, size);
    argb.forEach((p, i) => {
      icon.data.set([(p >>> 16) & 255, (p >>> 8) & 255, p & 255, p >>> 24], 4 * i);
    });
    g.putImageData(icon, 0, 0);
    const link = document.createElement("link");
    link.rel = "icon";
    link.href = c.toDataURL();
    document.head.append(link);
  },
};

// The screen's size: a whole number of the device's pixels for each of the screen's where
// that keeps at least two thirds of the size that fits, else the size that fits (a phone), the
// shape always kept.

function layout() {
  const ratio = window.devicePixelRatio || 1;
  const style = getComputedStyle(stage);
  const padding = parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
  const gaps = 2 * parseFloat(style.rowGap || "0");
  const view = document.documentElement;
  const width = view.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  const height = view.clientHeight - padding - gaps - bar.offsetHeight - hintLine.offsetHeight;
  const fit = Math.max(0.05, Math.min(width / screenWidth, height / screenHeight));
  const whole = Math.floor(fit * ratio);
  const scale = whole >= 1 && whole >= (2 / 3) * fit * ratio ? whole / ratio : fit;
  canvas.style.width = `${screenWidth * scale}px`;
  canvas.style.height = `${screenHeight * scale}px`;
}

// Input. A tap is a press and a release where the finger was; a finger dragged off the screen
// still belongs to it until it is lifted.

function focusScreen() {
  canvas.focus({ preventScroll: true });
}

function pointerPlace(e) {
  const r = canvas.getBoundingClientRect();
  const x = Math.floor(((e.clientX - r.left) * screenWidth) / r.width);
  const y = Math.floor(((e.clientY - r.top) * screenHeight) / r.height);
  const clamp = (v, hi) => Math.min(hi, Math.max(0, v));
  return (clamp(x, screenWidth - 1) << 10) | clamp(y, screenHeight - 1);
}

function sendPointer(e, buttons) {
  if (!e.isPrimary || !session) return;
  const kind = buttons !== lastButtons ? buttonsChanged : pointerMoved;
  lastButtons = buttons;
  session.post((kind << 24) | (buttons << 20) | pointerPlace(e));
}

canvas.addEventListener("pointerdown", (e) => {
  focusScreen();
  canvas.setPointerCapture(e.pointerId);
  e.preventDefault();
  sendPointer(e, e.buttons & 7);
});
canvas.addEventListener("pointermove", (e) => sendPointer(e, e.buttons & 7));
canvas.addEventListener("pointerup", (e) => sendPointer(e, e.buttons & 7));
canvas.addEventListener("pointercancel", (e) => sendPointer(e, 0));
canvas.addEventListener("contextmenu", (e) => e.preventDefault());

// Keys go to the program wherever the focus is in the page, and a key it takes does nothing
// else; once it has ended, the keys are the page's again.
window.addEventListener(
  "keydown",
  (e) => {
    if (!session || session.state !== "running") return;
    const codes = keyCodes(e);
    if (!codes) return;
    e.preventDefault();
    session.post(...codes.map((c) => (keyTyped << 24) | c));
  },
  true,
);

// The controls.

function fullscreenElement() {
  return document.fullscreenElement || document.webkitFullscreenElement || null;
}

function toggleFullscreen() {
  if (fullscreenElement()) {
    (document.exitFullscreen || document.webkitExitFullscreen).call(document);
  } else {
    const enter = stage.requestFullscreen || stage.webkitRequestFullscreen;
    const entered = enter.call(stage);
    if (entered) entered.catch(() => {});
  }
}

function fullscreenChanged() {
  fullscreenButton.textContent = fullscreenElement() ? "Iesi din ecran complet" : "Ecran complet";
  layout();
}

function chooseSpeed(factor) {
  speed = factor;
  for (const b of speedButtons)
    b.setAttribute("aria-pressed", String(Number(b.dataset.speed) === factor));
  if (session) session.post((speedChosen << 24) | (factor * 4));
}

function control(button, action) {
  button.addEventListener("click", () => {
    action();
    focusScreen();
  });
}

fullscreenButton.hidden = !(document.fullscreenEnabled || document.webkitFullscreenEnabled);
control(fullscreenButton, toggleFullscreen);
control(document.getElementById("restart"), start);
control(document.getElementById("again"), start);
for (const b of speedButtons) control(b, () => chooseSpeed(Number(b.dataset.speed)));
document.addEventListener("fullscreenchange", fullscreenChanged);
document.addEventListener("webkitfullscreenchange", fullscreenChanged);
window.addEventListener("resize", layout);

// The hook for tests and benchmarks, read-only:
//   quendaro.pixel(x, y)  the palette index (0..15) of a pixel of the program's screen
//   quendaro.screen()     the whole screen, one hexadecimal digit per pixel, row by row
//   quendaro.waitState()  what the program waits for now: "none", "choice" or "step"
//   quendaro.waits()      every change of that in this run, as {state, t}, t from
//                         performance.now() in milliseconds
//   quendaro.status()     {run, state, exitCode, sleeping, frames, firstFrameAt, speed}: the
//                         number of starts, "starting", "running", "ended" or "failed", the exit
//                         code once ended, whether a wake-up is pending, the frames painted and
//                         when the first was (performance.now()), the speed chosen
window.quendaro = Object.freeze({
  pixel: (x, y) => (session && session.pixels ? session.pixels[y * screenWidth + x] : -1),
  screen: () =>
    session && session.pixels
      ? Array.from(session.pixels, (p) => p.toString(16)).join("")
      : "",
  waitState: () => (session ? session.waitState : "none"),
  waits: () => (session ? session.waitLog.map((w) => ({ ...w })) : []),
  status: () => ({
    run: runs,
    state: session ? session.state : "starting",
    exitCode: session ? session.exitCode : null,
    sleeping: Boolean(session && session.wake),
    frames,
    firstFrameAt,
    speed,
  }),
});

chooseSpeed(1);
layout();
start();
