#pragma once
// The version data an ELF program file carries about itself: its shared-object name and the
// symbol version names it defines (for example "GLIBC_2.34"). Only the file's headers and
// the two sections concerned are read; nothing is loaded.

#include <string>
#include <vector>

namespace platform {

struct ElfVersionData
{
    std::string soname;                   // empty when the file names none
    std::vector<std::string> definitions; // version definitions, the file's own base entry left out
};

class ElfVersion
{
public:
    // False when the file cannot be read or is no well-formed ELF file.
    static bool Read(const std::string& path, ElfVersionData& data);
};

} // namespace platform
