#pragma once
// One GNU message catalogue (".mo" file) read whole into memory, with the language's
// options file beside it. Every offset and length of the file is checked when it is read,
// so a damaged catalogue fails with an error code and is never read outside its bytes.
// Look-ups allocate nothing and answer pointers into the loaded contents.

#include "vekConfig.h"
#include "vekString.h"

#include <cstdint>

class vekNLSDomain;

class vekNLSCatalog
{
public:
    // Reads and checks the catalogue; the outcome (0 or an NLS error code) goes to the
    // domain's error, and a failure sets the failed flag.
    vekNLSCatalog(const char* fileName, const char* optionsFileName, vekNLSDomain* domain);
    vekNLSCatalog(const vekNLSCatalog&) = delete;
    vekNLSCatalog& operator=(const vekNLSCatalog&) = delete;
    // Clears the domain's error.
    ~vekNLSCatalog();

    // The translation, or the text itself (the same pointer) when there is none.
    const char* Lookup(const char* text) const;
    bool HasFailed() const { return m_failed; }
    const vekString& GetFileName() const { return m_fileName; }
    const vekConfig& GetOptions() const { return m_options; }
    int32_t GetStringCount() const { return static_cast<int32_t>(m_count); }
    int32_t GetHashSize() const { return static_cast<int32_t>(m_hashSize); }

private:
    char* m_contents = nullptr;
    uint32_t m_size = 0;
    vekString m_fileName;
    bool m_swapped = false;
    uint32_t m_count = 0;
    uint32_t m_idTable = 0;          // offsets of the tables, checked against the size
    uint32_t m_translationTable = 0;
    uint32_t m_hashSize = 0;
    uint32_t m_hashTable = 0;
    vekConfig m_options;
    bool m_failed = false;
    vekNLSDomain* m_domain;

    // Reads and checks the file; answers 0 or an NLS error code.
    int32_t Read();
    // Every table entry names a zero-terminated string inside the file.
    bool CheckTables() const;
    uint32_t Word(uint32_t offset) const;
    // Length and offset of entry n of a table.
    uint32_t EntryLength(uint32_t table, uint32_t n) const { return Word(table + n * 8); }
    uint32_t EntryOffset(uint32_t table, uint32_t n) const { return Word(table + n * 8 + 4); }
    const char* HashSearch(const char* text) const;
    const char* BinarySearch(const char* text) const;
};
