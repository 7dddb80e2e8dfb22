#pragma once
// What a folder walk (WalkDirectory, vekFileFinder) does with what it finds: the walk hands
// every subfolder and every file to the handler, which decides whether to descend into a
// folder and what to do with a file. Handlers keep their own results.

#include "vekString.h"

#include <cstdint>

class vekFileFinderHandler
{
public:
    vekFileFinderHandler() = default;
    vekFileFinderHandler(const vekFileFinderHandler&) = default;
    vekFileFinderHandler& operator=(const vekFileFinderHandler&) = default;

    // Called for each subfolder met (its path, no closing separator); true descends into it.
    virtual bool HandleDirectory(const vekString& path);
    // Called for each file met; true when the file was handled (it counts as found).
    virtual bool HandleFile(const vekString& path);
    virtual ~vekFileFinderHandler();

    // The folder walked when a walk is given none; answers the previous one.
    vekString SetDirectory(const char* folder);
    const vekString& GetDirectory() const { return m_directory; }

    // Folders the walks of this handler had to skip because they could not be listed (each
    // is also reported to the error manager). A walk that skipped a folder saw only part of
    // the tree.
    int32_t GetSkippedCount() const { return m_skippedCount; }
    void AddSkipped() { ++m_skippedCount; }

private:
    vekString m_directory;
    int32_t m_skippedCount = 0;
};
