#pragma once
// What the comparator file targets share: the input as a file of this process, read by the
// product's own loader, and the text of a file a writer made.

#include "vekFuzzCheck.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// Writes the bytes to the scratch file of that stem and answers its name.
inline std::string FuzzWriteScratch(const char* stem, const uint8_t* data, size_t size)
{
    const std::string name = FuzzScratchName(stem);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return name;
}

// The whole text of a file; empty when it cannot be read.
inline std::string FuzzReadText(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
