/*
 * Names a file in the test data folder and removes it both on construction and on destruction.
 */
#include "vekTmpUTestFile.h"

#include "vekFileUtils.h"
#include "vekUTest.h"

vekTmpUTestFile::vekTmpUTestFile(vekUTest* test, const char* name)
    : vekString(test->GetDataFilePath(name))
{
    RemoveFile(GetString());
}

vekTmpUTestFile::~vekTmpUTestFile()
{
    RemoveFile(GetString());
}
