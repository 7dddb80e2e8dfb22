#pragma once
// A folder-walk handler that copies a tree: every folder and file met below the source root
// is made again at the same place below the target root, files overwritten.

#include "vekFile.h"
#include "vekFileFinderHandler.h"

class vekFile::vekCopyHandler : public vekFileFinderHandler
{
public:
    // Creates the target root when it is not a folder; failure spoils the result.
    vekCopyHandler(const char* sourceRoot, const char* targetRoot);

    // Creates the matching target folder when missing; answers whether all went well so far.
    bool HandleDirectory(const vekString& path) override;
    // Copies the file to its target; answers whether all went well so far.
    bool HandleFile(const vekString& path) override;

    // True when every folder was made, every file copied and no folder had to be skipped.
    bool GetResult() const { return m_ok && GetSkippedCount() == 0; }

private:
    vekString m_sourceRoot;
    vekString m_targetRoot;
    bool m_ok = true;

    // The path with its source root replaced by the target root.
    vekString Map(const vekString& path) const;
};
