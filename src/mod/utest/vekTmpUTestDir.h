#pragma once
// A scratch folder below the test-data root: made with the object, filled with folders and
// empty files on request, and deleted with everything below it when the object goes.

#include "vekFileName.h"

class vekStringArray;
class vekUTest;

class vekTmpUTestDir
{
public:
    // Resolves the name through the test and creates the folder when it does not exist
    // (its parent must); a folder that could not be made shows in the first Create call.
    vekTmpUTestDir(vekUTest* test, const vekFileName& name);
    vekTmpUTestDir(const vekTmpUTestDir&) = delete;
    vekTmpUTestDir& operator=(const vekTmpUTestDir&) = delete;
    // Deletes the folder tree; what cannot be deleted stays.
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
};
