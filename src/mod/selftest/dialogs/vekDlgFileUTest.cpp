// The file dialog's answer to a multiple selection: a folder and 90 names in one buffer give
// 90 full paths, each the folder, the separator and the name unchanged, in order. The dialog
// object alone opens no window.

#include "vekDlgFile.h"
#include "vekStringArray.h"
#include "vekUTest.h"

#include <cstring>
#include <string>
#include <vector>

// A hand-made selection buffer stands in for the user's choice, and the dialog splits it into
// paths without being shown. The expected paths, the offset of the first name and the
// multiple-selection flag all follow from how that buffer is laid out.
class vekDlgFileUTest : public vekUTest
{
public:
    bool Run() override
    {
        // The folder takes 17 bytes and each name 21, terminators included, so 17 + 90 * 21 = 1907
        // of the 2024 bytes are used. The zeros left over put an empty string after the last name,
        // which ends the list.
        std::vector<char> answer(2024, 0);
        const char folder[] = "/a/test/path/dir";
        const char name[] = "a/test/path/filename";
        size_t at = 0;
        std::memcpy(answer.data(), folder, sizeof folder);
        at += sizeof folder;
        for (int i = 0; i < 90; ++i) {
            std::memcpy(answer.data() + at, name, sizeof name);
            at += sizeof name;
        }

        vekDlgFile dialog(vekDlgFile::MODE_OPEN, vekString("Test Multiple Select"), vekString("msr"),
                          GetDataFilePath("DataSet2.msr"), vekString("msr Files|*.msr||"), 512);
        dialog.SetFileBuffer(answer.data(), static_cast<int>(answer.size()));
        Assert(1, !dialog.HasWindow(), "HWND not NULL for file dialog");

        vekStringArray names;
        const int count = dialog.GetSelectedFiles(&names);
        Assert(2, count == 90, ("the answer gave " + std::to_string(count) + " names instead of 90").c_str());
        const std::string expected = "/a/test/path/dir/a/test/path/filename";
        for (int i = 0; i < 90; ++i) {
            // A missing name becomes an empty string and fails its own check, without an index
            // past the end. The 90 names use checks 3 to 92.
            const vekString got = i < names.GetCount() ? names.GetString(i) : vekString();
            Assert(3 + i, got.CompareWithCase(expected.c_str()),
                   ("Not valid string found: \"" + std::string(got.GetString()) + "\"").c_str());
        }
        Assert(93, dialog.GetFileOffset() == sizeof folder, "the first name does not start after the folder");
        Assert(94, (dialog.GetFlags() & vekDlgFileBase::FLAG_MULTIPLE_SELECTION) != 0,
               "a multiple-selection answer left the dialog for a single file");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekDlgFileUTest);
