#pragma once
// The path of a scratch file below the test-data root that must not exist before or after
// the test: it is deleted when the object is made and again when it goes.

#include "vekString.h"

class vekUTest;

class vekTmpUTestFile : public vekString
{
public:
    // The test's data path of the name; any file there is deleted.
    vekTmpUTestFile(vekUTest* test, const char* name);
    vekTmpUTestFile(const vekTmpUTestFile&) = delete;
    vekTmpUTestFile& operator=(const vekTmpUTestFile&) = delete;
    // Deletes the file, also when the test left it read-only.
    ~vekTmpUTestFile() override;

    // The whole file as text; empty when it cannot be read.
    vekString ReadText() const;
    // Replaces the file's content by the text; false when it cannot be written.
    bool WriteText(const char* text) const;
};
