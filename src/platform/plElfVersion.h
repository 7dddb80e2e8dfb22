#pragma once
// The version data an ELF program file carries about itself: its shared-object name and the
// symbol version names it defines (for example "GLIBC_2.34"). Only the file's headers and
// the two sections concerned are read; nothing is loaded.
//
// What a read copies is bounded whatever the file holds: a name counts only when it ends
// (with its NUL) inside its string table within MAX_NAME bytes, at most MAX_KEPT
// definitions are kept and MAX_WALKED looked at in all, and the sections read together stay
// within MAX_READ bytes; a damaged file gives what was found within these bounds.

#include <cstddef>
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
    static constexpr std::size_t MAX_NAME = 255;            // bytes of a name, its NUL not counted
    static constexpr std::size_t MAX_KEPT = 256;            // definitions kept
    static constexpr int MAX_WALKED = 4096;                 // definitions looked at, all sections together
    static constexpr unsigned long long MAX_READ = 64u << 20; // bytes of sections read in all

    // False when the file cannot be read or is no well-formed ELF file.
    static bool Read(const std::string& path, ElfVersionData& data);
};

} // namespace platform
