// The panel of the method: the lesson's method as the program sends it (backend_web.cpp), its
// current line lit, its two counters and its step, to the right of the screen on a page wider
// than tall and below it otherwise, never over it; and the explanation of the current step as
// text for a screen reader, since the canvas is only pixels. "Metoda" in the bar hides and
// shows the panel. Outside a lesson there is no panel, and the page is laid out as without one.

const methodPanel = document.getElementById("method");
const methodBody = document.getElementById("method-body");
const methodToggle = document.getElementById("method-toggle");
const narration = document.getElementById("narration");
// Room between the screen and the panel, as page.css puts it.
const methodGap = { beside: 10, below: 6 };
const noMethod = { name: "", lines: [], counters: [], counts: [], narration: [], step: 0, line: 0 };

let method = noMethod;
let methodOn = true;

function showMethod(m) {
  method = m;
  document.getElementById("method-name").textContent = m.name;
  const items = m.lines.map((text, i) => {
    const item = document.createElement("li");
    item.textContent = text;
    if (i + 1 === m.line) item.setAttribute("aria-current", "step");
    return item;
  });
  document.getElementById("method-lines").replaceChildren(...items);
  document.getElementById("method-counts").textContent = m.counters
    .map((name, k) => `${name}: ${m.counts[k]}`)
    .join("\n");
  document.getElementById("method-step").textContent = m.step ? tr("Pasul {step}").replace("{step}", m.step) : "";
  // Before the first step only the name shows, in a panel already of its full size.
  methodBody.classList.toggle("before", m.step === 0);
  narration.textContent = m.narration.join(" ");
  layout();
}

// Places the panel beside the screen or below it, in a room of width x height of which the
// screen would have all; gives what is left for the screen.
function placeMethod(width, height, wide) {
  const shown = methodOn && method.name !== "";
  methodPanel.hidden = !shown;
  methodPanel.classList.toggle("beside", shown && wide);
  methodPanel.classList.toggle("below", shown && !wide);
  screenFrame.style.marginRight = "";
  screenFrame.style.marginBottom = "";
  if (!shown) return [width, height];
  if (wide) {
    const room = methodPanel.offsetWidth + methodGap.beside;
    screenFrame.style.marginRight = `${room}px`;
    return [width - room, height];
  }
  const room = methodPanel.offsetHeight + methodGap.below;
  screenFrame.style.marginBottom = `${room}px`;
  return [width, height - room];
}

function toggleMethod() {
  methodOn = !methodOn;
  methodToggle.setAttribute("aria-pressed", String(methodOn));
  layout();
}
