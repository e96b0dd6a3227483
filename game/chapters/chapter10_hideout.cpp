// The hide-out: jokes on a toilet wall, an escape pod, a blushing landing
// on a café terrace and a stained telegram.
#include <string>
#include <string_view>

#include "common/blush_face.h"
#include "console/cp437.h"
#include "console/language.h"
#include "game/answer.h"
#include "game/chapters.h"
#include "game/jokes/jokes.h"
#include "game/pictures/centered.h"
#include "game/pictures/sound_word.h"
#include "game/pictures/statement.h"
#include "kit/art.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

namespace {

// One screen of a joke: up to four lines, one a row from firstRow on.
struct JokeScreen {
  // Chosen by hand to keep the text around the middle of the screen: a single line goes in row 13,
  // four lines start in row 11.
  int firstRow;
  // Holds the Dutch source text, since the table is fixed at compile time; BuiltInJokes translates
  // it when the screen is shown.
  const char* lines;   // separated by line ends
  // Makes BuiltInJokes play the laugh after this screen. Set-up screens leave it out and get the
  // default.
  bool punch = false;  // the joke's last screen
};

// Gives the flag a readable name in the table, where a bare true would say little.
constexpr bool kPunch = true;

// Shown from top to bottom, one key per screen. Nothing but the punch flag marks where a joke
// ends, so the screens of a joke must stay together, with the flagged one last. A joke of a single
// screen, such as number 20, carries the flag straight away.
constexpr JokeScreen kJokes[] = {
    // 1
    // TRANSLATORS: width 78
    {13, TrLater("Wat is groen en gaat op en neer?")},
    {13, TrLater("Een erwt in een lift."), kPunch},
    // 2
    {12,
     TrLater("\"Dokter, mijn scheten maken geen geluid en ze stinken niet.\"\n"
             "Een week later: \"Dokter, nu stinken ze verschrikkelijk!\"")},
    {13,
     TrLater(
         "\"Mooi zo, uw neus is genezen. Nu gaan we aan uw oren beginnen.\""),
     kPunch},
    // 3
    {12,
     TrLater("Drie muizen zitten in de kroeg op te scheppen.\n"
             "De eerste zegt: \"Ik eet elke avond rattengif als toetje.\"\n"
             "De tweede zegt: \"Ik doe opdrukoefeningen met een muizenval.\"")},
    {12, TrLater("De derde muis zegt niks. Hij drinkt zijn bier leeg\n"
                 "en loopt naar de deur.")},
    {12,
     TrLater("\"Hé, waar ga jij naartoe?\" roepen de andere twee.\n"
             "\"Naar huis. De kat neuken.\""),
     kPunch},
    // 4
    {12, TrLater("Een vrouw stapt met haar baby in de bus.\n"
                 "De buschauffeur kijkt in de kinderwagen en zegt: \"Wat een "
                 "lelijke baby!\"\n"
                 "Woedend gaat de vrouw achterin zitten.")},
    {12,
     TrLater(
         "Een man naast haar zegt: \"Laat u dat toch niet zeggen, mevrouw.\n"
         "Gaat u maar lekker terug en zegt u hem flink de waarheid.")},
    {13, TrLater("Ik hou uw aap wel even vast.\""), kPunch},
    // 5
    {13, TrLater("Wat is het toppunt van snelheid?")},
    {13, TrLater("Een scheet laten en hem dan nog inhalen ook."), kPunch},
    // 6
    {13, TrLater("Wat is grijs, en als het uit een boom valt, ben je dood?")},
    {13, TrLater("Een olifant."), kPunch},
    // 7
    {13, TrLater("Waarom hebben olifanten rode teennagels?")},
    {13, TrLater("Zodat ze zich in een kersenboom kunnen verstoppen."), kPunch},
    // 8
    {13, TrLater("Heb jij ooit een olifant in een kersenboom gezien?")},
    {13, TrLater("Nee? Zie je nou wel dat het werkt!"), kPunch},
    // 9
    {12,
     TrLater("Een man koopt een papegaai, maar dat beest vloekt de hele dag.\n"
             "De man wordt er helemaal gek van.")},
    {12, TrLater("Hij scheldt de papegaai uit, hij schudt hem door elkaar,\n"
                 "maar de papegaai vloekt gewoon door.")},
    {12, TrLater("Ten slotte stopt hij het beest in de vriezer.\n"
                 "Eerst hoort hij nog gekrijs en gevloek,\n"
                 "en dan wordt het doodstil.")},
    {12,
     TrLater("Hij haalt de papegaai eruit. \"Sorry baas, ik zal nooit meer "
             "vloeken.\n"
             "Maar mag ik vragen wat die kip heeft misdaan?\""),
     kPunch},
    // 10
    {13, TrLater("Wat gaat er als laatste door het hoofd van een vlieg die "
                 "tegen een ruit knalt?")},
    {13, TrLater("Zijn kont."), kPunch},
    // 11
    {13, TrLater("Wat doet een schildpad op de snelweg?")},
    {13, TrLater("Ongeveer tien meter per uur. Tot de eerste vrachtwagen."),
     kPunch},
    // 12
    {12, TrLater("Een man komt bij de dokter met een kikker op zijn hoofd.\n"
                 "\"Wat kan ik voor u doen?\" vraagt de dokter.")},
    {13, TrLater("Zegt de kikker: \"Haal dat ding onder mijn kont eens weg!\""),
     kPunch},
    // 13
    {12,
     TrLater("Jantje staat in de rij voor de wc en wipt van het ene been op "
             "het andere.\n"
             "Zegt de man voor hem: \"Jij moet zeker heel nodig, jochie?\"")},
    {13, TrLater("\"Nee meneer,\" zegt Jantje, \"nu niet meer.\""), kPunch},
    // 14
    {11,
     TrLater(
         "Drie jongens houden een wedstrijd: wie laat de hardste scheet?\n"
         "De eerste laat er een waar de ramen van gaan trillen.\n"
         "De tweede laat er een waar de schilderijen van de muur van vallen.\n"
         "Dan is Jantje aan de beurt.")},
    {11, TrLater("Jantje perst en perst en perst.\n"
                 "Zijn hoofd wordt rood, dan paars, dan blauw.\n"
                 "Er gebeurt niks.\n"
                 "\"Ha ha, jij kunt er niks van!\" lachen de andere twee.")},
    {13,
     TrLater("\"Wacht nou even,\" zegt Jantje, \"ik moet eerst een schone "
             "onderbroek aan.\""),
     kPunch},
    // 15
    {13, TrLater("Wat is bruin en schreeuwt in de lucht?")},
    {13, TrLater("Een drol die uit een vliegtuig is gevallen."), kPunch},
    // 16
    {12, TrLater("Een man vindt op het strand een oude fles.\n"
                 "Hij wrijft erover en er komt een geest uit.")},
    {11, TrLater("\"Je mag één wens doen,\" zegt de geest.\n"
                 "De man zegt: \"Ik wil een brug van hier naar Amerika.\"\n"
                 "\"Dat is veel te moeilijk,\" zegt de geest. \"Doe maar een "
                 "andere wens.\"")},
    {11,
     TrLater(
         "\"Goed dan,\" zegt de man. \"Dan wil ik dat mijn vrouw mij "
         "begrijpt.\n"
         "Dat ze weet wat ik denk, dat ze nooit meer zeurt over mijn vieze "
         "sokken,\n"
         "dat ze nooit meer boos is en dat ze altijd lacht om mijn moppen.\"\n"
         "De geest zucht heel diep.")},
    {13, TrLater("\"Wil je die brug met twee of met vier rijstroken?\""),
     kPunch},
    // 17
    {12,
     TrLater(
         "Een man zit al uren in de wachtkamer van de dokter.\n"
         "Eindelijk mag hij naar binnen: \"Dokter, iedereen negeert mij.\"")},
    {13, TrLater("\"Volgende!\""), kPunch},
    // 18
    {11, TrLater("Hoe krijg je een olifant in de koelkast?\n"
                 "Heel simpel:\n"
                 "deur open, olifant erin, deur dicht.")},
    {12, TrLater("En hoe krijg je een giraffe in de koelkast?\n"
                 "Deur open, olifant eruit, giraffe erin, deur dicht.")},
    {11, TrLater("De leeuw geeft een groot feest voor alle dieren.\n"
                 "Alle dieren komen, op één na.\n"
                 "Welk dier komt er niet?")},
    {12,
     TrLater("De giraffe natuurlijk.\n"
             "Die zit nog in de koelkast!"),
     kPunch},
    // 19
    {12, TrLater("Jantje vraagt aan zijn vader: \"Papa, waar komen de kindjes "
                 "vandaan?\"\n"
                 "\"Die brengt de ooievaar, jongen.\"")},
    {13, TrLater("\"Ja ja. En wie neukt de ooievaar dan?\""), kPunch},
    // 20
    {12,
     TrLater(
         "Twee scheten zitten in een onderbroek. Zegt de ene: \"Zullen we "
         "eruit gaan?\"\n"
         "Zegt de andere: \"Ben je gek? Buiten stinkt het nog veel erger!\""),
     kPunch},
    // 21
    {12,
     TrLater("Een man valt van een flat van twintig hoog.\n"
             "Bij elke verdieping roept hij: \"Tot nu toe gaat het goed!\"")},
    {12,
     TrLater("Op de begane grond houdt hij op met roepen.\n"
             "Vanaf daar gaat het een stuk minder goed."),
     kPunch},
    // 22
    {13, TrLater("Waarom zit je dit allemaal te lezen?")},
    {13, TrLater("Je zit toch op de wc? Gewoon doorpersen!"), kPunch},
};

}  // namespace

static void Hiding() {
  ClearWindow();
  WriteLines(Tr(R"(
Je rent zo hard je kunt bij de meute vandaan en duikt een chemisch toilet in.
Je doet de deur op slot en gaat zitten. De meute is zo groot dat het wel even
duurt voordat ze allemaal voorbij zijn. Je kijkt wat rond en ziet dat de muur
helemaal vol staat met moppen. Om de tijd te doden ga je ze maar lezen.
)"));
  GetKey();
}

// Walks through the whole table. Each screen is cleared, translated, split at its line ends,
// centred line by line and held until a key is pressed.
static void BuiltInJokes() {
  for (const JokeScreen& screen : kJokes) {
    ClearWindow();
    // Kept in a variable for the whole loop because the string_view pieces passed to CenterLine
    // point into it.
    const Text lines = Tr(screen.lines);
    int row = screen.firstRow;
    // The row goes up with each piece. For "ab\ncd", of size 5, the pieces start at 0 and 3; then
    // from becomes 6 and the loop ends. Because of the <=, a text that ends in a line end yields
    // one more, empty line, and an empty text yields a single empty one.
    for (size_t from = 0; from <= lines.size(); ++row) {
      size_t to = lines.find('\n', from);
      // The last piece has no line end behind it and runs to the end of the text. This also sets
      // from past the size, which stops the loop.
      if (to == Text::npos) to = lines.size();
      CenterLine(row, std::string_view(lines).substr(from, to - from));
      from = to + 1;
    }
    GetKey();
    // The laugh follows the key press, so the player has had time to read the punch line, which is
    // still on the screen at that point.
    if (screen.punch) LaughSound();
  }
}

static void Question() {
  ClearWindow();
  // TRANSLATORS: exact width
  CenterLine(1, Tr("Opeens bedenk je dat het best leuk zou zijn om zelf "
                   "ook een mop op die"));
  // TRANSLATORS: exact width
  CenterLine(2, Tr("muur te schrijven. Hmm."));
  // TRANSLATORS: exact width
  CenterLine(4, Tr("Wil je er zelf 1 bij zetten ?"));
  // TRANSLATORS: exact width
  CenterLine(5, Tr("(J)a    (N)ee"));
  // The key for yes follows the language, so the translated choice line has to offer the same
  // letter: y in English and j otherwise. The n for no serves both.
  const char yes = ProgramLanguage() == Language::English ? 'y' : 'j';
  // The braces matter: they build a string of the two characters. With parentheses this would be
  // the constructor that takes a count and a character, and 'j' would give 106 times the letter n.
  if (AwaitAnswer(std::string{yes, 'n'}) == yes) {
    AddJoke();
  } else {
    ClearWindow();
    WriteLn(
        Tr("Oke, je schrijft geen mop op de muur, omdat je geen mop weet."));
    // TRANSLATORS: width 79
    WriteLn(Tr("(You Wuz)"));
    GetKey();
  }
}

static void EscapePod() {
  ClearWindow();
  WriteLines(Tr(R"(
Als je alle moppen gelezen hebt, doe je de deur voorzichtig open om te kijken
of de meute al weg is. De meute is weg, ja. Maar de rest van de planeet ook!
Om je heen is alleen maar zwarte leegte met hier en daar een sterretje. De wc
blijkt een ontsnappingscapsule te zijn, die nu ergens midden in het niets
zweeft. Je doet de deur maar weer dicht en gaat zitten. Als je dan toch zit...
)"));
  GetKey();
}

// One noise per screen, held until a key is pressed. The text is shown as passed in, so callers
// translate it first where that is wanted.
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

// The word of the first noise in block letters, 5 rows by 17 columns.
static const Picture& PoopPicture() {
  // Both pictures are built on the first call and kept, so the returned reference stays valid. The
  // trailing blanks bring the shorter rows up to the full 17 columns and should not be trimmed.
  static const Picture dutch = Art(R"(
███  ███  ███ ███
█ █ █   █ █   █ █
███ █   █ ██  ███
█   █   █ █   █  
█    ███  ███ █  
)");
  static const Picture english = Art(R"(
███  ███   ███  █
█ █ █   █ █   █ █
███ █   █ █   █ █
█   █   █ █   █  
█    ███   ███  █
)");
  // The language is looked up on each call, not stored with the pictures, so a change of language
  // between calls is followed.
  return ProgramLanguage() == Language::English ? english : dutch;
}

// Plays the visit as a series of full screens, each waiting for its own key. The first word is
// shown twice, in plain letters and then in blocks.
static void ToiletNoises() {
  // TRANSLATORS: exact width
  NoiseScreen(13, Tr("POEP"));
  ClearWindow();
  // Five rows from row 11 put the middle of the block letters in row 13, where the plain word
  // stood a moment before.
  CenterPicture(PoopPicture(), 11);
  GetKey();
  SoundWordScreen();
  NoiseScreen(13, "Nnnnnngggghhhhhhhhhh...");
  NoiseScreen(13, "...Pieeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeoew...");
  SoundWordScreen();
  // 26 plus 27 letters make a scream of 53 characters, which fits on one line of the screen.
  NoiseScreen(13, RepeatChar('A', 26) + RepeatChar('H', 27));
  // TRANSLATORS: exact width
  NoiseScreen(13, Tr("PLONS"));
}

static void Landing() {
  ClearWindow();
  WriteLines(Tr(R"(
Net als je klaar bent zie je dat de wc-rol leeg is. Balen!
Plotseling klinkt er een enorme klap: de capsule is keihard neergekomen.
Door de klap valt de deur open en je struikelt naar buiten, midden op een
terras vol mensen die rustig aan de koffie met appeltaart zitten.
Even ben je blij dat je weer op aarde bent, maar dan besef je dat je daar
staat met je broek op je enkels, midden in een enorme menigte.
Je wordt een klein beetje rood...
)"));
  GetKey();
}

// Leaves the cursor hidden and its own colours set. Postman puts these right, so it has to come
// directly after this.
static void BlushingFace() {
  HideCursor();
  ClearWindow();
  SetColor(kRed);
  SetBackground(kDarkGray);
  // Frames are numbered from 1, so the last one is kBlushFrames itself.
  for (int frame = 1; frame <= kBlushFrames; ++frame) {
    CenterPicture(BlushFacePicture(frame), 7);
    // The last and final shade stays twice as long as the others. With five frames, for example,
    // the face would be on screen for 4 * 500 + 1000 = 3000 ms.
    PauseMs(frame < kBlushFrames ? 500 : 1000);
  }
  // The animation reads no keys. Any typed meanwhile would otherwise answer the first waits in
  // Postman and rush the player through the dialogue.
  DrainKeys();
}

static void Postman() {
  // Colours and cursor are restored before clearing, because BlushingFace left them changed.
  SetColor(kLightGray);
  SetBackground(kDarkGray);
  ShowCursor();
  ClearWindow();
  WriteLines(Tr(R"(
Je springt overeind en probeert weg te rennen, maar met je broek op je enkels
val je plat op je bek. Een postbode komt aanrennen, struikelt over je heen,
krabbelt weer overeind en zegt:
)"));
  const Text name = Tr(kFakeName);
  // All lines are put together before the first is shown. The second is glued from three parts, so
  // its width also depends on the name.
  const Text dialogue[] = {
      // TRANSLATORS: exact width
      Tr("Sorry, en u bent?"),
      // TRANSLATORS: width 19
      Tr("Ik ben Scheet... ") + name + ".",
      // TRANSLATORS: exact width
      Tr("Wat een toeval! Dat is nou precies de kerel die ik zoek!"),
      // TRANSLATORS: exact width
      Tr("Hoezo, wat is er toevallig?!"),
      // TRANSLATORS: exact width
      Tr("Ik heb toevallig een telegram voor u, meneer."),
      // TRANSLATORS: exact width
      Tr("Een telegram?! Echt waar? Geef hier!!"),
  };
  // The six lines go in rows 5, 7 and so on to 15, below the introduction. Each waits for a key
  // while the earlier ones stay on the screen, so that it reads as a conversation.
  int row = 5;
  for (const Text& line : dialogue) {
    CenterLine(row, line);
    row += 2;
    GetKey();
  }
}

static void Telegram() {
  ClearWindow();
  WriteLines(Tr(R"(
Je grist het telegram uit zijn handen en stuurt de postbode weg. Wat zijn die
postbodes toch stom, denk je. Dan bedenk je dat je nog steeds met je broek op
je enkels staat en dat er geen wc-papier meer was. Dat telegram komt dus goed
van pas! Je veegt er je kont mee af, trekt je broek op en gaat het telegram
dan eens rustig lezen.
)"));
  GetKey();
}

static void Statement() {
  ClearWindow();
  // The statement stays on the screen while the two remarks are added in rows 23 and 24, each
  // after a key, so the window must not be cleared in between.
  DrawBankStatement(true);
  GetKey();
  // TRANSLATORS: exact width
  CenterLine(23, Tr("Irritant zeg, het hele papier zit onder de "
                    "smerige vlekken."));
  GetKey();
  // TRANSLATORS: exact width
  CenterLine(24, Tr("Maar bij het nieuwe saldo staat een 0, dus je bent "
                    "straatarm, man!"));
  GetKey();
}

static void WalkingHome() {
  ClearWindow();
  WriteLines(Tr(R"(
Teleurgesteld loop je naar huis. Nu kun je niet eens meer het vogelzaad
betalen dat je altijd in je kussen bewaart. Wat moet je nou zonder vogelzaad
in je kussen?
)"));
  GetKey();
}

// The scenes tell one story and most clear the screen for themselves, but BlushingFace and Postman
// are tied more closely, since the second undoes the screen settings of the first.
void Chapter10Hideout() {
  Hiding();
  BuiltInJokes();
  // The last punch line is still on the screen when BuiltInJokes returns, so it is wiped before
  // ShowJokes takes over.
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
