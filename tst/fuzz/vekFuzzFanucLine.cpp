// One line of a FANUC fitting file, as the import reads it. Invariant: a line that gives an
// assignment gives a finite value, and the mantissa the control is sent, times
// 10^-decimals, is exactly that value (or the value is refused before anything is sent).

#include "OrvaneFanucLib.h"
#include "vekFanucInterface.h"
#include "vekFuzzCheck.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const vekString line(reinterpret_cast<const char*>(data), static_cast<int>(size));
    int16_t number = 0;
    double value = 0.0;
    int16_t decimals = 0;
    if (!vekFanucInterface::ParseFittingLine(line, number, value, decimals))
        return 0;
    FuzzCheck(number >= 1 && std::isfinite(value) && decimals >= 0, "an assignment has a macro number, a finite value and decimals");
    int32_t mantissa = 0;
    if (!OrvaneFanucLib::MakeMantissa(value, decimals, mantissa))
        return 0;
    const double held = mantissa / std::pow(10.0, decimals);
    // Powers of ten up to 10^22 are exact doubles, so the division is correctly rounded;
    // beyond, the power itself carries a rounding error.
    if (decimals <= 22)
        FuzzCheck(held == value, "mantissa times 10^-decimals is the value written");
    else
        FuzzCheck(std::fabs(held - value) <= std::fabs(value) * 1e-15, "mantissa times 10^-decimals is the value written");
    return 0;
}
