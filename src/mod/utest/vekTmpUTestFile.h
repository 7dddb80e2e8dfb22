#pragma once
// The path of a scratch file in the running process's scratch folder that must not exist
// before or after the test: it is deleted when the object is made and again when it goes.
// The test data is never written: a test that changes a data file works on a copy here.

#include "vekString.h"

#include <string>
#include <vector>

class vekUTest;

class vekTmpUTestFile : public vekString
{
public:
    // The test's scratch path of the name (which may hold folders, made here when missing);
    // any file there is deleted.
    vekTmpUTestFile(vekUTest* test, const char* name);
    vekTmpUTestFile(const vekTmpUTestFile&) = delete;
    vekTmpUTestFile& operator=(const vekTmpUTestFile&) = delete;
    // Deletes the file, also when the test left it read-only, and the folders on its path
    // that did not exist when the object was made, once they are empty.
    ~vekTmpUTestFile() override;

    // The whole file as text; empty when it cannot be read.
    vekString ReadText() const;
    // Replaces the file's content by the text; false when it cannot be written.
    bool WriteText(const char* text) const;
    // Replaces the file by a copy of the test's data file of that name; false when it cannot
    // be copied.
    bool CopyFrom(vekUTest* test, const char* dataName) const;

private:
    // The folders on the path, innermost first, that did not exist when the object was made.
    std::vector<std::string> m_newFolders;
};
