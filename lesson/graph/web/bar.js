// The page around the screen: the bar of controls, the hint line, full screen, the About box,
// the note for a phone held upright, and the focus going between the screen and the controls.
//
// A control of the bar is a button: control(button, action) makes it work with the mouse, a
// touch, Enter and Space; Tab reaches every visible button of the page in their order.

const stage = document.getElementById("stage");
const bar = document.getElementById("bar");
const hintLine = document.getElementById("hint");
const fullscreenButton = document.getElementById("fullscreen");
const about = document.getElementById("about");
const turnNote = document.getElementById("turn");
const speedButtons = [...document.querySelectorAll("#speeds button")];
const backButton = document.getElementById("back");
const autoButton = document.getElementById("auto");

const hints = {
  keys: {
    none: "",
    choice: "Alege cu un clic pe un buton",
    step: "Clic sau o tastă pentru pasul următor; Esc pentru ieșire",
  },
  touch: {
    none: "",
    choice: "Alege atingând un buton",
    step: "Atinge ecranul pentru pasul următor",
  },
};
// How long the bar and the hint stay in full screen after they were last wanted.
const awayAfterMs = 3000;

// Whether the user points by touch (a pen counts as touch), as the last press said, at first
// as the device says.
let touching = window.matchMedia("(pointer: coarse)").matches;
let hintState = "none";
let awayTimer = 0;
let turnDismissed = false;
// Whether the user's last input was a key rather than a pointer: the screen then shows that it
// has the focus, as the controls do by themselves (a ring around the screen at every click
// would only hide its edge).
let keyedLast = false;

function focusScreen() {
  canvas.classList.toggle("keyed", keyedLast);
  canvas.focus({ preventScroll: true });
}

// The hint for what the program waits for; at a lesson's step, the step's number before it.
function showHint(state) {
  hintState = state;
  hintLine.textContent = hints[touching ? "touch" : "keys"][state];
  if (state === "step" && session && session.step > 0)
    hintLine.dataset.step = `Pasul ${session.step}`;
  else delete hintLine.dataset.step;
}

// The bar's controls and whatever else the page offers to press now, in the page's order.
function controls() {
  return [...stage.querySelectorAll("button")].filter(
    (b) => !b.hidden && !b.disabled && b.getClientRects().length > 0,
  );
}

// Whether keys belong to the program: not while a control of the page has the focus.
function keysForProgram() {
  const f = document.activeElement;
  return !f || f === document.body || f === canvas;
}

// Tab and Shift+Tab from the screen to the first or the last control, and from there back to
// the screen; between the controls the browser moves the focus as always. True when handled.
function tabFocus(back) {
  if (about.open) return false;
  const list = controls();
  if (!list.length) return false;
  const f = document.activeElement;
  if (keysForProgram()) {
    wakeControls();
    list[back ? list.length - 1 : 0].focus();
    return true;
  }
  if (f === list[back ? 0 : list.length - 1]) {
    focusScreen();
    return true;
  }
  return false;
}

// A click by a pointer gives the keys back to the screen; Enter or Space (a click of no
// pointer) leaves the focus where the user put it.
function control(button, action) {
  button.addEventListener("click", (e) => {
    action();
    if (e.detail > 0) focusScreen();
  });
}

// Full screen.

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

// In full screen the bar and the hint come when the pointer moves or presses near the top, a
// press lands beside the screen or a control has the focus, and go a few seconds after.
function wakeControls() {
  stage.classList.remove("away");
  clearTimeout(awayTimer);
  if (fullscreenElement()) awayTimer = setTimeout(sendControlsAway, awayAfterMs);
}

function sendControlsAway() {
  if (!fullscreenElement()) return;
  // A touch leaves the bar hovered after it, so only a mouse over it keeps it.
  if (bar.contains(document.activeElement) || (!touching && bar.matches(":hover"))) {
    awayTimer = setTimeout(sendControlsAway, awayAfterMs);
    return;
  }
  stage.classList.add("away");
}

function nearTop(e) {
  return e.clientY < bar.offsetHeight + 40;
}

// The speed.

function chooseSpeed(factor) {
  speed = factor;
  for (const b of speedButtons)
    b.setAttribute("aria-pressed", String(Number(b.dataset.speed) === factor));
  if (session) session.post((speedChosen << 24) | (factor * 4));
}

// Playing the lesson's steps on their own. The program turns it off at a lesson's end message,
// and the toggle then shows it off.

function showAuto(on) {
  playing = on;
  autoButton.setAttribute("aria-pressed", String(on));
}

function chooseAuto(on) {
  showAuto(on);
  if (session) session.post((autoChosen << 24) | (on ? 1 : 0));
}

// The note for a phone held upright: turned on its side and in full screen, the screen is
// about twice as large (1.9 times on a phone of 390 x 844, more on narrower ones).

function showTurnNote() {
  const upright = window.matchMedia("(orientation: portrait) and (pointer: coarse)").matches;
  const hidden = turnDismissed || !upright || Boolean(fullscreenElement());
  if (turnNote.hidden === hidden) return;
  document.getElementById("turn-text").textContent = fullscreenButton.hidden
    ? "Ține telefonul culcat: lecția se vede mai mare."
    : "Ține telefonul culcat și alege „Ecran complet”: lecția se vede mult mai mare.";
  turnNote.hidden = hidden;
  layout();
}

function setUpControls() {
  fullscreenButton.hidden = !(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  control(fullscreenButton, toggleFullscreen);
  control(document.getElementById("restart"), start);
  control(document.getElementById("again"), start);
  for (const b of speedButtons) control(b, () => chooseSpeed(Number(b.dataset.speed)));
  control(backButton, goBack);
  control(autoButton, () => chooseAuto(!playing));
  control(document.getElementById("end-back"), backAfterEnd);
  document.getElementById("about-open").addEventListener("click", () => about.showModal());
  // Closed with a key, the box gives the focus back to "Despre", as the browser does; closed
  // with a pointer, to the screen.
  about.addEventListener("close", () => {
    if (!keyedLast) focusScreen();
  });
  document.getElementById("turn-close").addEventListener("click", () => {
    turnDismissed = true;
    showTurnNote();
    focusScreen();
  });

  const fullscreenChanged = () => {
    const full = fullscreenElement();
    fullscreenButton.textContent = full ? "Ieși din ecran complet" : "Ecran complet";
    wakeControls();
    showTurnNote();
    layout();
  };
  document.addEventListener("fullscreenchange", fullscreenChanged);
  document.addEventListener("webkitfullscreenchange", fullscreenChanged);
  window.addEventListener("resize", () => {
    showTurnNote();
    layout();
  });

  window.addEventListener(
    "pointerdown",
    (e) => {
      keyedLast = false;
      const wasTouching = touching;
      touching = e.pointerType !== "mouse";
      if (touching !== wasTouching) showHint(hintState);
      if (nearTop(e) || e.target !== canvas) wakeControls();
    },
    true,
  );
  window.addEventListener("pointermove", (e) => {
    if (e.pointerType === "mouse" && nearTop(e)) wakeControls();
  });
  stage.addEventListener("focusin", (e) => {
    if (e.target !== canvas) wakeControls();
  });
  showTurnNote();
}
