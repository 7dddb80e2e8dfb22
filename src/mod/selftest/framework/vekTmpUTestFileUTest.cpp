// Scratch files are deleted when their object is made and again when it goes, also when
// the test left them read-only, and so are the folders made on the way to them.

#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"

namespace
{
// Creates the file with the text; read-only when asked, before it is closed.
void MakeFile(const char* path, const char* text, bool readOnly)
{
    vekFile file(path, 'w');
    file.WriteString(text, true);
    if (readOnly)
        SetFileAccess(path, 4);
}
} // namespace

class vekTmpUTestFileUTest : public vekUTest
{
public:
    bool Run() override
    {
        const char* const message = "File should not exist";
        vekString path;
        {
            vekTmpUTestFile first(this, "TmpUTestFile1");
            path = first;
            Assert(1, !FileExists(first), message);
        }
        MakeFile(path, "Boo", false);
        {
            vekTmpUTestFile again(this, "TmpUTestFile1");
            Assert(2, !FileExists(again), message);
        }
        {
            vekTmpUTestFile second(this, "TmpUTestFile2");
            path = second;
            MakeFile(second, "Booo", false);
        }
        Assert(3, !FileExists(path), message);
        {
            vekTmpUTestFile third(this, "TmpUTestFile3");
            path = third;
            MakeFile(third, "Booo", true);
        }
        Assert(4, !FileExists(path), message);
        {
            // The second object of one name deletes what the first one's user made.
            vekTmpUTestFile owner(this, "TmpUTestFile4");
            MakeFile(owner, "Boo", false);
            vekTmpUTestFile other(this, "TmpUTestFile4");
            Assert(5, !FileExists(owner), message);
        }
        {
            // Folders made on the way to the file go with it; one that held something before
            // stays.
            vekString folder;
            {
                vekTmpUTestFile nested(this, "TmpUTestFolder5/inner/TmpUTestFile5");
                folder = GetScratchFilePath("TmpUTestFolder5");
                Assert(7, DirectoryExists(GetScratchFilePath("TmpUTestFolder5/inner")),
                       "The folders on the way to a scratch file should be made with it");
                MakeFile(nested, "Boo", false);
            }
            Assert(6, !DirectoryExists(folder), "Folders made for a scratch file should be gone with it");
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekTmpUTestFileUTest);
