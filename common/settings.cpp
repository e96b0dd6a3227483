/*
 * Converts a double to and from a six-byte real and keeps one such value in a file in the
 * program's directory. WriteSpeed encodes the value and replaces the file; ReadSpeed loads the six
 * bytes and decodes them. A failure in either ends the program, so callers get no error value.
 */
#include "common/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "common/product.h"
#include "console/console.h"
#include "console/files.h"
#include "console/gamedir.h"
#include "texts/translate.h"

using namespace console;

namespace {

constexpr double kMantissaScale = 549755813888.0;  // 2^39
const char* const kFileName = product::kSettingsFile;

}  // namespace

// Byte 0 holds the binary exponent plus 129, bytes 1 to 5 the 39 mantissa bits, low byte first,
// without the leading 1; the top bit of byte 5 is the sign. So 1.5 becomes 129, 0, 0, 0, 0, 0x40,
// and -1.5 ends in 0xC0. Infinities and NaN are stored as zero.
Real6 ToReal6(double value) {
  Real6 bytes{};
  if (value == 0 || !std::isfinite(value)) return bytes;
  int exponent;
  double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
  int biased = exponent + 128;
  auto mantissa =
      static_cast<uint64_t>(std::llround((fraction * 2 - 1) * kMantissaScale));
  if (mantissa >= (1ULL << 39)) {  // rounded up to the next power of two
    mantissa = 0;
    ++biased;
  }
  if (biased <= 0) return bytes;  // too small for the format: zero
  if (biased > 255) {             // too large: the largest value
    biased = 255;
    mantissa = (1ULL << 39) - 1;
  }
  bytes[0] = static_cast<uint8_t>(biased);
  for (int i = 1; i <= 5; ++i)
    bytes[i] = static_cast<uint8_t>(mantissa >> (8 * (i - 1)));
  bytes[5] = static_cast<uint8_t>((bytes[5] & 0x7F) | (value < 0 ? 0x80 : 0));
  return bytes;
}

double FromReal6(const Real6& bytes) {
  if (bytes[0] == 0) return 0;
  uint64_t mantissa = bytes[5] & 0x7F;
  for (int i = 4; i >= 1; --i) mantissa = (mantissa << 8) | bytes[i];
  double value = std::ldexp(1 + mantissa / kMantissaScale, bytes[0] - 129);
  return (bytes[5] & 0x80) ? -value : value;
}

double ReadSpeed() {
  std::string path = ResolveInDir(ProgramDir(), kFileName);
  int fd = OpenDos(path, O_RDWR);
  if (fd < 0) {
    ClearWindow();
    WriteLn(Tr("AAAAAAAAAHHHHHHHH, Er is een fout in het programma"));
    WriteLn(Tr("Dat is natuurlijk jouw schuld..."));
    EndProgram(0);
  }
  Real6 bytes{};
  size_t got = 0;
  // read may return fewer bytes than asked for, so this goes on until six are in; a file that ends
  // sooner gives runtime error 100.
  while (got < bytes.size()) {
    ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  if (got < bytes.size()) RuntimeError(100, "ReadSpeed");
  return FromReal6(bytes);
}

void WriteSpeed(double value) {
  Real6 bytes = ToReal6(value);
  std::string path = ResolveInDir(ProgramDir(), kFileName);
  // The length is passed because the bytes may include zeros, which would otherwise end the string
  // early.
  int err = WriteFileAtomic(
      path, std::string(reinterpret_cast<const char*>(bytes.data()), 6));
  if (err != 0) RuntimeError(err, "WriteSpeed");
}
