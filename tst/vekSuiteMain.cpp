// Runs the tests that have no registry row: orvane_tst [ClassName...]; no name runs all.

#include "vekConfig.h"
#include "vekPathUtils.h"
#include "vekUTest.h"
#include "vekUTestRegistry.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

static bool RunOne(const char* name)
{
    vekUTestFactory factory = vekUTestFactoryRegistration::Find(name);
    if (factory == nullptr)
    {
        std::printf("NOT FOUND: %s\n", name);
        return false;
    }
    std::unique_ptr<vekUTest> test(factory());
    test->SetIdentity(0, name, "tst");
    const bool result = test->Run();
    const bool passed = result && test->GetFailCount() == 0;
    std::printf("%s: %s (%d checks passed, %d failed)\n", passed ? "PASS" : "FAIL", name, test->GetPassCount(),
                test->GetFailCount());
    for (int i = 0; i < test->GetFailCount(); ++i)
        std::printf("  check %d: %s\n", test->GetFailedCheck(i), test->GetFailureMessage(i).GetString());
    if (test->GetNotes() != "No notes found")
        std::printf("  notes: %s\n", test->GetNotes().GetString());
    return passed;
}

int main(int argc, char** argv)
{
    // As in the program: the configuration folder is the executable's, and test data is
    // found from it.
    vekString folder = GetProgramPath().DirName();
    folder += GetPathSeparator();
    vekConfig::SetConfigDirectory(folder);

    std::vector<const char*> names;
    for (int i = 1; i < argc; ++i)
        names.push_back(argv[i]);
    if (names.empty())
    {
        // Everything registered here that is not a row of the built-in suite.
        for (const char* name : vekUTestFactoryRegistration::GetNames())
        {
            bool isRow = false;
            for (int n = 1; n <= vekUTestRegistry::GetRowCount() && !isRow; ++n)
                isRow = std::strcmp(vekUTestRegistry::GetRow(n)->className, name) == 0;
            if (!isRow)
                names.push_back(name);
        }
    }

    int passed = 0;
    int failed = 0;
    for (const char* name : names)
        (RunOne(name) ? passed : failed)++;
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed > 0 ? 1 : 0;
}
