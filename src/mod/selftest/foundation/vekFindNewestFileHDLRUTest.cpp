// The newest file of a folder tree, and the folder walk that feeds it: which files and
// folders a walk hands on, refused and hidden folders, patterns, the walk's result, and
// folders that cannot be listed (missing, removed during the walk, or a link back up),
// which must be skipped without handing on anything of the working folder instead.

#include "vekDirChange.h"
#include "vekErrorMGR.h"
#include "vekFileFinder.h"
#include "vekFileFinderHandler.h"
#include "vekFileName.h"
#include "vekFindNewestFileHDLR.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestReports.h"
#include "vekUTestScratchFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// Records what a walk hands on; accepts files and folders as told.
class RecordingHandler : public vekFileFinderHandler
{
public:
    bool acceptFiles = true;
    vekString refusedFolder; // a folder name (last component) not to enter
    vekString removedFolder; // a folder removed when it is met, then entered
    vekStringArray files;
    vekStringArray folders;

    // The path is recorded before the decision, so a refused or removed folder still shows up in
    // folders. Tests can thus tell "met but not entered" from "never met".
    bool HandleDirectory(const vekString& path) override
    {
        folders.Add(path);
        const vekString name = vekFileName(path).BaseName();
        if (!removedFolder.IsEmpty() && name == removedFolder)
        {
            std::error_code error;
            // Removal happens after the walk has met the folder but before it lists it. The method
            // still returns true for this name, so the walk goes on to list a folder that is gone.
            // The error_code overload keeps a failed removal from throwing through the walk.
            fs::remove_all(path.GetString(), error);
        }
        return refusedFolder.IsEmpty() || name != refusedFolder;
    }
    // The file is recorded even when it is refused; acceptFiles only sets the answer, which feeds
    // the walk's own result.
    bool HandleFile(const vekString& path) override
    {
        files.Add(path);
        return acceptFiles;
    }
};

bool Holds(const vekStringArray& list, const vekString& item)
{
    return list.Find(item) >= 0;
}

bool AnyItemContains(const vekStringArray& list, const char* text)
{
    for (int i = 0; i < list.GetCount(); ++i)
    {
        if (list[i]->Find(text) >= 0)
            return true;
    }
    return false;
}
} // namespace

class vekFindNewestFileHDLRUTest : public vekUTest
{
public:
    vekFindNewestFileHDLRUTest() : m_scratch("vekFindNewestFileHDLRUTest") {}

    // Without a scratch folder the other tests have nothing to work on, so a failure of check 1
    // ends the run.
    bool Run() override
    {
        if (!Assert(1, m_scratch.IsValid(), "A scratch folder should be made"))
            return HasPassed();
        TestNewestInOrder();
        TestNewestInTree();
        TestWalk();
        TestUnlistedFolders();
        // TestUnlistedFolders provokes listing errors on purpose; they are cleared so that they do
        // not outlast this test.
        vekErrorMGR::ClearErrors();
        return HasPassed();
    }

private:
    // Shared by all tests, so each builds its own subtree (order, tree, walk, work). Adding files
    // to another test's subtree would upset its exact counts, and nothing may create "missing" at
    // the top level.
    vekUTestScratchFolder m_scratch;

    void TestNewestInOrder()
    {
        m_scratch.MakeFolder("order");
        const char* names[] = {"order/f1.txt", "order/f2.txt", "order/f3.txt", "order/f4.txt"};
        // Times are set explicitly, 60 seconds apart (f1 at 1600000000, f4 at 1600000180), so the
        // result depends neither on how fast the files are written nor on the file system's time
        // resolution.
        long long time = 1600000000;
        for (const char* name : names)
        {
            m_scratch.WriteFile(name, name);
            m_scratch.SetModificationTime(name, time);
            time += 60;
        }

        vekFindNewestFileHDLR handler;
        Assert(10, handler.GetNewestFile().IsEmpty(), "A fresh handler should have no newest file");
        // In these loops the HandleFile call stands left of &&, so every file is handed on even
        // after an unexpected answer.
        bool allHandled = true;
        for (const char* name : names)
            allHandled = handler.HandleFile(m_scratch / name) && allHandled;
        Assert(11, allHandled, "Files handed in creation order should each be the newest so far");
        bool noneHandled = true;
        for (const char* name : names)
            noneHandled = !handler.HandleFile(m_scratch / name) && noneHandled;
        Assert(12, noneHandled && SameText(handler.GetNewestFile(), m_scratch / names[3]), "Handed again, none should be newer; the fourth stays the newest");

        vekFindNewestFileHDLR other;
        // Indexes into names: f2 is the first file and counts, f1 is 60 seconds older and does
        // not, f4 is newer than f2 and counts, f3 is older than f4 and does not.
        const int order[] = {1, 0, 3, 2};
        const bool expected[] = {true, false, true, false};
        bool asExpected = true;
        for (int i = 0; i < 4; ++i)
            asExpected = other.HandleFile(m_scratch / names[order[i]]) == expected[i] && asExpected;
        Assert(13, asExpected && SameText(other.GetNewestFile(), m_scratch / names[3]),
               "In another order only files newer than all before them should count, and the fourth should be the newest");

        m_scratch.WriteFile("order/same.txt", "x");
        // 180 is three steps of 60, exactly the time of f4, which makes this a tie.
        m_scratch.SetModificationTime("order/same.txt", 1600000000 + 180);
        Assert(14, !other.HandleFile(m_scratch / "order/same.txt") && SameText(other.GetNewestFile(), m_scratch / names[3]),
               "A file of the same time should not replace the one found first");
        Assert(15, !other.HandleFile(m_scratch / "order/missing.txt"), "A missing file should never be the newest");
    }

    void TestNewestInTree()
    {
        m_scratch.MakeFolder("tree/a/b");
        m_scratch.MakeFolder("tree/.hidden");
        m_scratch.WriteFile("tree/top.txt", "x");
        m_scratch.WriteFile("tree/a/b/deep.txt", "x");
        m_scratch.WriteFile("tree/.hidden/newer.txt", "x");
        m_scratch.WriteFile("tree/.newer.txt", "x");
        m_scratch.SetModificationTime("tree/top.txt", 1500000000);
        m_scratch.SetModificationTime("tree/a/b/deep.txt", 1500000100);
        // Both hidden files are 100 seconds newer than deep.txt, so handing on either one would
        // change the newest file and fail check 20.
        m_scratch.SetModificationTime("tree/.hidden/newer.txt", 1500000200);
        m_scratch.SetModificationTime("tree/.newer.txt", 1500000200);

        vekFindNewestFileHDLR handler;
        vekFileFinder finder(&handler);
        const vekFileName folder(m_scratch / "tree");
        Assert(20, finder.Search(&folder) && SameText(handler.GetNewestFile(), m_scratch / "tree/a/b/deep.txt"),
               "The walk should find the newest file deep in the tree and skip hidden names");
        AssertText(21, handler.GetDirectory(), folder, "Search should make the folder the handler's start folder");
    }

    void TestWalk()
    {
        m_scratch.MakeFolder("walk/sub/inner");
        m_scratch.MakeFolder("walk/skip");
        m_scratch.MakeFolder("walk/.dot");
        // A folder whose name looks like a file's, so that a pattern for files can be seen to
        // match folders too.
        m_scratch.MakeFolder("walk/folder.txt");
        m_scratch.WriteFile("walk/a.txt", "x");
        m_scratch.WriteFile("walk/b.log", "x");
        m_scratch.WriteFile("walk/.hidden.txt", "x");
        m_scratch.WriteFile("walk/sub/c.txt", "x");
        m_scratch.WriteFile("walk/sub/inner/d.txt", "x");
        m_scratch.WriteFile("walk/skip/e.txt", "x");
        m_scratch.WriteFile("walk/.dot/f.txt", "x");
        m_scratch.WriteFile("walk/folder.txt/g.log", "x");
        const vekString walk = m_scratch / "walk";

        RecordingHandler all;
        // The six files are a.txt, b.log, sub/c.txt, sub/inner/d.txt, skip/e.txt and
        // folder.txt/g.log. The pattern "*.*" also has to match names without a dot, such as sub.
        Assert(30, WalkDirectory(&all, walk, "*.*") && all.files.GetCount() == 6 && Holds(all.files, walk + "/sub/inner/d.txt") &&
                       Holds(all.folders, walk + "/sub") && Holds(all.folders, walk + "/sub/inner"),
               "A walk should hand on every file below the folder as folder + name, and every folder");
        // The search covers whole paths, so it relies on the scratch folder's own path having no
        // component that begins with a dot.
        Assert(31, !AnyItemContains(all.files, "/.") && !AnyItemContains(all.folders, "/."), "Names beginning with \".\" should never be handed on");

        RecordingHandler refusing;
        refusing.acceptFiles = false;
        // The four folders are sub, sub/inner, skip and folder.txt; entering them does not make
        // the result true.
        Assert(32, !WalkDirectory(&refusing, walk, "*.*") && refusing.files.GetCount() == 6 && refusing.folders.GetCount() == 4,
               "A walk whose files are all refused should be false though its folders were entered");

        RecordingHandler skipping;
        skipping.refusedFolder = "skip";
        skipping.SetDirectory(walk);
        Assert(33, WalkDirectory(&skipping, "", "*.*") && Holds(skipping.folders, walk + "/skip") && !Holds(skipping.files, walk + "/skip/e.txt") &&
                       skipping.files.GetCount() == 5,
               "A refused folder should not be entered; an empty folder argument should walk the start folder");

        RecordingHandler pattern;
        // Only a.txt is left: sub does not match, so c.txt and d.txt below it are never reached,
        // while folder.txt is entered but its g.log does not match.
        Assert(34, WalkDirectory(&pattern, walk, "*.TXT") && pattern.files.GetCount() == 1 && Holds(pattern.files, walk + "/a.txt") &&
                       pattern.folders.GetCount() == 1 && Holds(pattern.folders, walk + "/folder.txt"),
               "A pattern should apply to files and folders alike, ignoring case");

        RecordingHandler otherCase;
        // On a case-sensitive file system no folder is spelled this way, so the walk must find it
        // by ignoring case.
        Assert(35, WalkDirectory(&otherCase, m_scratch / "WALK/", "*.*") && otherCase.files.GetCount() == 6,
               "A folder given in another letter case and with a closing separator should be walked");

        RecordingHandler working;
        vekFileFinder finder(&working);
        {
            // The block limits the lifetime of change to this one check.
            vekDirChange change(walk + "/sub");
            Assert(36, finder.Search(nullptr) && Holds(working.files, "c.txt") && Holds(working.files, "inner/d.txt") && working.files.GetCount() == 2,
                   "A search without a folder should walk the working folder with names relative to it");
        }
    }

    void TestUnlistedFolders()
    {
        m_scratch.MakeFolder("work/victim");
        m_scratch.MakeFolder("work/loop");
        m_scratch.WriteFile("work/here.txt", "x");
        m_scratch.WriteFile("work/victim/v.txt", "x");
        const vekString work = m_scratch / "work";
        // The working folder holds here.txt, so a walk that wrongly listed it in place of an
        // unreadable folder would hand on an extra file and break the counts below.
        vekDirChange change(work);

        vekErrorMGR::ClearErrors();
        RecordingHandler missing;
        const vekString gone = m_scratch / "missing";
        Assert(40, !WalkDirectory(&missing, gone, "*.*") && missing.files.GetCount() == 0 && missing.folders.GetCount() == 0,
               "A missing folder should hand on nothing, not the working folder's entries");
        Assert(41, missing.GetSkippedCount() == 1 && LastReportIs("Failed to list folder", gone), "The missing folder should be counted and reported");

        RecordingHandler removing;
        removing.removedFolder = "victim";
        // here.txt alone makes the result true; v.txt went with its folder. A count of two would
        // mean here.txt was listed again in place of victim.
        Assert(42, WalkDirectory(&removing, work, "*.*") && removing.files.GetCount() == 1 && Holds(removing.files, work + "/here.txt"),
               "A folder removed before it is listed should hand on nothing (no working-folder entries in its place)");
        Assert(43, removing.GetSkippedCount() == 1 && LastReportIs("Failed to list folder", work + "/victim"), "The removed folder should be skipped and reported");

        std::error_code error;
        // The link is made only now because it would add a second skipped folder to check 43. If
        // it cannot be created, nothing is skipped and check 44 fails.
        fs::create_directory_symlink(work.GetString(), (work + "/loop/up").GetString(), error);
        RecordingHandler looping;
        Assert(44, WalkDirectory(&looping, work, "*.*") && looping.GetSkippedCount() == 1 && LastReportIs("Failed to list folder", work + "/loop/up"),
               "A link back to a folder being walked should be skipped, not followed without end");
        // The closing separator in "/up/" matches only paths below the link, not the link itself.
        Assert(45, Holds(looping.files, work + "/here.txt") && !AnyItemContains(looping.files, "/up/"), "Nothing should be listed through the link");
        // The working folder still has a file to find, so the false results come from the null
        // handler and not from an empty folder.
        Assert(46, !WalkDirectory(nullptr, work, "*.*") && !vekFileFinder(nullptr).Search(nullptr), "A walk without a handler should do nothing");
    }
};

VEK_REGISTER_UTEST(vekFindNewestFileHDLRUTest);
