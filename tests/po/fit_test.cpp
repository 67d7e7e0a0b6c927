// Every text the program translates, measured in every language with the graphics layer's own
// text width and height against the room it has where it is drawn: the screen, a button, a
// dialog's field, a line of the message panel.
#include "support.h"

#include "graph/catalogues/catalogue.h"
#include "graph/graph.h"
#include "graph/language.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

struct box {
    int x1, y1, x2, y2; // inclusive
};

// One place a text is drawn: the text, its font, size and justification, its reference point,
// and the room it must stay in.
struct site {
    const char* where;
    const char* msgid;
    int font, size, horiz, vert;
    int x, y;
    box room;
};

// A caption centred in a button (the button unit's font and offset), within its rectangle.
site caption(const char* where, const char* msgid, int x1, int y1, int x2, int y2) {
    return {where, msgid, 2, 5, 1, 1, (x1 + x2) / 2 + 2, (y1 + y2) / 2 - 2, {x1, y1, x2, y2}};
}

// A line of the message panel, 1..3: 30 pixels high each, from x = 20 to the screen's edge.
site panel(const char* where, int n, const char* msgid) {
    const int top = 270 + 30 * n;
    return {where, msgid, 1, 3, 0, 2, 20, top, {20, top, maxx, top + 29}};
}

// A lesson's title at (x, 20), above the count dialog.
site lesson_title(const char* msgid, int x) {
    return {"lesson title", msgid, 1, 4, 0, 2, x, 20, {0, 0, maxx, 179}};
}

// A prompt of the count dialogs: the 8x8 font, left and top justified, inside the dialog's box
// and left of the count's field where it stands beside one.
site prompt(const char* msgid, int x, int y, box room) {
    return {"count dialog", msgid, 0, 1, 0, 2, x, y, room};
}

// A line of the panel beside the screen: 28 columns of the 8x8 font, which the window scales by
// a whole number. The lessons' names wrap over two lines there; they are measured as titles.
site method_line(const char* msgid) {
    return {"method panel", msgid, 0, 1, 0, 2, 0, 0, {0, 0, 28 * 8 - 1, 7}};
}

// The lessons' methods, line by line, their counters, and the step's line under them.
const char* const method_texts[] = {"pentru k de la 1 la n-1:",
                                    "  bila k devine rosie",
                                    "  cauta minimul de la k la n",
                                    "  daca bila rosie e minim:",
                                    "    ramane pe loc",
                                    "  altfel minimul e verde:",
                                    "    interschimba-le",
                                    "  bila k devine bleu",
                                    "sortarea s-a terminat",
                                    "repeta (o parcurgere):",
                                    "  pentru i de la 1 la n-1:",
                                    "    compara bila i cu i+1",
                                    "    daca nu ne convine:",
                                    "      interschimba-le",
                                    "    altfel le lasam",
                                    "  daca nu am interschimbat:",
                                    "    shirul e ordonat",
                                    "  altfel: o noua parcurgere",
                                    "pina cind shirul e ordonat",
                                    "shirul final e vid",
                                    "pentru fiecare bila verde:",
                                    "  cauta-i locul in shir",
                                    "  daca e mai mare ca toate:",
                                    "    adaug-o la sfirshit",
                                    "  altfel, inainte de roshie:",
                                    "    muta bilele la dreapta",
                                    "    insereaza bila verde",
                                    "ordoneaza cele doua shiruri",
                                    "cit timp au bile amindoua:",
                                    "  compara verde cu roshie",
                                    "  daca verde e mai mica:",
                                    "    muta verde in final",
                                    "  altfel (roshie mai mica):",
                                    "    muta roshie in final",
                                    "daca primul shir mai are:",
                                    "  muta-i bilele in final",
                                    "daca al doilea mai are:",
                                    "interclasarea s-a terminat",
                                    "Comparatii",
                                    "Interschimbari",
                                    "Mutari",
                                    "Pasul {step}"};

// The window's titles at a lesson's step, which stand outside the screen.
const char* const window_titles[] = {
    "quendaro - Pasul {step} - clic sau o tasta pentru pasul urmator, Esc pentru iesire",
    "quendaro - Pasul {step} (automat) - clic sau o tasta pentru pasul urmator, Esc pentru iesire"};

std::vector<site> sites() {
    std::vector<site> s = {
        {"menu title", "Alege unul dintre algoritmii", 1, 4, 1, 1, 320, 50, {0, 0, maxx, 79}},
        {"menu title", " de mai jos:", 1, 4, 1, 1, 320, 110, {0, 80, maxx, 189}},
        caption("menu", "Sortare prin selectia minimului", 195, 190, 445, 210),
        caption("menu", "Sortare prin bubble-sort", 195, 230, 445, 250),
        caption("menu", "Sortare prin insertie", 195, 270, 445, 290),
        caption("menu", "Interclasarea a doua shiruri", 195, 310, 445, 330),
        caption("menu", "Iesire", 500, 400, 580, 440),
        prompt("Introdu nr. de elemente:", 220, 200, {201, 181, 439, 229}),
        caption("count dialog", "OK", 230, 265, 290, 285),
        caption("count dialog", "Cancel", 350, 265, 410, 285),
        prompt("Introdu nr. de elemente:", 195, 193, {151, 181, 439, 209}),
        prompt("Primul shir:", 200, 217, {151, 210, 299, 239}),
        prompt("Al doilea shir:", 177, 247, {151, 240, 299, 269}),
        caption("count dialog", "OK", 205, 270, 265, 290),
        caption("count dialog", "Cancel", 325, 270, 385, 290),
        caption("keypad", "+|-", 465, 400, 490, 425),
        caption("keypad", "del", 535, 400, 560, 425),
        caption("keypad", "OK", 570, 295, 595, 425),
        caption("keypad", "CANCEL", 465, 435, 595, 460),
        lesson_title("Sortarea prin selectzia minimului", 20),
        lesson_title("Sortarea prin metoda Bubble-Sort", 20),
        lesson_title("Sortarea prin insertzie", 20),
        lesson_title("Interclasarea a doua shiruri", 90),
        // The merge's prompts stand above the rows of balls they ask for (70 and 160, each ball
        // 15 pixels round its centre).
        {"merge prompt", "Introdu primul shir de bile:", 1, 3, 0, 2, 20, 20, {0, 0, maxx, 54}},
        {"merge prompt",
         "Introdu al doilea shir de bile:",
         1,
         3,
         0,
         2,
         20,
         110,
         {0, 86, maxx, 144}},
    };
    const std::vector<std::pair<int, const char*>> lines = {
        // Selection sort.
        {1, "In locul bilei rosii trebuie adus"},
        {2, "minimul dintre elementele de dupa ea"},
        {1, "Bila rosie e chiar minim si"},
        {2, "ramane pe aceeasi pozitie."},
        {1, "S-a determinat minimul (bila verde)."},
        {2, "Se interschimba bila rosie cu cea verde."},
        {1, "Interschimbarea a fost facuta."},
        {1, "Am colorat bila rosie cu bleu pentru a marca"},
        {1, "Am colorat bila verde cu bleu pentru a marca"},
        {2, "faptul ca e pe pozitzia definitiva"},
        {1, "Sortarea s-a terminat"},
        // Bubble sort.
        {1, "Comparam bila roshie cu cea de dupa ea (verde)"},
        {1, "Ordinea celor doua nu ne convine"},
        {2, "shi le interschimbam"},
        {1, "Interschimbarea a fost facuta"},
        {1, "Interschimbarea a fost facuta shi trecem"},
        {2, "la urmatoarele bile"},
        {1, "Ordinea celor doua ne convine, ashadar nu le"},
        {2, "interschimbam"},
        {2, "interschimbam shi trecem la urmatoarele"},
        {1, "La aceasta parcurgere nu am mai facut nici"},
        {2, "o interschimbare, deci shirul e ordonat"},
        {1, "La aceasta parcurgere am mai facut interschimbari,"},
        {2, "shirul nu e ordonat shi incepem o noua parcurgere"},
        // Insertion sort.
        {1, "Bila verde trebuie inserata in shirul final"},
        {1, "Bila verde este mai mare decit toate cele din"},
        {2, "shirul final, shi o adaugam la sfirshit"},
        {1, "Shirul final e vid, shi se initzializeaza"},
        {2, "cu bila verde"},
        {1, "Shirul final a fost initzializat"},
        {1, "Bila a fost adaugata"},
        {1, "Bila verde este mai mica decit toate cele din"},
        {2, "shirul final; trebuie inserata la inceput, inainte"},
        {3, "de bila roshie"},
        {1, "Inseram bila verde in shirul final intre bila"},
        {2, "bleu shi cea roshie"},
        {1, "Incepind de la bila roshie, deplasam bilele din"},
        {2, "shirul final in dreapta, incepind de la coada,"},
        {3, "ca sa facem loc pentru inserarea bilei verzi"},
        {1, "Deplasarea a fost facuta, asha ca inseram"},
        {2, "bila verde in shirul final"},
        {1, "Inserarea a fost facuta"},
        // The merge.
        {1, "Am sortat in prealabil cele doua shiruri"},
        {2, "pentru a le putea interclasa"},
        {1, "Se compara capetele din cele doua shiruri"},
        {2, "adica bila verde cu cea roshie"},
        {1, "Bila verde (din primul shir) este mai mica"},
        {2, "ashadar o trecem in shirul final"},
        {1, "Mutarea a fost efectuata"},
        {1, "Bila roshie (din al doilea shir) este mai mica"},
        {1, "Au mai ramas elemente in primul shir, pe care"},
        {2, "le adaugam pe toate la shirul final"},
        {1, "Au mai ramas elemente in al doilea shir, pe care"},
        {1, "Interclasarea s-a terminat"},
    };
    for (const auto& [n, msgid] : lines) s.push_back(panel("panel", n, msgid));
    for (const char* msgid : method_texts) s.push_back(method_line(msgid));
    return s;
}

// Where a text's box falls, as the text unit places it about its reference point.
box drawn_box(const site& st, const std::string& text) {
    SetTextStyle(st.font, 0, st.size);
    const int w = TextWidth(text), h = TextHeight(text);
    const int left = st.x - (st.horiz == 1 ? w / 2 : st.horiz == 2 ? w - 1 : 0);
    const int top = st.y - (st.vert == 1 ? h / 2 : st.vert == 0 ? h - 1 : 0);
    return {left, top, left + w - 1, top + h - 1};
}

std::vector<std::string> languages() {
    std::vector<std::string> codes{"ro"};
    for (std::size_t i = 0; i < catalogue_count; ++i) codes.push_back(catalogues[i].code);
    return codes;
}

class Fits : public testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        start_headless("");
        ASSERT_TRUE(SetLanguage(GetParam()));
    }
    void TearDown() override { SetLanguage("ro"); }
};

TEST_P(Fits, EveryTextStaysInsideItsRoom) {
    for (const site& st : sites()) {
        const std::string text = tr(st.msgid);
        const box b = drawn_box(st, text);
        const bool inside =
            b.x1 >= st.room.x1 && b.x2 <= st.room.x2 && b.y1 >= st.room.y1 && b.y2 <= st.room.y2;
        EXPECT_TRUE(inside) << st.where << ": \"" << text << "\" takes x " << b.x1 << ".." << b.x2
                            << ", y " << b.y1 << ".." << b.y2 << "; its room is x " << st.room.x1
                            << ".." << st.room.x2 << ", y " << st.room.y1 << ".." << st.room.y2;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Fits, testing::ValuesIn(languages()),
                         [](const auto& info) { return info.param; });

// The msgids of the template that the program's sources mark (the page's own texts are the
// browser's to lay out), read from its entries' references.
std::set<std::string> program_texts() {
    std::ifstream in(QUENDARO_POT);
    std::set<std::string> texts;
    bool program = false;
    std::string msgid, *field = nullptr;
    auto unquote = [](const std::string& s) {
        std::string out;
        for (std::size_t i = 1; i + 1 < s.size(); ++i) out += s[i] == '\\' ? s[++i] : s[i];
        return out;
    };
    auto finish = [&] {
        if (program && !msgid.empty()) texts.insert(msgid);
        program = false;
        msgid.clear();
        field = nullptr;
    };
    for (std::string l; std::getline(in, l);) {
        if (l.empty()) {
            finish();
        } else if (l.rfind("#: ", 0) == 0) {
            program = program || l.find(".cpp:") != std::string::npos;
        } else if (l.rfind("msgid ", 0) == 0) {
            msgid = unquote(l.substr(6));
            field = &msgid;
        } else if (l.rfind("msgstr ", 0) == 0) {
            field = nullptr;
        } else if (field && l[0] == '"') {
            *field += unquote(l);
        }
    }
    finish();
    return texts;
}

// The table above is every text of the program, and only those: a text added to the program
// without its room, or a room for a text the program no longer draws, fails here.
TEST(FitTable, NamesEveryTextOfTheProgramAndNothingElse) {
    std::set<std::string> measured(std::begin(window_titles), std::end(window_titles));
    for (const site& st : sites()) measured.insert(st.msgid);
    const std::set<std::string> marked = program_texts();
    ASSERT_FALSE(marked.empty()) << QUENDARO_POT;
    EXPECT_EQ(marked, measured);
    // Every one of them is in every compiled-in catalogue.
    for (std::size_t i = 0; i < catalogue_count; ++i) {
        std::set<std::string> translated;
        for (std::size_t e = 0; e < catalogues[i].size; ++e)
            translated.insert(catalogues[i].entries[e].msgid);
        for (const auto& text : marked)
            EXPECT_EQ(translated.count(text), 1u) << catalogues[i].code << ": " << text;
    }
}

} // namespace
