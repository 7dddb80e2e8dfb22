// Number texts. Invariants: an integer read stays in 32 bits; GetAsInteger and GetAsLong
// agree where the integer fits; the integer written by vekString(int) reads back; what the
// I++ plain reading reads, the full reading reads to the same bits; and values read in a row
// are the pieces between the commas as the plain reading reads them one by one.

#include "../ippdata/vekIPPPlainRowReading.h"
#include "vekFuzzCheck.h"
#include "vekIPPNumber.h"
#include "vekString.h"

#include <bit>
#include <climits>
#include <cstring>
#include <string>

namespace
{
bool SameBits(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// The characters from begin to end, where a terminating zero stands.
void CheckIPPNumbers(const char* begin, const char* end)
{
    double plain = 0.0;
    double full = 0.0;
    if (vekIPPNumber::ReadPlain(begin, end, plain))
        FuzzCheck(vekIPPNumber::Read(begin, end, full) && SameBits(plain, full),
                  "the full reading reads a plain number alike");

    // Three values in a row (a row ends with a terminating zero), and the same read piece by piece.
    double values[3] = {};
    const char* const stop = vekIPPNumber::ReadPlainValues(begin, end, ',', values, 3);
    double pieces[3] = {};
    const char* const expected = ReadPlainRowByPieces(begin, end, pieces, 3);
    FuzzCheck(stop == expected, "a row of values stops where its pieces read one by one stop");
    for (int n = 0; stop != nullptr && n < 3; ++n)
        FuzzCheck(SameBits(values[n], pieces[n]), "each value of a row is its piece as the plain reading reads it");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vekString text;
    text.Append(reinterpret_cast<const char*>(data), static_cast<int>(size));
    int integer = 0;
    long wide = 0;
    const bool hasInteger = text.GetAsInteger(integer);
    const bool hasLong = text.GetAsLong(wide);
    FuzzCheck(!hasLong || (wide >= INT32_MIN && wide <= INT32_MAX), "GetAsLong stays in 32 bits");
    FuzzCheck(!hasInteger || (hasLong && wide == integer), "GetAsInteger and GetAsLong agree");
    double real = 0.0;
    text.GetAsDouble(real);
    bool truth = false;
    text.GetAsBool(truth);
    double values[8];
    FuzzCheck(text.ExtractDoubles(values, 8) <= 8, "ExtractDoubles keeps to the room given");

    const std::string characters(reinterpret_cast<const char*>(data), size);
    CheckIPPNumbers(characters.c_str(), characters.c_str() + size);

    if (size >= sizeof(int))
    {
        int value;
        std::memcpy(&value, data, sizeof value);
        int back = 0;
        FuzzCheck(vekString(value).GetAsInteger(back) && back == value, "an integer written reads back");
    }
    return 0;
}
