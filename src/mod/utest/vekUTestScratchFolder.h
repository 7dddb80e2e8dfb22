#pragma once
// A fresh scratch folder in the temporary folder for tests that work on files and folders;
// removed with everything in it when the object goes. The running process has one of its own
// that every test of the process shares, so that two runs of the same tests side by side
// never write the same file.

#include "vekString.h"

#include <string>
#include <vector>

class vekUTestScratchFolder
{
public:
    // Creates "<temporary folder>/<prefix>-<n>" for the first free n.
    explicit vekUTestScratchFolder(const char* prefix);
    vekUTestScratchFolder(const vekUTestScratchFolder&) = delete;
    vekUTestScratchFolder& operator=(const vekUTestScratchFolder&) = delete;
    ~vekUTestScratchFolder();

    // The running process's own scratch folder, "<temporary folder>/orvane-utest-<process
    // id>-XXXXXX", private to the user: made on first use and removed with its contents when
    // the process ends (not by a child that leaves through the same exit). Not valid when it
    // cannot be made.
    static const vekUTestScratchFolder& GetProcessFolder();

    // Makes every missing folder on the way to the path (not the path itself); answers the
    // folders it made, innermost first, for RemoveEmptyFolders.
    static std::vector<std::string> MakeFoldersTo(const char* path);
    // Removes each folder that is empty, in the order given.
    static void RemoveEmptyFolders(const std::vector<std::string>& folders);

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
    struct ProcessTag
    {
    };
    explicit vekUTestScratchFolder(ProcessTag);

    vekString m_path;
    // The process that made the process folder; 0 for a folder of a test's own.
    unsigned long m_owner = 0;
};
