#pragma once
// Texts joined into one line with a separator between them, so that a test can compare a
// whole list at once and show it in a message.

#include "vekString.h"

#include <string>
#include <vector>

class vekStringArray;

std::string Joined(const std::vector<std::string>& texts, const char* separator = "|");
// Also for the collections derived from vekStringArray (path lists).
vekString Joined(const vekStringArray& texts, const char* separator = "|");

// The texts text(0) to text(count - 1); text answers a vekString or a C text.
template <class Text>
vekString Joined(int count, Text text, const char* separator = "|")
{
    vekString out;
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            out += separator;
        out += text(i);
    }
    return out;
}
