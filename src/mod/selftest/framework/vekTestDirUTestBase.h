#pragma once
// Base of the framework tests that walk the scratch folder "TestDir" below the test-data
// root, holding nine empty files: Test1.txt, Test2.txt, Test3.prb, Test4.prb, Test5.csv and
// Makefile, and in its sub-folder SubDir Test6.txt, Test7.prb and Test8.csv.

#include "vekUTest.h"

class vekFileFinderHandler;
class vekTmpUTestDir;

class vekTestDirUTestBase : public vekUTest
{
protected:
    static constexpr const char* TEST_DIR = "TestDir";
    static constexpr int TEST_FILE_COUNT = 9;

    // Makes SubDir and the nine files; true when every one was made.
    bool FillTestDir(vekTmpUTestDir& dir);
    // Walks the scratch folder with the handler, sub-folders as the handler decides.
    void Walk(const vekTmpUTestDir& dir, vekFileFinderHandler& handler);
};
