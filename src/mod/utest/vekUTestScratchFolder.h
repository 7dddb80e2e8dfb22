#pragma once
// A fresh scratch folder in the temporary folder for tests that work on files and folders;
// removed with everything in it when the object goes.

#include "vekString.h"

class vekUTestScratchFolder
{
public:
    // Creates "<temporary folder>/<prefix>-<n>" for the first free n.
    explicit vekUTestScratchFolder(const char* prefix);
    vekUTestScratchFolder(const vekUTestScratchFolder&) = delete;
    vekUTestScratchFolder& operator=(const vekUTestScratchFolder&) = delete;
    ~vekUTestScratchFolder();

    // False when no folder could be made.
    bool IsValid() const { return !m_path.IsEmpty(); }
    // The folder's full path, no closing separator.
    const vekString& GetPath() const { return m_path; }
    // The full path of an entry inside the folder.
    vekString operator/(const char* name) const;

    // Writes the text as a file inside the folder (created or emptied); true when written.
    bool WriteFile(const char* name, const char* text) const;
    // Makes the folder (and its missing parents) inside the scratch folder.
    bool MakeFolder(const char* name) const;
    // Sets the modification time of an entry, seconds since 1970.
    bool SetModificationTime(const char* name, long long seconds) const;
    // The whole contents of a file inside the folder, zero bytes included; empty when it
    // cannot be read.
    vekString ReadFile(const char* name) const;

private:
    vekString m_path;
};
