// Chapter 15: the search for the wise man, his sayings and the cure.
#include <initializer_list>

#include "console/console.h"
#include "console/cp437.h"
#include "game/chapters.h"
#include "kit/screenkit.h"

namespace {

void Wait() { GetKey(); }

void Search() {
  ClearWindow();
  for (const char* label :
       {"   Zoek      ", "Verder zoek  ", "Nog meer zoek", "Zoekerdezoek "}) {
    CenterLine(15, label);
    PauseMs(1000);
  }
  CenterLine(15, "  Vindt !!   ");
  DrainKeys();
  Wait();
}

void Meeting() {
  ClearWindow();
  WriteLn("Boven op de berg vind je eindelijk de oude wijze man.");
  WriteLn();
  WriteLn("\"Zeg eens iets wijs, oude wijze man,\" smeek je.");
  Wait();
  WriteLn();
  WriteLn("De wijze kluizenaar begint te spreken:");
  Wait();
}

struct Saying {
  int number;
  std::initializer_list<const char*> lines;  // inside the quotation marks
};

// Continuation lines line up behind the opening quotation mark.
void ShowSaying(const Saying& s) {
  const Text head = "Wijze zin " + std::to_string(s.number) + " : \"";
  const Text indent = RepeatChar(' ', static_cast<int>(head.size()));
  const int count = static_cast<int>(s.lines.size());
  int row = count == 3 ? 12 : 13;
  int i = 0;
  ClearWindow();
  for (const char* line : s.lines) {
    Text text = (i == 0 ? head : indent) + Cp437(line);
    if (++i == count) text += '"';
    CenterLine(row++, text);
  }
  Wait();
}

void Sayings() {
  static const Saying kSayings[] = {
      {1, {"Wie tegen de wind in spuugt, krijgt het in zijn eigen gezicht."}},
      {2, {"De helft van 2 is 1."}},
      {3, {"Wie tegen de wind in pist, krijgt het in zijn eigen gezicht."}},
      {4, {"Het leven is hard, maar de voorkant van een trein is harder."}},
      {5, {"Kijk nooit, maar dan ook nooit, naar de omroep SNURK."}},
      {6,
       {"Als een ander het voor je doet, is het geen zelfbevrediging,",
        "maar gewoon een vorm van dienstverlening."}},
      {7, {"Masturberen is niets anders dan een uur aan de mast trekken."}},
      {9, {"Hoela hoep, sjalalie, bim bam boem!"}},
      {10, {"De geschiedenis leert ons dat geschiedenis ons niets leert."}},
      {11,
       {"Je kunt nooit alles hebben, want als je alles hebt,",
        "heb je geen plek meer om het neer te zetten, en zonder",
        "die plek heb je dus niet alles."}},
      {12, {"Een achtste is een half kwart, een kwart is een halve helft."}},
      {13,
       {"Je kunt nooit niets hebben, want als je niets hebt,",
        "dan heb je in elk geval nog dat niets, en dan heb",
        "je dus iets, en dan heb je weer niet niets."}},
      {14, {"Als je niets te zeggen hebt, zeg dan niets."}},
      {15, {"..."}},
      {16,
       {"Doe het nooit op een lege maag, want dan heb je",
        "na afloop geen kracht meer om de afwas te doen,",
        "en dan doet zij het ook nooit meer met je."}},
      {17, {"Goed schudden voor gebruik, en na gebruik ook."}},
  };
  for (const Saying& s : kSayings) ShowSaying(s);
}

void Dialogue() {
  ClearWindow();
  CenterLine(6,
             "Je vraagt de goede man of hij je lid kan vastzetten. Hij "
             "antwoordt:");
  Wait();
  CenterLine(8, "\"Ja.\"");
  Wait();
  CenterLine(10, "\"Hoe dan ?\" vraag je. Hij antwoordt:");
  Wait();
  CenterLine(12, "\"The answer, my friend, is swimming in your balls,");
  Wait();
  CenterLine(13, "the answer is swimming in your balls.\"");
  Wait();
  CenterLine(15, "\"Wat ?!\"");
  Wait();
  CenterLine(17,
             "\"Met je eigen zaad, sukkel! Dat plakt hem er voor eeuwig aan "
             "vast.");
  CenterLine(18, "Waarom denk je anders dat dat spul zo plakt ?\"");
  Wait();
}

void Ending() {
  ClearWindow();
  WriteLn();
  WriteLn(
      "Je bedankt de oude man hartelijk en gaat snel naar huis om je lid op "
      "die");
  WriteLn("manier vast te plakken.");
  Wait();
  WriteLn();
  WriteLn("Het werkt! Je lid zit nu voor altijd vast. Helaas ook aan je hand.");
  Wait();
  CenterLine(13, "Gefeliciteerd! Je hebt Snorkade uitgespeeld!");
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
