// One run of the program, from its start to its end: the events waiting for it, its pauses and
// rests, its frames and its waiting state. backend_web.cpp makes the calls under "the
// program's side"; the page makes the others. Every start of the program is a new session with
// an instance of the program of its own, and a session that is left is never woken again.

const waitStates = ["none", "choice", "step"];

class Session {
  // replay: the record of an ended run whose last wait this run goes back to, or none.
  constructor(page, replay = new Uint8Array(0)) {
    this.page = page;
    this.replay = replay;
    // The number of the lesson's step the program waits at (0 outside a lesson's steps),
    // whether the steps play on their own, and the record the run left when it ended.
    this.step = 0;
    this.auto = false;
    this.run = null;
    this.state = "starting"; // then running, and at last ended, failed or left
    this.exitCode = null;
    this.events = [];
    this.pixels = null;
    this.cursor = false;
    this.waitState = "none";
    this.waitLog = [];
    this.method = null;
    // The program's wake-up while it sleeps, and whether input may wake it early.
    this.wake = null;
    this.wakesOnInput = false;
    this.timer = 0;
    // A wait of no time is a message to the page itself: timers that follow timers are held
    // back to 4 ms by the browser, messages are not.
    this.channel = new MessageChannel();
    this.channel.port1.onmessage = () => this.wakeUp();
  }

  // The program's side.

  open(pixels) {
    this.pixels = pixels;
    this.state = "running";
  }

  takeEvent() {
    return this.events.length ? this.events.shift() : 0;
  }

  show(cursorVisible) {
    this.cursor = cursorVisible;
    this.page.requestFrame(this);
  }

  waitChanged(n) {
    this.waitState = waitStates[n];
    this.waitLog.push({ state: this.waitState, t: performance.now() });
    this.page.waitChanged(this);
  }

  panel(method) {
    this.method = method;
    this.page.methodChanged(this);
  }

  waitBegan(step, auto) {
    this.step = step;
    this.auto = auto;
    this.page.waitBegan(this);
  }

  keepRun(bytes) {
    this.run = bytes;
  }

  runToReplay() {
    return this.replay;
  }

  close() {
    this.end(0);
  }

  sleep(ms, wakesOnInput, wake) {
    if (this.state !== "running") return;
    this.wake = wake;
    this.wakesOnInput = wakesOnInput;
    if (ms > 0) this.timer = setTimeout(() => this.wakeUp(), ms);
    else this.channel.port2.postMessage(0);
  }

  // The page's side.

  // Events that belong together (the two codes of an extended key) come in one call, so that
  // the program wakes to all of them at once.
  post(...events) {
    if (this.state !== "running" && this.state !== "starting") return;
    this.events.push(...events);
    if (this.wakesOnInput) this.wakeUp();
  }

  end(code) {
    if (!this.finish("ended")) return;
    this.exitCode = code;
    this.page.ended(this);
  }

  fail(error) {
    if (this.finish("failed")) this.page.failed(this, error);
  }

  leave() {
    this.finish("left");
  }

  // Settles the session for good; false when it was settled already.
  finish(state) {
    if (this.state === "ended" || this.state === "failed" || this.state === "left") return false;
    this.state = state;
    this.wake = null;
    this.events = [];
    clearTimeout(this.timer);
    this.channel.port1.close();
    return true;
  }

  wakeUp() {
    const wake = this.wake;
    if (!wake) return;
    this.wake = null;
    this.wakesOnInput = false;
    clearTimeout(this.timer);
    try {
      wake();
    } catch (error) {
      this.fail(error);
    }
  }
}
