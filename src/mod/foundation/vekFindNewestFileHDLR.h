#pragma once
// A folder-walk handler that keeps the most recently modified file of the tree it walks.

#include "vekFileFinderHandler.h"
#include "vekFileName.h"

#include <cstdint>

class vekFindNewestFileHDLR : public vekFileFinderHandler
{
public:
    vekFindNewestFileHDLR();

    // True when the file was modified later than every file handled before it (an equal
    // time keeps the file found first); it then becomes the newest file.
    bool HandleFile(const vekString& path) override;

    // Empty when no file was found.
    const vekFileName& GetNewestFile() const { return m_newestFile; }

private:
    vekFileName m_newestFile;
    int64_t m_newestTime = 0; // seconds since 1970
};
