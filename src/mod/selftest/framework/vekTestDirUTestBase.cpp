/*
 * Builds the small file tree that the lister and counter tests share, and walks it by handing the
 * caller's handler to a file finder, so the results collect in the handler.
 */
#include "vekTestDirUTestBase.h"

#include "vekFileFinder.h"
#include "vekStringArray.h"
#include "vekTmpUTestDir.h"

bool vekTestDirUTestBase::FillTestDir(vekTmpUTestDir& dir)
{
    // The number of entries must stay equal to TEST_FILE_COUNT, and the tests' expected counts
    // follow from the extensions.
    static const char* const files[] = {"Test1.txt", "Test2.txt", "Test3.prb", "Test4.prb", "Test5.csv",
                                        "Makefile", "SubDir/Test6.txt", "SubDir/Test7.prb", "SubDir/Test8.csv"};
    vekStringArray names;
    for (const char* name : files)
        names.Add(vekString(name));
    // Made before the files that go into it. The result is kept so that CreateFiles runs even when
    // this fails.
    const bool folder = dir.CreateSubDir(vekFileName("SubDir"));
    return dir.CreateFiles(names) && folder;
}

void vekTestDirUTestBase::Walk(const vekTmpUTestDir& dir, vekFileFinderHandler& handler)
{
    vekFileFinder finder(&handler);
    finder.Search(&dir.GetPath());
}
