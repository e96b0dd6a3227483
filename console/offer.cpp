// What the key waits accept, for frontends that show keys as buttons.
#include <string>

#include "console/backend.h"
#include "console/console.h"

namespace console {

namespace {

KeyOffer::Kind gKind = KeyOffer::kAnyKey;
std::string gCodes;
// What the backend was last told, and which backend that was.
const Backend* gToldBackend = nullptr;
KeyOffer::Kind gToldKind = KeyOffer::kAnyKey;
std::string gToldCodes;

}  // namespace

KeyOffer::KeyOffer(Kind kind, std::string_view codes)
    : outerKind_(gKind), outerCodes_(gCodes) {
  gKind = kind;
  gCodes = codes;
}

KeyOffer::~KeyOffer() {
  gKind = outerKind_;
  gCodes = outerCodes_;
}

bool ConsoleReadsTypedText() { return gKind == KeyOffer::kTyping; }

void ConsoleTellOffer() {
  Backend* backend = ConsoleBackend();
  if (backend == gToldBackend && gKind == gToldKind && gCodes == gToldCodes)
    return;
  gToldBackend = backend;
  gToldKind = gKind;
  gToldCodes = gCodes;
  backend->OfferKeys(gKind, gCodes);
}

}  // namespace console
