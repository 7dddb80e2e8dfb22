// Changing the working folder for the life of an object: changing back when it goes, a
// folder that cannot be entered, changing back early, and a folder removed while in it.

#include "vekDirChange.h"
#include "vekPathUtils.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// The working folder as the file system names it.
fs::path Working()
{
    // With an error_code the call doesn't throw. When the working folder can't be named, as after
    // its removal, the result is an empty path.
    std::error_code error;
    return fs::current_path(error);
}

// Resolves links and dot parts, so that two spellings of one folder compare equal. The folder must
// exist: canonical fails on a missing one, and the answer is then an empty path.
fs::path Real(const vekString& path)
{
    std::error_code error;
    return fs::canonical(path.GetString(), error);
}
} // namespace

// The working folder belongs to the whole process, so the tests depend on each other's tidiness:
// each one starts in the folder passed as start and must end there. Inner blocks end the life of a
// vekDirChange at a chosen point, and the check after the block sees what its destructor did.
class vekDirChangeUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder scratch("vekDirChangeUTest");
        // The tests below all change into this folder, so nothing more is run without it.
        if (!Assert(1, scratch.IsValid() && scratch.MakeFolder("Sub"), "A scratch folder should be made"))
            return HasPassed();
        const fs::path start = Working();
        TestChangeAndBack(scratch, start);
        TestChangeToEmpty(scratch, start);
        TestRemovedFolder(scratch, start);
        std::error_code error;
        // Goes back explicitly, so that a change-back that failed in a test doesn't leave the
        // process in the scratch folder.
        fs::current_path(start, error);
        return HasPassed();
    }

private:
    void TestChangeAndBack(const vekUTestScratchFolder& scratch, const fs::path& start)
    {
        {
            vekDirChange change(scratch.GetPath());
            Assert(10, change.IsChanged() && Working() == Real(scratch.GetPath()), "The working folder should be the scratch folder");
            Assert(11, Real(change.GetSavedDirectory()) == start, "The saved folder should be the working folder before the change");
        }
        Assert(12, Working() == start, "The working folder should be changed back when the object goes");

        {
            // The folder was made as "Sub". Where file names are case-sensitive, "sub" is found
            // only by a search that ignores case, and the backslash has to be taken as a
            // separator.
            vekDirChange change(scratch.GetPath() + "\\sub");
            Assert(13, change.IsChanged() && Working() == Real(scratch / "Sub"), "A folder written with \"\\\" and another letter case should be entered");
        }
        Assert(14, Working() == start, "The working folder should be changed back after a folder found ignoring case");

        {
            vekDirChange change(scratch / "missing");
            Assert(15, !change.IsChanged() && Working() == start, "A missing folder should not be entered and nothing should change");
        }
        Assert(16, Working() == start, "A failed change should leave the working folder as it was");
    }

    void TestChangeToEmpty(const vekUTestScratchFolder& scratch, const fs::path& start)
    {
        {
            vekDirChange change(scratch.GetPath());
            // Changes back while the object is still alive. IsChanged then stays true although the
            // folder is start again: it tells that the last call moved, not that the process is
            // away from start.
            change.ChangeTo("");
            Assert(20, change.IsChanged() && Working() == start && change.GetSavedDirectory().IsEmpty(),
                   "ChangeTo of an empty name should change back and forget the saved folder");
            change.ChangeTo("");
            Assert(21, !change.IsChanged() && Working() == start, "ChangeTo of an empty name with nothing saved should change nothing");
            // The saved folder was forgotten above, so this call has to save start afresh.
            // Otherwise the destructor would have nowhere to go back to.
            change.ChangeTo(scratch / "Sub");
            Assert(22, change.IsChanged() && Working() == Real(scratch / "Sub") && Real(change.GetSavedDirectory()) == start,
                   "A change with nothing saved should save the working folder first");
        }
        Assert(23, Working() == start, "The working folder should be changed back to the folder saved by the later change");
    }

    void TestRemovedFolder(const vekUTestScratchFolder& scratch, const fs::path& start)
    {
        scratch.MakeFolder("doomed");
        {
            vekDirChange change(scratch / "doomed");
            std::error_code error;
            // Removes the folder the process is standing in, which POSIX systems allow for an
            // empty folder. The path is resolved while the folder still exists, because Real would
            // give an empty path later.
            fs::remove(Real(scratch / "doomed"), error);
            Assert(30, change.IsChanged() && GetCurrentDirectory().IsEmpty(), "The removed working folder should no longer be known");
            {
                // Starts from a working folder that has no name any more, so the change succeeds
                // but the saved folder stays empty.
                vekDirChange inner(scratch.GetPath());
                Assert(31, inner.IsChanged() && inner.GetSavedDirectory().IsEmpty(), "A removed working folder cannot be saved");
            }
            // The inner object had nothing to go back to, so the process stays in the scratch
            // folder. The outer object saved start before the removal and can still return there.
            Assert(32, Working() == Real(scratch.GetPath()), "Without a saved folder the object should not change back");
        }
        Assert(33, Working() == start, "The outer object should still change back to its saved folder");
    }
};

VEK_REGISTER_UTEST(vekDirChangeUTest);
