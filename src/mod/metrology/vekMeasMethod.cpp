/*
 * Converts measuring-method codes to names and back through one table, with AUTO as the fallback
 * both ways.
 */
#include "vekMeasMethod.h"

#include <strings.h>

namespace {
// Indexed by Code, so the order must match the enum.
const char* const NAMES[] = {"AUTO", "HELIX", "CURVE", "TOUCH"};
}

vekMeasMethod::~vekMeasMethod() = default;

int MeasMethodFromText(const char* text)
{
    if (!text)
        return vekMeasMethod::AUTO;
    for (int code = vekMeasMethod::AUTO; code <= vekMeasMethod::TOUCH; ++code)
        if (strcasecmp(text, NAMES[code]) == 0)
            return code;
    return vekMeasMethod::AUTO;
}

const char* MeasMethodToText(int code)
{
    return code >= vekMeasMethod::HELIX && code <= vekMeasMethod::TOUCH ? NAMES[code] : NAMES[vekMeasMethod::AUTO];
}
