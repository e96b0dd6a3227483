// The hide-out: jokes on a toilet wall, an escape pod, a blushing landing
// on a café terrace and a stained telegram.
#include <array>
#include <string_view>

#include "console/cp437.h"
#include "game/answer.h"
#include "game/chapters.h"
#include "game/jokes/jokes.h"
#include "game/pictures/blush_face.h"
#include "game/pictures/centered.h"
#include "game/pictures/sound_word.h"
#include "game/pictures/statement.h"
#include "kit/art.h"
#include "kit/screenkit.h"

namespace {

// One screen of a joke: up to four lines on rows from firstRow on.
struct JokeScreen {
  int firstRow;
  std::array<const char*, 4> lines;
  bool punch = false;  // the joke's last screen
};

constexpr bool kPunch = true;

constexpr JokeScreen kJokes[] = {
    // 1
    {13, {"Wat is groen en gaat op en neer?"}},
    {13, {"Een erwt in een lift."}, kPunch},
    // 2
    {12,
     {"\"Dokter, mijn scheten maken geen geluid en ze stinken niet.\"",
      "Een week later: \"Dokter, nu stinken ze verschrikkelijk!\""}},
    {13,
     {"\"Mooi zo, uw neus is genezen. Nu gaan we aan uw oren beginnen.\""},
     kPunch},
    // 3
    {12,
     {"Drie muizen zitten in de kroeg op te scheppen.",
      "De eerste zegt: \"Ik eet elke avond rattengif als toetje.\"",
      "De tweede zegt: \"Ik doe opdrukoefeningen met een muizenval.\""}},
    {12,
     {"De derde muis zegt niks. Hij drinkt zijn bier leeg",
      "en loopt naar de deur."}},
    {12,
     {"\"Hé, waar ga jij naartoe?\" roepen de andere twee.",
      "\"Naar huis. De kat neuken.\""},
     kPunch},
    // 4
    {12,
     {"Een vrouw stapt met haar baby in de bus.",
      "De buschauffeur kijkt in de kinderwagen en zegt: \"Wat een lelijke "
      "baby!\"",
      "Woedend gaat de vrouw achterin zitten."}},
    {12,
     {"Een man naast haar zegt: \"Laat u dat toch niet zeggen, mevrouw.",
      "Gaat u maar lekker terug en zeg hem eens flink de waarheid."}},
    {13, {"Ik hou uw aap wel even vast.\""}, kPunch},
    // 5
    {13, {"Wat is het toppunt van snelheid?"}},
    {13, {"Een scheet laten en hem dan nog inhalen ook."}, kPunch},
    // 6
    {13, {"Wat is grijs, en als het uit een boom valt, ben je dood?"}},
    {13, {"Een olifant."}, kPunch},
    // 7
    {13, {"Waarom hebben olifanten rode teennagels?"}},
    {13, {"Zodat ze zich in een kersenboom kunnen verstoppen."}, kPunch},
    // 8
    {13, {"Heb jij ooit een olifant in een kersenboom gezien?"}},
    {13, {"Nee? Zie je nou wel dat het werkt!"}, kPunch},
    // 9
    {12,
     {"Een man koopt een papegaai, maar dat beest vloekt de hele dag.",
      "De man wordt er helemaal gek van."}},
    {12,
     {"Hij scheldt de papegaai uit, hij schudt hem door elkaar,",
      "maar de papegaai vloekt gewoon door."}},
    {12,
     {"Ten slotte stopt hij het beest in de vriezer.",
      "Eerst hoort hij nog gekrijs en gevloek,", "en dan wordt het doodstil."}},
    {12,
     {"Hij haalt de papegaai eruit. \"Sorry baas, ik zal nooit meer vloeken.",
      "Maar mag ik vragen wat die kip heeft misdaan?\""},
     kPunch},
    // 10
    {13,
     {"Wat gaat er als laatste door het hoofd van een vlieg die tegen een "
      "ruit knalt?"}},
    {13, {"Zijn kont."}, kPunch},
    // 11
    {13, {"Wat doet een schildpad op de snelweg?"}},
    {13, {"Ongeveer tien meter per uur. Tot de eerste vrachtwagen."}, kPunch},
    // 12
    {12,
     {"Een man komt bij de dokter met een kikker op zijn hoofd.",
      "\"Wat kan ik voor u doen?\" vraagt de dokter."}},
    {13,
     {"Zegt de kikker: \"Haal dat ding onder mijn kont eens weg!\""},
     kPunch},
    // 13
    {12,
     {"Jantje staat in de rij voor de wc en wipt van het ene been op het "
      "andere.",
      "Zegt de man voor hem: \"Jij moet zeker heel nodig, jochie?\""}},
    {13, {"\"Nee meneer,\" zegt Jantje, \"nu niet meer.\""}, kPunch},
    // 14
    {11,
     {"Drie jongens houden een wedstrijd: wie laat de hardste scheet?",
      "De eerste laat er een waar de ramen van gaan trillen.",
      "De tweede laat er een waar de schilderijen van de muur van vallen.",
      "Dan is Jantje aan de beurt."}},
    {11,
     {"Jantje perst en perst en perst.",
      "Zijn hoofd wordt rood, dan paars, dan blauw.", "Er gebeurt niks.",
      "\"Ha ha, jij kunt er niks van!\" lachen de andere twee."}},
    {13,
     {"\"Wacht nou even,\" zegt Jantje, \"ik moet eerst een schone onderbroek "
      "aan.\""},
     kPunch},
    // 15
    {13, {"Wat is bruin en schreeuwt in de lucht?"}},
    {13, {"Een drol die uit een vliegtuig is gevallen."}, kPunch},
    // 16
    {12,
     {"Een man vindt op het strand een oude fles.",
      "Hij wrijft erover en er komt een geest uit."}},
    {11,
     {"\"Je mag één wens doen,\" zegt de geest.",
      "De man zegt: \"Ik wil een brug van hier naar Amerika.\"",
      "\"Dat is veel te moeilijk,\" zegt de geest. \"Doe maar een andere "
      "wens.\""}},
    {11,
     {"\"Goed dan,\" zegt de man. \"Dan wil ik dat mijn vrouw mij begrijpt.",
      "Dat ze weet wat ik denk, dat ze nooit meer zeurt over mijn vieze "
      "sokken,",
      "dat ze nooit meer boos is en dat ze altijd lacht om mijn moppen.\"",
      "De geest zucht heel diep."}},
    {13, {"\"Wil je die brug met twee of met vier rijstroken?\""}, kPunch},
    // 17
    {12,
     {"Een man zit al uren in de wachtkamer van de dokter.",
      "Eindelijk mag hij naar binnen: \"Dokter, iedereen negeert mij.\""}},
    {13, {"\"Volgende!\""}, kPunch},
    // 18
    {11,
     {"Hoe krijg je een olifant in de koelkast?",
      "Heel simpel:", "deur open, olifant erin, deur dicht."}},
    {12,
     {"En hoe krijg je een giraffe in de koelkast?",
      "Deur open, olifant eruit, giraffe erin, deur dicht."}},
    {11,
     {"De leeuw geeft een groot feest voor alle dieren.",
      "Alle dieren komen, op één na.", "Welk dier komt er niet?"}},
    {12, {"De giraffe natuurlijk.", "Die zit nog in de koelkast!"}, kPunch},
    // 19
    {12,
     {"Jantje vraagt aan zijn vader: \"Papa, waar komen de kindjes vandaan?\"",
      "\"Die brengt de ooievaar, jongen.\""}},
    {13, {"\"Ja ja. En wie neukt de ooievaar dan?\""}, kPunch},
    // 20
    {12,
     {"Twee scheten zitten in een onderbroek. Zegt de ene: \"Zullen we eruit "
      "gaan?\"",
      "Zegt de andere: \"Ben je gek? Buiten stinkt het nog veel erger!\""},
     kPunch},
    // 21
    {12,
     {"Een man valt van een flat van twintig hoog.",
      "Bij elke verdieping roept hij: \"Tot nu toe gaat het goed!\""}},
    {12,
     {"Op de begane grond houdt hij op met roepen.",
      "Vanaf daar gaat het een stuk minder goed."},
     kPunch},
    // 22
    {13, {"Waarom zit je dit allemaal te lezen?"}},
    {13, {"Je zit toch op de wc? Gewoon doorpersen!"}, kPunch},
};

}  // namespace

static void Hiding() {
  ClearWindow();
  WriteLines(R"(
Je rent zo hard je kunt bij de meute vandaan en duikt een chemisch toilet in.
Je doet de deur op slot en gaat zitten. De meute is zo groot dat het wel even
duurt voordat ze allemaal voorbij zijn. Je kijkt wat rond en ziet dat de muur
helemaal vol staat met moppen. Om de tijd te doden ga je ze maar lezen.
)");
  GetKey();
}

static void BuiltInJokes() {
  for (const JokeScreen& screen : kJokes) {
    ClearWindow();
    int row = screen.firstRow;
    for (const char* line : screen.lines) {
      if (line != nullptr) CenterLine(row++, Cp437(line));
    }
    GetKey();
    if (screen.punch) LaughSound();
  }
}

static void Question() {
  ClearWindow();
  CenterLine(1,
             "Opeens bedenk je dat het best leuk zou zijn om zelf ook een mop "
             "op die"_cp);
  CenterLine(2, "muur te schrijven. Hmm."_cp);
  CenterLine(4, "Wil je er zelf 1 bij zetten ?");
  CenterLine(5, "(J)a    (N)ee");
  int key = AwaitAnswer("jn");
  if (key == 'j') {
    AddJoke();
  } else {
    ClearWindow();
    WriteLn("Oke, je schrijft geen mop op de muur, omdat je geen mop weet.");
    WriteLn("(You Wuz)");
    GetKey();
  }
}

static void EscapePod() {
  ClearWindow();
  WriteLines(R"(
Als je alle moppen gelezen hebt, doe je de deur voorzichtig open om te kijken
of de meute al weg is. De meute is weg, ja. Maar de rest van de planeet ook!
Om je heen is alleen maar zwarte leegte met hier en daar een sterretje. De wc
blijkt een ontsnappingscapsule te zijn, die nu ergens midden in het niets
zweeft. Je doet de deur maar weer dicht en gaat zitten. Als je dan toch zit...
)");
  GetKey();
}

static void NoiseScreen(int row, std::string_view text) {
  ClearWindow();
  CenterLine(row, text);
  GetKey();
}

static void SoundWordScreen() {
  ClearWindow();
  DrawSoundWord(8);
  GetKey();
}

static void ToiletNoises() {
  static const Picture poop = Art(R"(
███  ███  ███ ███
█ █ █   █ █   █ █
███ █   █ ██  ███
█   █   █ █   █  
█    ███  ███ █  
)");
  NoiseScreen(13, "POEP");
  ClearWindow();
  CenterPicture(poop, 11);
  GetKey();
  SoundWordScreen();
  NoiseScreen(13, "Nnnnnngggghhhhhhhhhh...");
  NoiseScreen(13, "...Pieeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeoew...");
  SoundWordScreen();
  NoiseScreen(13, RepeatChar('A', 26) + RepeatChar('H', 27));
  NoiseScreen(13, "PLONS");
}

static void Landing() {
  ClearWindow();
  WriteLines(R"(
Net als je klaar bent zie je dat de wc-rol leeg is. Balen!
Plotseling klinkt er een enorme klap: de capsule is keihard neergekomen.
Door de klap valt de deur open en je struikelt naar buiten, midden op een
terras vol mensen die rustig aan de koffie met appeltaart zitten.
Even ben je blij dat je weer op aarde bent, maar dan besef je dat je daar
staat met je broek op je enkels, midden in een enorme menigte.
Je wordt een klein beetje rood...
)");
  GetKey();
}

static void BlushingFace() {
  HideCursor();
  ClearWindow();
  SetColor(kRed);
  SetBackground(kDarkGray);
  for (int frame = 1; frame <= kBlushFrames; ++frame) {
    CenterPicture(BlushFacePicture(frame), 7);
    PauseMs(frame < kBlushFrames ? 500 : 1000);
  }
  DrainKeys();
}

static void Postman() {
  SetColor(kLightGray);
  SetBackground(kDarkGray);
  ShowCursor();
  ClearWindow();
  WriteLines(R"(
Je springt overeind en probeert weg te rennen, maar met je broek op je enkels
val je plat op je bek. Een postbode komt aanrennen, struikelt over je heen,
krabbelt weer overeind en zegt:
)");
  const Text name = kFakeName;
  const Text dialogue[] = {
      "Sorry, en u bent?",
      "Ik ben Scheet... " + name + ".",
      "Wat een toeval! Dat is nou precies de kerel die ik zoek!",
      "Hoezo, wat is er toevallig?!",
      "Ik heb toevallig een telegram voor u, meneer.",
      "Een telegram?! Echt waar? Geef hier!!",
  };
  int row = 5;
  for (const Text& line : dialogue) {
    CenterLine(row, line);
    row += 2;
    GetKey();
  }
}

static void Telegram() {
  ClearWindow();
  WriteLines(R"(
Je grist het telegram uit zijn handen en stuurt de postbode weg. Wat zijn die
postbodes toch stom, denk je. Dan bedenk je dat je nog steeds met je broek op
je enkels staat en dat er geen wc-papier meer was. Dat telegram komt dus goed
van pas! Je veegt er je kont mee af, trekt je broek op en gaat het telegram
dan eens rustig lezen.
)");
  GetKey();
}

static void Statement() {
  ClearWindow();
  DrawBankStatement(true);
  GetKey();
  CenterLine(23, "Irritant zeg, het hele papier zit onder de smerige vlekken.");
  GetKey();
  CenterLine(24,
             "Maar bij het nieuwe saldo staat een 0, dus je bent straatarm, "
             "man!");
  GetKey();
}

static void WalkingHome() {
  ClearWindow();
  WriteLines(R"(
Teleurgesteld loop je naar huis. Nu kun je niet eens meer het vogelzaad
betalen dat je altijd in je kussen bewaart. Wat moet je nou zonder vogelzaad
in je kussen?
)");
  GetKey();
}

void Chapter10Hideout() {
  Hiding();
  BuiltInJokes();
  ClearWindow();
  ShowJokes();
  Question();
  EscapePod();
  ToiletNoises();
  Landing();
  BlushingFace();
  Postman();
  Telegram();
  Statement();
  WalkingHome();
}
