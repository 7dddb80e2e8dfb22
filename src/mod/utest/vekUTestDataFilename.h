#pragma once
// The path of a test-data file, resolved through a test. Test data is only read, and its mode
// is left as it is: a test that changes a file works on a copy in its scratch folder
// (vekTmpUTestFile), so that runs side by side never see each other's changes.

#include "vekString.h"

class vekUTest;

class vekUTestDataFilename : public vekString
{
public:
    // The test's data path of the name.
    vekUTestDataFilename(vekUTest* test, const char* name);
    vekUTestDataFilename(const vekUTestDataFilename&) = delete;
    vekUTestDataFilename& operator=(const vekUTestDataFilename&) = delete;

    // Takes the data path of the new name.
    void SetFileName(const char* name);

private:
    vekUTest* m_test;
};
