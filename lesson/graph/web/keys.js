// How the page's keys become the program's key codes, the same as in the window: a character
// code in code page 437, or 0 and the scan code of the key for an extended key. Keys with Ctrl,
// Alt or Meta, and F5, F11 and F12, are the browser's own and never the program's; Tab is the
// page's (page.js).

const namedKeys = new Map([
  ["Escape", 27],
  ["Enter", 13],
  ["Backspace", 8],
]);

// Scan codes of the PC keyboard for the keys that report as extended.
const extendedKeys = new Map([
  ["F1", 59], ["F2", 60], ["F3", 61], ["F4", 62], ["F6", 64], ["F7", 65], ["F8", 66],
  ["F9", 67], ["F10", 68], ["Home", 71], ["ArrowUp", 72], ["PageUp", 73], ["ArrowLeft", 75],
  ["ArrowRight", 77], ["End", 79], ["ArrowDown", 80], ["PageDown", 81], ["Insert", 82],
  ["Delete", 83],
]);

const browserKeys = new Set(["F5", "F11", "F12"]);

// Latin-1 letters that code page 437 also has, with their codes there.
const cp437Letters = new Map([
  [0xc7, 128], [0xfc, 129], [0xe9, 130], [0xe2, 131], [0xe4, 132], [0xe0, 133], [0xe5, 134],
  [0xe7, 135], [0xea, 136], [0xeb, 137], [0xe8, 138], [0xef, 139], [0xee, 140], [0xec, 141],
  [0xc4, 142], [0xc5, 143], [0xc9, 144], [0xe6, 145], [0xc6, 146], [0xf4, 147], [0xf6, 148],
  [0xf2, 149], [0xfb, 150], [0xf9, 151], [0xff, 152], [0xd6, 153], [0xdc, 154], [0xa2, 155],
  [0xa3, 156], [0xa5, 157], [0xe1, 160], [0xed, 161], [0xf3, 162], [0xfa, 163], [0xf1, 164],
  [0xd1, 165], [0xbf, 168], [0xa1, 173], [0xab, 174], [0xbb, 175], [0xdf, 225], [0xb1, 241],
  [0xf7, 246], [0xb0, 248], [0xb7, 250], [0xb2, 253], [0xa0, 255],
]);

// The codes a key press gives the program, or null when the key is not the program's (the
// browser then does with it what it always does).
function keyCodes(e) {
  if (e.isComposing) return null;
  // AltGr types characters on many layouts, and reports itself as Ctrl and Alt.
  const altGraph = e.getModifierState && e.getModifierState("AltGraph");
  if ((e.ctrlKey || e.altKey || e.metaKey) && !altGraph) return null;
  if (browserKeys.has(e.key)) return null;
  if (namedKeys.has(e.key)) return [namedKeys.get(e.key)];
  if (extendedKeys.has(e.key)) return [0, extendedKeys.get(e.key)];
  const chars = [...e.key];
  if (chars.length !== 1) return null;
  const u = chars[0].codePointAt(0);
  if (u >= 32 && u < 127) return [u];
  return cp437Letters.has(u) ? [cp437Letters.get(u)] : null;
}
