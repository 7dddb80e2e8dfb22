#pragma once
// The path of a scratch file below the test-data root that must not exist before or after
// the test: it is deleted when the object is made and again when it goes.

#include "vekString.h"

#include <string>
#include <vector>

class vekUTest;

class vekTmpUTestFile : public vekString
{
public:
    // The test's data path of the name; any file there is deleted.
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

private:
    // The folders on the path, innermost first, that did not exist when the object was made.
    std::vector<std::string> m_newFolders;
};
