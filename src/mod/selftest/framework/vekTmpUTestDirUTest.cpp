// The scratch folder: sub-folders and files at any depth, and the whole tree deleted with
// the object.

#include "vekFileName.h"
#include "vekStringArray.h"
#include "vekTmpUTestDir.h"
#include "vekUTest.h"

namespace
{
// Covers several levels at once, a closing slash and a single name.
const char* const s_folders[] = {"test/dir", "a/b/c/d/", "single", "123/numbers/12df2"};
// Only "test/dir" is in the folder list. The folders "different" and "vek/data/dir/bin/ext" have
// to be made on the way to their files.
const char* const s_files[] = {"test/dir/data.msr", "barcode.xml", "different/file.txt",
                               "vek/data/dir/bin/ext/test.doc"};

// The array arrives as a pointer without its length, so count must not exceed the number of texts;
// the calls pass 4, 4 and 3.
vekStringArray ToArray(const char* const* texts, int count)
{
    vekStringArray array;
    for (int i = 0; i < count; ++i)
        array.Add(vekString(texts[i]));
    return array;
}
} // namespace

class vekTmpUTestDirUTest : public vekUTest
{
public:
    bool Run() override
    {
        {
            // Lives in a block of its own, because the checks after the closing brace need the
            // folder object destroyed.
            vekTmpUTestDir dir(this, vekFileName("tud"));
            // Kept in a member since the path is still needed once dir is gone; Below builds on
            // it, so it must be set before the first check.
            m_path = dir.GetPath();

            dir.CreateSubDir(vekFileName("one/two/three"));
            Assert(1, Below("one/two/three").IsDirectory(), "Directory not created");
            dir.CreateFile(vekFileName("one/two/test.html"));
            Assert(2, Below("one/two/test.html").IsFile(), "File not created");

            const bool folders = dir.CreateSubDirs(ToArray(s_folders, 4));
            // Also makes barcode.xml, the plain file that the impossible entry further down needs
            // in its way.
            const bool files = dir.CreateFiles(ToArray(s_files, 4));
            for (const char* folder : s_folders)
                Assert(3, Below(folder).IsDirectory(), "Directory not created");
            for (const char* file : s_files)
                Assert(4, Below(file).IsFile(), "File not created");
            Assert(8, folders && files, "Creating folders and files that could be made must answer true");

            // A folder cannot be made below a file: that entry fails, the others are made.
            static const char* const mixed[] = {"first.txt", "barcode.xml/inner.txt", "later/last.txt"};
            // The failing entry stands in the middle: "first.txt" shows that files made before it
            // remain, "later/last.txt" that the call goes on after it.
            const bool allMade = dir.CreateFiles(ToArray(mixed, 3));
            Assert(9, !allMade && Below("first.txt").IsFile() && Below("later/last.txt").IsFile(),
                   "One impossible file must fail the call without stopping the others");
        }

        // From here on the object is gone, and the same lists are checked for the opposite result.
        for (const char* folder : s_folders)
            Assert(5, !Below(folder).IsDirectory(), "Directory not deleted");
        for (const char* file : s_files)
            Assert(6, !Below(file).IsFile(), "File not deleted");
        // The scratch folder itself must go as well, not just what was in it.
        Assert(7, !m_path.IsDirectory(), "Root directory not deleted");

        return HasPassed();
    }

private:
    vekFileName m_path;

    // Gives the full path of an entry in the scratch folder. It works from the stored path alone,
    // so it serves before and after the folder is deleted.
    vekFileName Below(const char* relative) const
    {
        return vekFileName(m_path.GetAppended(relative));
    }
};

VEK_REGISTER_UTEST(vekTmpUTestDirUTest);
