/*
 * Puts the separator before each text but the first, so an empty list of std::string gives an
 * empty text and a single one stands alone.
 */
#include "vekUTestJoined.h"

#include "vekStringArray.h"

std::string Joined(const std::vector<std::string>& texts, const char* separator)
{
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i)
        out += (i > 0 ? separator : "") + texts[i];
    return out;
}

vekString Joined(const vekStringArray& texts, const char* separator)
{
    vekString out;
    texts.Join(out, separator);
    return out;
}
