#pragma once
// A folder-walk handler that collects the full path of every file, in the order found.

#include "vekFileFinderHandler.h"
#include "vekStringArray.h"

class vekTestFileLister : public vekFileFinderHandler
{
public:
    vekTestFileLister() = default;
    ~vekTestFileLister() override;

    // Appends the path; always true.
    bool HandleFile(const vekString& path) override;

    // The paths collected over every walk of this lister.
    const vekStringArray& GetFiles() const { return m_files; }
    void AddFile(const vekString& path);
    int GetCount() const { return m_files.GetCount(); }
    // A copy of the path at the index; empty outside the list.
    vekString GetFile(int index) const { return m_files.GetString(index); }

private:
    vekStringArray m_files;
};
