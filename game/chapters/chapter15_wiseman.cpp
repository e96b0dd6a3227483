// Chapter 15: the search for the wise man, his sayings and the cure.
#include <algorithm>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "game/chapters.h"
#include "kit/art.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

namespace {

// Plays the last chapter: a timed search, the meeting, a series of sayings, a dialogue and the
// ending, called in that order by Chapter15WiseMan. After the search the player's key presses set
// the pace. The sayings are data: Sayings walks a table and ShowSaying translates, splits and
// draws each entry on a screen of its own. The other scenes build up one screen line by line.
void Wait() { GetKey(); }

void Search() {
  ClearWindow();
  // As wide as each other, so that each covers the one before.
  const Text labels[] = {
      // TRANSLATORS: exact width
      Tr("   Zoek      "),
      // TRANSLATORS: exact width
      Tr("Verder zoek  "),
      // TRANSLATORS: exact width
      Tr("Nog meer zoek"),
      // TRANSLATORS: exact width
      Tr("Zoekerdezoek "),
  };
  // Each label stays for a second. Equal widths make CenterLine start in the same column, so no
  // letters of the previous label remain at the edges.
  for (const Text& label : labels) {
    CenterLine(15, label);
    PauseMs(1000);
  }
  // TRANSLATORS: exact width
  CenterLine(15, Tr("  Vindt !!   "));
  // Throws away what was typed during the four seconds of searching, so that the Wait below needs
  // a fresh key.
  DrainKeys();
  Wait();
}

void Meeting() {
  ClearWindow();
  // TRANSLATORS: width 79
  WriteLn(Tr("Boven op de berg vind je eindelijk de oude wijze man."));
  WriteLn();
  WriteLn(Tr("\"Zeg eens iets wijs, oude wijze man,\" smeek je."));
  Wait();
  WriteLn();
  WriteLn(Tr("De wijze kluizenaar begint te spreken:"));
  Wait();
}

struct Saying {
  // Stored, not derived from the position in the table, because the numbering skips 8.
  int number;
  const char* text;  // inside the quotation marks, one row a line
};

// Continuation lines line up behind the opening quotation mark.
void ShowSaying(const Saying& s) {
  // TRANSLATORS: between the saying's number and its opening quotation mark
  const Text colon = Tr(" : ");
  const Text head = Tr("Wijze zin ") + std::to_string(s.number) + colon + "\"";
  const Text indent = RepeatChar(' ', static_cast<int>(head.size()));
  std::vector<Text> lines;
  const Text text = Tr(s.text);
  // Splits at newlines. Where find returns npos, min turns it into the text's length, and end + 1
  // then ends the loop. Because of the <= an empty text still gives one empty line, so there is
  // always a line to carry the quotation marks.
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  const int count = static_cast<int>(lines.size());
  // Three lines take rows 12 to 14, two take 13 and 14, and one takes 13, which keeps the block
  // near the middle of the screen.
  int row = count == 3 ? 12 : 13;
  ClearWindow();
  for (int i = 0; i < count; ++i) {
    Text line = (i == 0 ? head : indent) + lines[i];
    // The closing mark goes on the last line only; for a saying of one line that is also the line
    // with the head.
    if (i == count - 1) line += '"';
    CenterLine(row++, line);
  }
  Wait();
}

// The table keeps untranslated strings and ShowSaying calls Tr on them when they are shown. A \n
// in a text starts a new screen row, so translators decide where the lines break.
void Sayings() {
  static const Saying kSayings[] = {
      {1,
       TrLater(
           "Wie tegen de wind in spuugt, krijgt het in zijn eigen gezicht.")},
      {2, TrLater("De helft van 2 is 1.")},
      {3,
       TrLater("Wie tegen de wind in pist, krijgt het in zijn eigen gezicht.")},
      {4,
       TrLater("Het leven is hard, maar de voorkant van een trein is harder.")},
      {5, TrLater("Kijk nooit, maar dan ook nooit, naar de omroep SNURK.")},
      {6,
       TrLater("Als een ander het voor je doet, is het geen zelfbevrediging,\n"
               "maar gewoon een vorm van dienstverlening.")},
      {7,
       TrLater("Masturberen is niets anders dan een uur aan de mast trekken.")},
      {9, TrLater("Hoela hoep, sjalalie, bim bam boem!")},
      {10,
       TrLater("De geschiedenis leert ons dat geschiedenis ons niets leert.")},
      {11, TrLater("Je kunt nooit alles hebben, want als je alles hebt,\n"
                   "heb je geen plek meer om het neer te zetten, en zonder\n"
                   "die plek heb je dus niet alles.")},
      {12,
       TrLater("Een achtste is een half kwart, een kwart is een halve helft.")},
      {13, TrLater("Je kunt nooit niets hebben, want als je niets hebt,\n"
                   "dan heb je in elk geval nog dat niets, en dan heb\n"
                   "je dus iets, en dan heb je weer niet niets.")},
      {14, TrLater("Als je niets te zeggen hebt, zeg dan niets.")},
      {15, "..."},
      {16, TrLater("Doe het nooit op een lege maag, want dan heb je\n"
                   "na afloop geen kracht meer om de afwas te doen,\n"
                   "en dan doet zij het ook nooit meer met je.")},
      {17, TrLater("Goed schudden voor gebruik, en na gebruik ook.")},
  };
  for (const Saying& s : kSayings) ShowSaying(s);
}

// Nothing is cleared between the lines: the rows run down from 6 to 18, so the whole conversation
// stays readable.
void Dialogue() {
  ClearWindow();
  CenterLine(6, Tr("Je vraagt de goede man of hij je lid kan "
                   "vastzetten. Hij antwoordt:"));
  Wait();
  // TRANSLATORS: width 20
  CenterLine(8, Tr("\"Ja.\""));
  Wait();
  CenterLine(10, Tr("\"Hoe dan ?\" vraag je. Hij antwoordt:"));
  Wait();
  // This line and its second half on row 13 bypass Tr and are English in every language.
  CenterLine(12, "\"The answer, my friend, is swimming in your balls,");
  Wait();
  CenterLine(13, "the answer is swimming in your balls.\"");
  Wait();
  // TRANSLATORS: width 20
  CenterLine(15, Tr("\"Wat ?!\""));
  Wait();
  CenterLine(17, Tr("\"Met je eigen zaad, sukkel! Dat plakt hem er "
                    "voor eeuwig aan vast."));
  // Follows without a Wait, because rows 17 and 18 are one quotation: it opens on the first and
  // closes on the second.
  CenterLine(18, Tr("Waarom denk je anders dat dat spul zo plakt ?\""));
  Wait();
}

void Ending() {
  ClearWindow();
  WriteLn();
  WriteLines(Tr(R"(
Je bedankt de oude man hartelijk en gaat snel naar huis om je lid op die
manier vast te plakken.
)"));
  Wait();
  WriteLn();
  WriteLn(
      Tr("Het werkt! Je lid zit nu voor altijd vast. Helaas ook aan je hand."));
  Wait();
  // Fixed at row 13, below the few lines written from the top, so the closing message joins them
  // instead of replacing them.
  CenterLine(13, Tr("Gefeliciteerd! Je hebt Snorkade uitgespeeld!"));
  Wait();
}

}  // namespace

void Chapter15WiseMan() {
  Search();
  Meeting();
  Sayings();
  Dialogue();
  Ending();
}
