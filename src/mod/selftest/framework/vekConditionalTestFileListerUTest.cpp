// The conditional lister: no filter, no recursion, include and exclude lists, and that the
// two kinds of list never mix on one lister.

#include "vekConditionalTestFileLister.h"
#include "vekTestDirUTestBase.h"
#include "vekTmpUTestDir.h"

class vekConditionalTestFileListerUTest : public vekTestDirUTestBase
{
public:
    bool Run() override
    {
        // Has to outlive all the walks below, since the folder and its files are deleted with this
        // object.
        vekTmpUTestDir dir(this, vekFileName(TEST_DIR));
        FillTestDir(dir);
        const char* const message = "Number of files found differs from that expected";

        vekConditionalTestFileLister all;
        Walk(dir, all);
        Assert(1, all.GetCount() == TEST_FILE_COUNT, message);

        vekConditionalTestFileLister top;
        top.NoRecurse();
        Walk(dir, top);
        // The five Test files and Makefile at the top level; the three files in SubDir are not
        // reached.
        Assert(2, top.GetCount() == 6, message);

        vekConditionalTestFileLister included;
        included.AddInclude("txt");
        included.AddInclude("csv");
        Walk(dir, included);
        // Test1, Test2 and Test6 are txt, Test5 and Test8 are csv.
        Assert(3, included.GetCount() == 5, message);

        vekConditionalTestFileLister excluded;
        excluded.AddExclude("txt");
        excluded.AddExclude("csv");
        Walk(dir, excluded);
        // Of the nine files five are txt or csv, and Makefile has no extension and is dropped too,
        // which leaves the three prb files.
        Assert(4, excluded.GetCount() == 3, message);

        vekConditionalTestFileLister includeFirst;
        includeFirst.AddInclude("csv");
        // Announces the one assert that the following AddExclude must raise, so it has to come
        // before that call; CheckExpectedAsserts then closes the pair under check number 5.
        SetExpectedAsserts(1);
        includeFirst.AddExclude("prb");
        CheckExpectedAsserts(5);

        vekConditionalTestFileLister excludeFirst;
        excludeFirst.AddExclude("csv");
        SetExpectedAsserts(1);
        excludeFirst.AddInclude("prb");
        CheckExpectedAsserts(6);

        // The refused calls must leave the first list in force: the csv include finds 2 files, and
        // the csv exclude passes 9 - 2 - 1 (Makefile) = 6.
        Walk(dir, includeFirst);
        Assert(7, includeFirst.GetCount() == 2, "An exclude after an include must be ignored");
        Walk(dir, excludeFirst);
        Assert(8, excludeFirst.GetCount() == 6, "An include after an exclude must be ignored");

        vekConditionalTestFileLister upperCase;
        upperCase.AddInclude("TXT");
        Walk(dir, upperCase);
        Assert(9, upperCase.GetCount() == 3, "Extensions must be compared without regard to case");

        // Looks at the names found by the earlier walk with the exclude list, because the count of
        // 3 alone does not say which files were left out.
        bool makefileListed = false;
        for (int i = 0; i < excluded.GetCount(); ++i)
            makefileListed = makefileListed || excluded.GetFile(i).ContainsSubString("Makefile");
        Assert(10, !makefileListed, "A file without extension must not pass an exclude list");

        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekConditionalTestFileListerUTest);
