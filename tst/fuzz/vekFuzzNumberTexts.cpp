// Number texts. Invariants: an integer read stays in 32 bits; GetAsInteger and GetAsLong
// agree where the integer fits; the integer written by vekString(int) reads back.

#include "vekFuzzCheck.h"
#include "vekString.h"

#include <climits>
#include <cstring>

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

    if (size >= sizeof(int))
    {
        int value;
        std::memcpy(&value, data, sizeof value);
        int back = 0;
        FuzzCheck(vekString(value).GetAsInteger(back) && back == value, "an integer written reads back");
    }
    return 0;
}
