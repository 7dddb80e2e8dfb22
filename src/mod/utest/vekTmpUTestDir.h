#pragma once
// A scratch folder in the running process's scratch folder: made with the object, filled with
// folders and empty files on request, and deleted with everything below it when the object
// goes.

#include "vekFileName.h"

#include <string>
#include <vector>

class vekStringArray;
class vekUTest;

class vekTmpUTestDir
{
public:
    // Resolves the name through the test's scratch path and creates the folder, with every
    // missing level, when it does not exist; a folder that could not be made shows in the
    // first Create call.
    vekTmpUTestDir(vekUTest* test, const vekFileName& name);
    vekTmpUTestDir(const vekTmpUTestDir&) = delete;
    vekTmpUTestDir& operator=(const vekTmpUTestDir&) = delete;
    // Deletes the folder tree and the levels made on the way to it; what cannot be deleted
    // stays.
    virtual ~vekTmpUTestDir();

    const vekFileName& GetPath() const { return m_name; }
    vekString GetPathText() const { return m_name.GetFullName(); }

    // Creates the folder at the relative path below this one, with every missing level;
    // true when it exists afterwards.
    bool CreateSubDir(const vekFileName& relative);
    // Creates the folders of the relative name and an empty file there (an existing file
    // is kept); true when it is a file afterwards.
    bool CreateFile(const vekFileName& relative);
    // CreateSubDir or CreateFile of every entry, a failure not stopping the others; true
    // when every one succeeded.
    bool CreateSubDirs(const vekStringArray& relatives);
    bool CreateFiles(const vekStringArray& relatives);

private:
    vekFileName m_name;
    // The folders on the way to this one, innermost first, that did not exist before it.
    std::vector<std::string> m_newFolders;
};
