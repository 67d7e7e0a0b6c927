// The page's language: Romanian, the page's and the program's own, or a language of the
// compiled-in catalogues (catalogues, written by catalogue_gen from po/LANG.po). The page starts
// in the language its address asks for (?lang=), else the one chosen last in this browser, else
// the first of the browser's languages that it has, else Romanian. The control in the bar
// changes it, and the program starts afresh at its menu in it.

const ownLanguage = "ro";
const languages = [ownLanguage, ...Object.keys(catalogues)];
const languageKey = "quendaro.lang";
const languageButtons = [...document.querySelectorAll("#languages button")];

// The language a tag names ("en", "en-US", "EN"), if the page has it.
function languageOf(tag) {
  const code = String(tag || "").toLowerCase().split(/[-_]/)[0];
  return languages.includes(code) ? code : null;
}

// The page's storage may be refused (a browser's privacy settings): the choice is then not kept.
function storedLanguage() {
  try {
    return localStorage.getItem(languageKey);
  } catch {
    return null;
  }
}

function storeLanguage(code) {
  try {
    localStorage.setItem(languageKey, code);
  } catch {
    // Kept for this visit only.
  }
}

function startingLanguage() {
  const asked = new URLSearchParams(location.search).get("lang");
  const candidates = [asked, storedLanguage(), ...(navigator.languages || [navigator.language])];
  for (const tag of candidates) {
    const code = languageOf(tag);
    if (code) return code;
  }
  return ownLanguage;
}

let language = startingLanguage();

// The text (Romanian) in the page's language: itself in Romanian or where the catalogue lacks it.
function tr(text) {
  const catalogue = catalogues[language];
  return (catalogue && catalogue[text]) || text;
}

// Marks a Romanian text kept in a table for a later tr where it is shown.
function N_(text) {
  return text;
}

// The page's own texts: where each stands (a selector, and the attribute it fills, or its text,
// or its markup as "html"), and the text in Romanian, the element's content with its white
// space run together.
const pageTexts = [
  ["title", "text", N_("quendaro")],
  ['meta[name="description"]', "content",
    N_(
      "Lecții despre sortare: selecția minimului, metoda bulelor, inserția și " +
      "interclasarea, pas cu pas."
    )],
  ["#bar", "aria-label", N_("Comenzi")],
  ["#restart", "text", N_("Înapoi la meniu")],
  ["#languages", "aria-label", N_("Limba")],
  ["#back", "text", N_("◀ Pasul anterior")],
  ["#method-toggle", "text", N_("Metoda")],
  ["#method", "aria-label", N_("Metoda lecției")],
  ["#speeds", "aria-label", N_("Viteza animațiilor")],
  ["#speeds .label", "text", N_("Viteza")],
  ['#speeds button[data-speed="0.25"]', "text", N_("0,25×")],
  ['#speeds button[data-speed="0.5"]', "text", N_("0,5×")],
  ["#auto", "text", N_("▶ Automat")],
  ["#about-open", "text", N_("Despre")],
  ["#screen", "aria-label", N_("Ecranul lecției")],
  ["#end-back", "text", N_("◀ Înapoi la ultimul pas")],
  ["#again", "text", N_("Pornește din nou")],
  ["#turn-close", "aria-label", N_("Închide nota")],
  ["#about-title", "text", N_("quendaro: lecții despre sortare")],
  ["#about > p:nth-of-type(1)", "html",
    N_(
      "Lecția arată pas cu pas, cu bile numerotate, cum se sortează un șir prin selecția " +
      "minimului, prin metoda bulelor și prin inserție, și cum se interclasează două " +
      "șiruri sortate. Alegi o lecție din meniu, câte bile să aibă și numărul fiecărei " +
      "bile, pe care îl dai cu tastele de pe ecran."
    )],
  ["#about li:nth-of-type(1)", "html",
    N_("<b>Pasul următor:</b> un clic pe ecran, o atingere sau orice tastă.")],
  ["#about li:nth-of-type(2)", "html",
    N_(
      "<b>Înapoi:</b> „Pasul anterior”, un clic dreapta sau Ctrl+Z duc lecția la pasul de " +
      "dinainte, exact cum era; repetat, înapoi pas cu pas până la meniu. „Înapoi la " +
      "meniu” pornește programul din nou, de la meniu."
    )],
  ["#about li:nth-of-type(3)", "html",
    N_(
      "<b>Automat:</b> pașii lecției merg singuri, câte unul la 3 secunde (împărțit la " +
      "viteză), până la mesajul de sfârșit."
    )],
  ["#about li:nth-of-type(4)", "html",
    N_(
      "<b>Sfârșit:</b> „Iesire” din meniu sau tasta Esc la un pas al lecției; pagina " +
      "oferă apoi să te întorci la ultimul pas sau să pornești din nou."
    )],
  ["#about li:nth-of-type(5)", "html",
    N_(
      "<b>Metoda:</b> lângă ecran, metoda lecției scrisă pe scurt, cu rândul pasului de acum " +
      "luminat, comparațiile și mutările făcute până acum și numărul pasului; butonul „Metoda” " +
      "o ascunde și o arată."
    )],
  ["#about li:nth-of-type(6)", "html",
    N_("<b>Viteza:</b> de la 0,25× la 4×; la 1× animațiile merg în ritmul lecției.")],
  ["#about > p:nth-of-type(2)", "html",
    N_(
      "<b>Tastele</b> merg la lecție cât timp ecranul are focusul. Tab și Shift+Tab trec " +
      "de la ecran la bara de comenzi și înapoi; Enter sau Spațiu apasă butonul ales; Esc " +
      "închide această fereastră. F5, F11, F12 și tastele cu Ctrl, Alt sau Meta (în afară " +
      "de Ctrl+Z) rămân ale browserului."
    )],
  ["#about > p:nth-of-type(3)", "html",
    N_(
      "Pagina este un singur fișier și merge și fără internet: o poți salva și deschide " +
      "de pe disc sau de pe un stick."
    )],
  ["#about-close", "text", N_("Închide")],
];
// The version line of About, with the suite's version in place of {version}.
const versionText = N_("Versiunea {version}");
const versionLine = document.querySelector("#about .version");
const pageVersion = versionLine ? versionLine.textContent.trim().split(" ").pop() : "";

function read(element, where) {
  if (where === "text") return element.textContent;
  if (where === "html") return element.innerHTML;
  return element.getAttribute(where);
}

function write(element, where, value) {
  if (where === "text") element.textContent = value;
  else if (where === "html") element.innerHTML = value;
  else element.setAttribute(where, value);
}

const runTogether = (s) => String(s).replace(/\s+/g, " ").trim();

// Each place with its own content, as the page came with it, to put back in Romanian. A place
// that is missing or holds another text than its entry names would go untranslated: say so, and
// leave it as it is.
const places = pageTexts.flatMap(([selector, where, text]) => {
  const element = document.querySelector(selector);
  const own = element && read(element, where);
  if (element && runTogether(own) === text) return [{ element, where, text, own }];
  console.error(`the page's text at ${selector} is not the one its table names`);
  return [];
});

// Shows the page's own texts in the page's language.
function showLanguage() {
  document.documentElement.lang = language;
  for (const { element, where, text, own } of places)
    write(element, where, language === ownLanguage ? own : tr(text));
  if (versionLine) versionLine.textContent = tr(versionText).replace("{version}", pageVersion);
  showFullscreenLabel();
  for (const b of languageButtons)
    b.setAttribute("aria-pressed", String(b.dataset.lang === language));
}

// The address keeps asking for the language chosen, where it asked for one.
function keepInAddress(code) {
  const url = new URL(location.href);
  if (!url.searchParams.has("lang")) return;
  url.searchParams.set("lang", code);
  try {
    history.replaceState(history.state, "", url);
  } catch {
    // A page whose address cannot change: the next visit asks for the old language again.
  }
}

function chooseLanguage(code) {
  storeLanguage(code);
  keepInAddress(code);
  if (code === language) return;
  language = code;
  showLanguage();
  showTurnNote();
  start();
}
