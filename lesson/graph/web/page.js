// The page's program: its starts and its end, what a session tells the page, the pointer and
// the keys on their way to it, the layout, and a read-only hook for tests (at the end).

// The kinds of event that backend_web.cpp reads.
const pointerMoved = 1;
const buttonsChanged = 2;
const keyTyped = 3;
const speedChosen = 4;
const backAsked = 5;
const autoChosen = 6;

const screenFrame = document.getElementById("frame");
const endBox = document.getElementById("end");
const endText = document.getElementById("end-text");
const againButton = document.getElementById("again");
const endBackButton = document.getElementById("end-back");
const hasWebAssembly =
  typeof WebAssembly === "object" && typeof WebAssembly.instantiate === "function";

let session = null;
let runs = 0;
let speed = 1;
let playing = false;
let framePending = false;
let frames = 0;
let firstFrameAt = null;
let lastButtons = 0;

// The program.

// A new run of the program; given the record of an ended run, it goes back to that run's last
// wait.
function start(replay) {
  if (!hasWebAssembly) {
    showEnd(
      tr("Lecția nu poate porni, pentru că acest browser nu are WebAssembly " +
        "(sau îl are oprit)."),
      false,
    );
    return;
  }
  if (session) session.leave();
  const s = new Session(page, replay instanceof Uint8Array ? replay : undefined);
  ++runs;
  session = s;
  endBox.hidden = true;
  showHint("none");
  showMethod(noMethod);
  lastButtons = 0;
  if (speed !== 1) s.post((speedChosen << 24) | (speed * 4));
  if (playing) s.post((autoChosen << 24) | 1);
  quendaroProgram({
    arguments: ["--lang", language],
    host: s,
    onExit: (code) => s.end(code),
    onAbort: (what) => s.fail(what),
  }).catch((error) => s.fail(error));
  focusScreen();
}

function paint(s) {
  drawScreen(s.pixels);
  canvas.style.cursor = s.cursor ? "" : "none";
  ++frames;
  if (firstFrameAt === null) firstFrameAt = performance.now();
}

function drawFrame() {
  framePending = false;
  if (session && session.pixels && session.state === "running") paint(session);
}

// Says over the screen why the program is not running, with a button to start it again where
// that can work, and one to go back to the last wait before the end where there is one.
function showEnd(text, canStartAgain = true, canGoBack = false) {
  showHint("none");
  endText.textContent = text;
  againButton.hidden = !canStartAgain;
  endBackButton.hidden = !canGoBack;
  endBox.hidden = false;
  if (canStartAgain) againButton.focus();
}

// Going back a step: the program takes it at its next poll, when it waits for the user.
function goBack() {
  if (session && session.state === "running") session.post(backAsked << 24);
}

// Once the program has ended: a new run goes back to the last wait of the one that ended.
function backAfterEnd() {
  if (session && session.run && session.run.length) start(session.run);
}

// What a session tells the page.
const page = {
  requestFrame(s) {
    if (s !== session || framePending) return;
    framePending = true;
    requestAnimationFrame(drawFrame);
  },
  waitChanged(s) {
    if (s === session) showHint(s.waitState);
  },
  methodChanged(s) {
    if (s === session) showMethod(s.method);
  },
  waitBegan(s) {
    if (s !== session) return;
    showHint(s.waitState);
    if (s.auto !== playing) showAuto(s.auto);
  },
  ended(s) {
    if (s !== session) return;
    paint(s);
    showEnd(
      s.exitCode === 0
        ? tr("Programul s-a terminat.")
        : tr("Programul s-a oprit cu codul {code}.").replace("{code}", s.exitCode),
      true,
      Boolean(s.run && s.run.length),
    );
  },
  failed(s, error) {
    console.error(error);
    if (s !== session) return;
    if (s.pixels) paint(s);
    showEnd(tr("Programul s-a oprit din cauza unei erori."));
  },
};

// The room the screen has: the page, or in full screen the whole display, less what stands
// above and below the screen and the panel of the method beside it or below it.
function layout() {
  const style = getComputedStyle(stage);
  const view = fullscreenElement() ? stage : document.documentElement;
  const width = view.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  let height = view.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
  const gap = parseFloat(style.rowGap) || 0;
  for (const part of stage.children) {
    const placed = getComputedStyle(part);
    const apart = placed.display === "none" || placed.position === "absolute";
    if (part === screenFrame || apart) continue;
    height -= part.getBoundingClientRect().height + gap;
  }
  fitScreen(...placeMethod(width, height, view.clientWidth > view.clientHeight));
}

// Input. A tap is a press and a release where the finger was; a finger dragged off the screen
// still belongs to it until it is lifted.

function sendPointer(e, buttons) {
  if (!e.isPrimary || !session) return;
  const kind = buttons !== lastButtons ? buttonsChanged : pointerMoved;
  lastButtons = buttons;
  session.post((kind << 24) | (buttons << 20) | pointerPlace(e));
}

// The program reads the right button as not pressed: a right click goes back a step. A long
// press on a touch screen does not (too easy by mistake); the bar's button is the way there.
canvas.addEventListener("pointerdown", (e) => {
  focusScreen();
  canvas.setPointerCapture(e.pointerId);
  e.preventDefault();
  sendPointer(e, e.buttons & 7);
  if (e.pointerType === "mouse" && e.button === 2) goBack();
});
canvas.addEventListener("pointermove", (e) => sendPointer(e, e.buttons & 7));
canvas.addEventListener("pointerup", (e) => sendPointer(e, e.buttons & 7));
canvas.addEventListener("pointercancel", (e) => sendPointer(e, 0));
canvas.addEventListener("contextmenu", (e) => e.preventDefault());

// Tab is the page's, to go between the screen and the controls. Other keys go to the program
// while no control has the focus, and a key it takes does nothing else; once it has ended, the
// keys are the page's again.
window.addEventListener(
  "keydown",
  (e) => {
    keyedLast = true;
    if (e.key === "Tab" && !e.ctrlKey && !e.altKey && !e.metaKey) {
      if (tabFocus(e.shiftKey)) e.preventDefault();
      return;
    }
    if (!session || session.state !== "running" || !keysForProgram()) return;
    if (e.ctrlKey && !e.altKey && !e.metaKey && !e.shiftKey && e.key.toLowerCase() === "z") {
      e.preventDefault();
      goBack();
      return;
    }
    const codes = keyCodes(e);
    if (!codes) return;
    e.preventDefault();
    session.post(...codes.map((c) => (keyTyped << 24) | c));
  },
  true,
);

// The hook for tests and benchmarks, read-only:
//   quendaro.pixel(x, y)  the palette index (0..15) of a pixel of the program's screen
//   quendaro.screen()     the whole screen, one hexadecimal digit per pixel, row by row
//   quendaro.waitState()  what the program waits for now: "none", "choice" or "step"
//   quendaro.waits()      every change of that in this run, as {state, t}, t from
//                         performance.now() in milliseconds
//   quendaro.method()     the panel of the method: {name, lines, line, counters, counts, step,
//                         narration}, as the program last sent it (empty outside a lesson)
//   quendaro.status()     {run, state, exitCode, sleeping, frames, firstFrameAt, speed, step,
//                         auto}: the number of starts, "starting", "running", "ended" or
//                         "failed", the exit code once ended, whether a wake-up is pending, the
//                         frames painted and when the first was (performance.now()), the speed
//                         chosen, the lesson's step at the last wait begun (0 outside a
//                         lesson's steps), whether the steps play on their own, and the
//                         size in bytes of the record an ended run left for going back
window.quendaro = Object.freeze({
  pixel: (x, y) => (session && session.pixels ? session.pixels[y * screenWidth + x] : -1),
  screen: () =>
    session && session.pixels
      ? Array.from(session.pixels, (p) => p.toString(16)).join("")
      : "",
  waitState: () => (session ? session.waitState : "none"),
  waits: () => (session ? session.waitLog.map((w) => ({ ...w })) : []),
  method: () => JSON.parse(JSON.stringify(method)),
  status: () => ({
    run: runs,
    state: session ? session.state : "starting",
    exitCode: session ? session.exitCode : null,
    sleeping: Boolean(session && session.wake),
    frames,
    firstFrameAt,
    speed,
    step: session ? session.step : 0,
    auto: playing,
    recordSize: session && session.run ? session.run.length : 0,
  }),
});

showLanguage();
setUpControls();
control(methodToggle, toggleMethod);
// Without WebAssembly only what needs no program stays: full screen and About.
if (!hasWebAssembly) {
  document.getElementById("restart").hidden = true;
  document.getElementById("speeds").hidden = true;
  backButton.hidden = true;
  autoButton.hidden = true;
}
chooseSpeed(1);
layout();
start();
