#pragma once
// The version facts a program file carries, read as named strings. A shared object or
// program file tells its shared-object name and the symbol versions it defines: the
// description is the shared-object name (else the file name), the file version the dotted
// number after ".so." in the file name, else that of its highest defined version, else the
// single number after ".so."; the product the name of that version ("GLIBC" of
// "GLIBC_2.36") or else the shared-object stem; and the product version that version's full name or else the file version. The program's own files
// (the executable and the files beside it) carry the program's product name and version.
// A file with none of this has no version data (not valid).

#include "vekString.h"

#include <map>
#include <string>

class vekFileVersionInfo
{
public:
    // Reads the file's version data; the translation (language << 16 | code page) only
    // names the string table, whose single table answers to any translation.
    vekFileVersionInfo(const vekString& path, uint32_t defaultTranslation);
    vekFileVersionInfo(const vekFileVersionInfo&) = delete;
    vekFileVersionInfo& operator=(const vekFileVersionInfo&) = delete;
    ~vekFileVersionInfo() { Release(); }

    // The named string; empty when not valid or absent.
    vekString GetString(const char* name) const;
    vekString GetFileDescription() const { return GetString("FileDescription"); }
    vekString GetFileVersion() const { return GetString("FileVersion"); }
    vekString GetInternalName() const { return GetString("InternalName"); }
    vekString GetCompanyName() const { return GetString("CompanyName"); }
    vekString GetLegalCopyright() const { return GetString("LegalCopyright"); }
    vekString GetOriginalFilename() const { return GetString("OriginalFilename"); }
    vekString GetProductName() const { return GetString("ProductName"); }
    vekString GetProductVersion() const { return GetString("ProductVersion"); }
    // The first four numbers of the file (product) version as "%u,%u,%u,%u", missing ones
    // 0; empty when unavailable.
    vekString GetFixedFileVersion() const;
    vekString GetFixedProductVersion() const;

    bool IsValid() const { return m_valid; }
    uint32_t GetTranslation() const { return m_translation; }
    // Frees the strings and clears the translation.
    void Release();

    // Whether the path names a file of the program (the executable's folder).
    static bool IsProgramFile(const vekString& path);

private:
    std::map<std::string, std::string> m_block;
    uint32_t m_translation = 0;
    bool m_valid = false;

    static vekString FixedVersion(const vekString& version);
};
