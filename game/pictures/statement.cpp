#include "game/pictures/statement.h"

#include "console/language.h"
#include "game/pictures/centered.h"
#include "texts/translate.h"

using namespace console;

// A const at namespace scope is local to its file by default; the extern declaration in the
// included header is what makes this one visible elsewhere. The statements below hold the name as
// plain text, so a change here or in the catalog must be repeated there.
const char* const kFakeName = TrLater("Henk Scheet");

namespace {

// The statement as printed, in the player's fake name. Old guilders less
// the debit give the new balance; euros are guilders over the factor,
// rounded.
constexpr const char* kStatement = R"(
╔═══════════════════════════════════════════════════════════════════════════╗
║ Henk Scheet                                                               ║
║===========================================================================║
║ Krentenbank   |   Rekeningnummer : 12.34.56.789   |   Datum : 13-08-1999  ║
║---------------------------------------------------------------------------║
║ Vorig Saldo in NLG : 950 +/credit  |  Nieuw saldo in NLG : 120 +/credit   ║
║ Vorig Saldo in EUR : 431 +/credit  |  Nieuw saldo in EUR :  54 +/credit   ║
║---------------------------------------------------------------------------║
║ Totaal afgeschreven bedrag : 830,00 | Totaal bijgeschreven bedrag : 0,00  ║
║ Omrekeningsfactor (indicatief)   :   EUR 1 = NLG 2,20371                  ║
║ - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - ║
║ Rentedatum | Omschrijving                        | Bedrag af | Bedrag bij ║
║ 13 - 08    | 98.76.54.321                        | 830,00    |            ║
║            | Abonnement Lekker Vogelen           |           |            ║
║            | Betalingskenm. 0815 4711 0666       |           |            ║
║            | 2000 3333 6969 1234                 |           |            ║
╚═══════════════════════════════════════════════════════════════════════════╝
)";

// The English edition's, in pounds and in the currency the English
// count in; the figures add up the same way.
constexpr const char* kEnglishStatement = R"(
╔═══════════════════════════════════════════════════════════════════════════╗
║ Hank Fart                                                                 ║
║===========================================================================║
║ Stingy Bank plc   |   Account number: 12.34.56.789   |   Date: 13-08-1999 ║
║---------------------------------------------------------------------------║
║ Old balance in GBP:   950 in credit | New balance in GBP:   120 in credit ║
║ Old balance in pints: 500 in credit | New balance in pints:  63 in credit ║
║---------------------------------------------------------------------------║
║ Total amount paid out: 830.00     |     Total amount paid in: 0.00        ║
║ Conversion rate (approximate):     1 pint of lager = GBP 1.89950          ║
║ - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - ║
║ Value date | Description                         | Paid out  | Paid in    ║
║ 13 - 08    | 98.76.54.321                        | 830.00    |            ║
║            | Subscription Great Tits Monthly     |           |            ║
║            | Payment ref. 0815 4711 0666         |           |            ║
║            | 2000 3333 6969 1234                 |           |            ║
╚═══════════════════════════════════════════════════════════════════════════╝
)";

struct Stain {
  int line, col;  // 1-based in the statement
};

constexpr Stain kStains[] = {
    {6, 62},  {6, 63},            // new guilder balance, all but the 0
    {7, 62},  {7, 63},  {7, 64},  // new euro balance
    {9, 32},  {9, 34},            // debited total, hundreds and units
    {13, 54}, {13, 56},           // the entry's amount, likewise
};

constexpr Stain kEnglishStains[] = {
    {6, 63},  {6, 64},            // new pound balance, all but the 0
    {7, 63},  {7, 64},  {7, 65},  // new balance in pints
    {9, 26},  {9, 28},            // total paid out, hundreds and units
    {13, 54}, {13, 56},           // the entry's amount, likewise
};

// The full block in code page 437, given as a code because it is stored after the conversion from
// UTF-8.
constexpr char kStainChar = static_cast<char>(219);

template <size_t N>
Picture MakeStatement(const char* statement, const Stain (&stains)[N],
                      bool stained) {
  Picture pic = Art(statement);
  if (stained) {
    for (const Stain& s : stains) pic.lines[s.line - 1][s.col - 1] = kStainChar;
  }
  return pic;
}

}  // namespace

const Picture& BankStatementPicture(bool stained) {
  static const Picture clean = MakeStatement(kStatement, kStains, false);
  static const Picture dirty = MakeStatement(kStatement, kStains, true);
  static const Picture englishClean =
      MakeStatement(kEnglishStatement, kEnglishStains, false);
  static const Picture englishDirty =
      MakeStatement(kEnglishStatement, kEnglishStains, true);
  if (ProgramLanguage() == Language::English)
    return stained ? englishDirty : englishClean;
  return stained ? dirty : clean;
}

// A row of 77 characters starts at column 40 - 38 = 2 and ends at 78. Drawing the clean statement
// over the stained one therefore replaces every block with its digit.
void DrawBankStatement(bool stained) {
  CenterPicture(BankStatementPicture(stained), 5);
}
