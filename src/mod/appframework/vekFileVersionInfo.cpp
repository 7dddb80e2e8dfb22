/*
 * Works out version strings for a file from its ELF data and its name, and keeps them in a map
 * under fixed names. The constructor does all the reading and sets m_valid after filling the map;
 * the getters afterwards just look names up. Files in the program's own folder get the program's
 * product name and number, while other files are judged by helpers that cut numbers out of version
 * definitions and file names. The fixed versions are made on request from the same strings.
 */
#include "vekFileVersionInfo.h"

#include "vekOemInfo.h"
#include "vekUtils.h"

#include "plElfVersion.h"
#include "plFileSystem.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The closing slash stays on, so IsProgramFile finds a match only when the program folder is spelt
// with one too.
std::string FileVersionInfoFolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The numbers of a version text ("2.36" of "GLIBC_2.36").
std::vector<unsigned> VersionNumbers(const std::string& text)
{
    // Each run of digits gives one number and other characters just separate, so "2.36" gives {2,
    // 36}. Compared as vectors, {2, 36} ranks above {2, 4}, which a comparison of the texts would
    // reverse.
    std::vector<unsigned> numbers;
    std::size_t at = 0;
    while (at < text.size()) {
        if (std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
            numbers.push_back(static_cast<unsigned>(std::strtoul(text.c_str() + at, nullptr, 10)));
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0)
                ++at;
        } else {
            ++at;
        }
    }
    return numbers;
}

// The part after the last "_" when it is a dotted number: "2.36" of "GLIBC_2.36".
std::string DefinitionNumber(const std::string& definition)
{
    const std::size_t underscore = definition.find_last_of('_');
    if (underscore == std::string::npos || underscore + 1 >= definition.size())
        return std::string();
    // The check above leaves at least one character here, which front() below relies on.
    // "GLIBC_PRIVATE" fails at its first letter and gives an empty string.
    const std::string number = definition.substr(underscore + 1);
    for (char c : number) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0 && c != '.')
            return std::string();
    }
    return std::isdigit(static_cast<unsigned char>(number.front())) != 0 ? number : std::string();
}

// "6.4.2" of "libQt6Core.so.6.4.2"; empty without a number after ".so.".
std::string FileNameVersion(const std::string& name)
{
    const std::size_t so = name.find(".so.");
    if (so == std::string::npos)
        return std::string();
    // One character that is neither digit nor dot rejects the whole tail: "libx.so.1.debug" gives
    // an empty string, not "1".
    const std::string number = name.substr(so + 4);
    for (char c : number) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0 && c != '.')
            return std::string();
    }
    return number;
}

// "Qt6Core" of "libQt6Core.so.6".
std::string SharedObjectStem(const std::string& soname)
{
    std::string stem = soname.substr(0, soname.find(".so"));
    if (stem.compare(0, 3, "lib") == 0 && stem.size() > 3)
        stem.erase(0, 3);
    return stem;
}

} // namespace

bool vekFileVersionInfo::IsProgramFile(const vekString& path)
{
    // Looked up once per process. The equality test takes in files directly in that folder, not
    // those in its subfolders.
    static const std::string programFolder = platform::FileSystem::GetProgramFolder();
    return !programFolder.empty() && FileVersionInfoFolderOf(path.GetString()) == programFolder;
}

vekFileVersionInfo::vekFileVersionInfo(const vekString& path, uint32_t defaultTranslation)
    : m_translation(defaultTranslation)
{
    const std::string file(path.GetString());
    platform::ElfVersionData elf;
    if (!platform::ElfVersion::Read(file, elf))
        return;
    const std::string name = BaseName(file);
    if (IsProgramFile(path)) {
        const std::string product = vekOemInfo::GetProductName().GetString();
        vekString version;
        vekOemInfo().FormatVersion(GetProductNumber().GetString(), version);
        m_block["FileDescription"] = product + " " + name;
        m_block["FileVersion"] = version.GetString();
        m_block["ProductName"] = product;
        m_block["ProductVersion"] = GetProductNumber().GetString();
        m_block["InternalName"] = elf.soname.empty() ? name : elf.soname;
        m_block["OriginalFilename"] = name;
        m_valid = true;
        return;
    }
    // The highest numbered version the file defines.
    std::string highest;
    // The numbers alone decide, whatever name precedes them, and a tie keeps the earlier
    // definition. From GLIBC_2.4, GLIBC_2.36 and GLIBC_2.5 the result is GLIBC_2.36.
    for (const std::string& definition : elf.definitions) {
        const std::string number = DefinitionNumber(definition);
        if (!number.empty() && (highest.empty() || VersionNumbers(number) > VersionNumbers(DefinitionNumber(highest))))
            highest = definition;
    }
    const std::string nameVersion = FileNameVersion(name);
    if (elf.soname.empty() && highest.empty() && nameVersion.empty())
        return;
    // A file name's full version ("6.4.2") is more telling than a defined version, which is
    // more telling than the bare interface number of a name like "libc.so.6".
    std::string fileVersion = DefinitionNumber(highest);
    // With GLIBC_2.36 defined, "libc.so.6" reports 2.36 and not 6; "libz.so.1" without a numbered
    // definition falls back to 1.
    if (nameVersion.find('.') != std::string::npos || fileVersion.empty())
        fileVersion = nameVersion;
    m_block["FileDescription"] = elf.soname.empty() ? name : elf.soname;
    m_block["FileVersion"] = fileVersion;
    m_block["ProductName"] = !highest.empty() ? highest.substr(0, highest.find_last_of('_'))
                                              : SharedObjectStem(elf.soname.empty() ? name : elf.soname);
    m_block["ProductVersion"] = !highest.empty() ? highest : fileVersion;
    m_block["InternalName"] = elf.soname;
    m_block["OriginalFilename"] = name;
    m_valid = true;
}

vekString vekFileVersionInfo::GetString(const char* name) const
{
    // A null name must stop here, because the map lookup would build a std::string from it.
    // CompanyName and LegalCopyright are not set by the constructor and so come back empty.
    if (!m_valid || name == nullptr)
        return vekString();
    const auto found = m_block.find(name);
    return found == m_block.end() ? vekString() : vekString(found->second.c_str());
}

vekString vekFileVersionInfo::FixedVersion(const vekString& version)
{
    std::vector<unsigned> numbers = VersionNumbers(version.GetString());
    if (numbers.empty())
        return vekString();
    // Both pads and cuts: "GLIBC_2.36" ends as 2,36,0,0 and "6.4.2.1.7" as 6,4,2,1.
    numbers.resize(4, 0);
    vekString text;
    text.Format("%u,%u,%u,%u", numbers[0], numbers[1], numbers[2], numbers[3]);
    return text;
}

vekString vekFileVersionInfo::GetFixedFileVersion() const
{
    return FixedVersion(GetFileVersion());
}

vekString vekFileVersionInfo::GetFixedProductVersion() const
{
    return FixedVersion(GetProductVersion());
}

void vekFileVersionInfo::Release()
{
    m_block.clear();
    m_translation = 0;
    m_valid = false;
}
