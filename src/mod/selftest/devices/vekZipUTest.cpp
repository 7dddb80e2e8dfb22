// The zip archiver: a single file, a folder and a relative path zipped and unzipped with the
// same content, the compression level, the time to zip prepared folders, and a prepared folder
// of 183 files given back with the same names and contents. What the test makes lies in its
// scratch folder; the prepared folders are only read.

#include "vekConditionalTestFileLister.h"
#include "vekFile.h"
#include "vekFileDiff.h"
#include "vekFileFinder.h"
#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekPathUtils.h"
#include "vekStringArray.h"
#include "vekTestFileCounter.h"
#include "vekTmpUTestDir.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekUTestProcessorTimer.h"
#include "vekZip.h"

#include <memory>

// Small text files are built in the scratch folder, zipped and unzipped in several ways, and then
// two prepared data folders are put through the same archiver. The steps share paths and are
// order-dependent: MakeTestFiles() comes first, an archive lying inside a folder is removed before
// that folder is zipped, and RemoveTestFolders() runs once nothing needs the small files. In the
// folder zips a vekZip is handed to a vekFileFinder, and both then take part in ZipFolder().
// Results are judged by existence, content, counts and elapsed time.
class vekZipUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekTmpUTestFile cleared(this, "vekZipUTest/vekZipUTest.txt.mzp");
        vekTmpUTestFile archive1(this, "vekZipUTest/zipFolder/vekZipUTest.txt.mzp");
        vekTmpUTestFile unzipped(this, "vekZipUTest/unzip/vekZipUTest.txt");
        vekTmpUTestFile archive3(this, "vekZipUTest/Temp/vekZipUTest.mzp");
        vekTmpUTestFile envArchive(this, "vekZipUTest/Timed/Env.mzp");
        vekTmpUTestFile zippedEnv(this, "vekZipUTest/ZippedEnv.mzp");
        vekTmpUTestFile archiveZipped(this, "vekZipUTest/Archive_Zipped.mzp");
        const vekString zipFolder = GetScratchFilePath("vekZipUTest/zipFolder");
        const vekString unzipFolder = GetScratchFilePath("vekZipUTest") + "/unzip";
        const vekString subFolder = unzipFolder + "/zipFolder";
        // This archive lies beside the folder, not in it, so zipping the folder cannot meet its
        // own output.
        const vekString archive2 = zipFolder + ".mzp";
        const vekString archive2Copy = subFolder + ".mzp";
        MakeTestFiles();

        // A single file.
        {
            // The second argument is the folder the names are relative to, which is why the list
            // below holds the bare name "vekZipUTest.txt".
            vekZip zip{vekFileName(archive1), vekFileName(zipFolder)};
            vekStringArray names;
            names.Add("vekZipUTest.txt");
            Assert(1, zip.ZipFiles(names) == 0, "Failed to zip file");
            Assert(2, FileExists(archive1), "Failed to create zip");
            // A second archiver opens the file by its path, so the unzip depends on what was
            // written to disk and not on what the first one still holds.
            vekZip reader{vekFileName(archive1)};
            int count = 0;
            Assert(3, reader.Unzip(vekFileName(unzipFolder), count) == 0, "Failed to unzip file");
            Assert(4, FileExists(unzipped), "Failed to unzip");
            // This archive lies inside zipFolder, so it has to go before the whole folder is
            // zipped below. The comparison that follows needs only the two text files.
            RemoveFile(archive1);
            Assert(5, SameContent(GetScratchFilePath("vekZipUTest/zipFolder/vekZipUTest.txt"), unzipped),
                   "Unzipped File differs from original");
            SetFileAccess(unzipped, 8);
            // Check 9 looks for this very path after the folder is unzipped. Left in place, the
            // file from the first unzip would let that check pass by itself.
            RemoveFile(unzipped);
        }
        // A folder.
        {
            vekZip zip{vekFileName(archive2)};
            vekFileFinder finder(&zip);
            Assert(6, zip.ZipFolder(vekFileName(zipFolder), finder) == 0, "Failed to zip folder");
            Assert(7, FileExists(archive2), "Failed to create zip");
            // The copy is unpacked in the folder it lies in. Its files are expected directly
            // there, with "New Folder" as the only level below, so the name zipFolder itself must
            // not be part of the stored paths.
            CopyFileTo(archive2, archive2Copy, false);
            vekZip copy{vekFileName(archive2Copy)};
            int count = 0;
            Assert(8, copy.Unzip(vekFileName(unzipFolder), count) == 0, "Failed to unzip folder");
            Assert(9, FileExists(unzipFolder + "/vekZipUTest.txt"), "Failed to unzip");
            Assert(10, FileExists(unzipFolder + "/Copy of vekZipUTest.txt"), "Failed to unzip");
            Assert(11, FileExists(unzipFolder + "/New Folder/vekZipUTest.txt"), "Failed to unzip");
        }
        // A folder into another folder.
        {
            vekZip zip{vekFileName(archive3)};
            vekFileFinder finder(&zip);
            Assert(12, zip.ZipFolder(vekFileName(zipFolder), finder) == 0, "Failed to zip folder");
            Assert(13, FileExists(archive3), "Failed to create zip");
        }
        // The first archive is passed in with a path inside the Timed folder and the second with a
        // path outside it. TestTimedZips() relies on this: zipping Timed picks up the first
        // archive but not the one being written.
        TestTimedZips(envArchive, zippedEnv);
        TestCompression(archive1, zipFolder);

        RemoveFile(archive2Copy);
        RemoveFile(archive2);
        RemoveFile(archive3);
        TestEnvironment();
        RemoveTestFolders();
        TestArchiveFolder(archiveZipped);
        return HasPassed();
    }

private:
    void MakeTestFiles()
    {
        // The order matters for the nested entry: zipFolder is made before the New Folder inside
        // it.
        for (const char* folder : {"vekZipUTest/zipFolder", "vekZipUTest/zipFolder/New Folder", "vekZipUTest/unzip",
                                   "vekZipUTest/Temp"})
            MakeDir(GetScratchFilePath(folder));
        const vekString original = GetScratchFilePath("vekZipUTest/zipFolder/vekZipUTest.txt");
        {
            // The inner block ends the file object before the copies are made from the same path.
            // The text is 25 equal lines of 53 characters, line end included, so 1325 characters
            // that repeat and compress well.
            vekFile file(original, 'w');
            for (int i = 0; i < 25; ++i)
                file.Printf("This is a zip compression test thingy file majig bob\n");
        }
        CopyFileTo(original, GetScratchFilePath("vekZipUTest/zipFolder/Copy of vekZipUTest.txt"), false);
        CopyFileTo(original, GetScratchFilePath("vekZipUTest/zipFolder/New Folder/vekZipUTest.txt"), false);
    }

    bool SameContent(const vekString& first, const vekString& second)
    {
        vekFile a(first, 'r');
        vekFile b(second, 'r');
        return vekFileDiff(a, b).IsSame();
    }

    // Zipping a prepared folder, and a folder holding an archive, a second time with the same
    // archiver and finder after the first archive was deleted.
    void TestTimedZips(const vekString& envArchive, const vekString& zippedEnv)
    {
        const vekString environment = GetDataFilePath("vekZipUTest/Environment");
        const vekString timed = GetScratchFilePath("vekZipUTest/Timed");
        // The folder must exist before the archiver writes Env.mzp into it.
        MakeDir(timed);
        {
            vekZip zip{vekFileName(envArchive)};
            vekFileFinder finder(&zip);
            // Only the second run is judged. This one is untimed and its result is not looked at;
            // the timer starts after its archive is deleted, so neither the first run nor the
            // deletion counts towards the limit.
            zip.ZipFolder(vekFileName(environment), finder);
            RemoveFile(envArchive);
            vekUTestProcessorTimer timer;
            Assert(14, zip.ZipFolder(vekFileName(environment), finder) == 0, "Failed to zip folder");
            AssertTime(15, timer.GetElapsed(), 0.85, "Zipping Env Dir");
        }
        {
            vekZip zip{vekFileName(zippedEnv)};
            vekFileFinder finder(&zip);
            // Timed now holds the Env.mzp written by the second run above, so the archiver's input
            // here is data that is already compressed.
            zip.ZipFolder(vekFileName(timed), finder);
            RemoveFile(zippedEnv);
            vekUTestProcessorTimer timer;
            Assert(16, zip.ZipFolder(vekFileName(timed), finder) == 0, "Fail to zip mzp");
            AssertTime(17, timer.GetElapsed(), 0.07, "Zipping mzp file");
        }
        DeleteDirectoryTree(timed);
    }

    void TestCompression(const vekString& archive1, const vekString& zipFolder)
    {
        // The number of expected asserts is announced before the code that raises them and checked
        // right after it, so each pair has to enclose just the one call it is about.
        SetExpectedAsserts(2);
        { vekZip empty{vekFileName("")}; }
        CheckExpectedAsserts(18);
        SetExpectedAsserts(3);
        { vekZip empty{vekFileName(""), vekFileName("")}; }
        CheckExpectedAsserts(19);
        vekZip zip{vekFileName(archive1), vekFileName(zipFolder)};
        // The levels -1 and 10 lie just outside the range 0 to 9, and each is expected to raise
        // two asserts. The two ends, 0 and 9, are then set and read back.
        SetExpectedAsserts(2);
        zip.SetCompression(-1);
        CheckExpectedAsserts(20);
        SetExpectedAsserts(2);
        zip.SetCompression(10);
        CheckExpectedAsserts(21);
        zip.SetCompression(0);
        // The level is set as a number but comes back as its digit character, so 0 is read as '0'.
        // A comparison with the number 0 would fail.
        Assert(22, zip.GetCompression() == '0', "Return from GetCompression() differs to that expected");
        zip.SetCompression(9);
        Assert(23, zip.GetCompression() == '9', "Return from GetCompression() differs to that expected");
    }

    // A path zipped from the test-data folder keeps its whole relative path.
    void TestEnvironment()
    {
        vekStringArray names;
        ListDirectory(GetDataFilePath("vekZipUTest/Environment"), names, true, "*.*");
        // Check 2001 expects exactly one folder after unzipping. That shows something only if the
        // source has more than one, since otherwise zipping all of Environment would give the same
        // count.
        Assert(2000, names.GetCount() > 1, "Not enough dirs in Environment");
        vekTmpUTestFile below(this, "vekZipUTest/Below.zip");
        const vekString belowFolder = GetScratchFilePath("vekZipUTest/Below");
        {
            vekZip zip{vekFileName(below)};
            // The root and the path below it are passed apart. The part below the root is what
            // must reappear in the archive, so the files are looked for under
            // Below/vekZipUTest/Environment/Assemblies.
            zip.ZipPath(vekFileName(GetDataFilePath("")), vekFileName("vekZipUTest/Environment/Assemblies"));
            MakeDir(belowFolder);
            int count = 0;
            zip.Unzip(vekFileName(belowFolder), count);
        }
        names.RemoveAll();
        const vekString unpacked = belowFolder + "/vekZipUTest/Environment";
        ListDirectory(unpacked, names, true, "*.*");
        Assert(2001, names.GetCount() == 1, "Should be 1 dir in unzipped Environment");
        AssertText(2002, names.GetString(0), "Assemblies", "Dir should be Assemblies");
        names.RemoveAll();
        ListDirectory(unpacked + "/Assemblies", names, false, "*.cfg");
        Assert(2003, names.GetCount() == 10, "Expected 10 files in Assemblies when unzipped");
        DeleteDirectoryTree(belowFolder);
    }

    void RemoveTestFolders()
    {
        {
            vekTmpUTestFile original(this, "vekZipUTest/zipFolder/vekZipUTest.txt");
            vekTmpUTestFile copy(this, "vekZipUTest/zipFolder/Copy of vekZipUTest.txt");
            vekTmpUTestFile deeper(this, "vekZipUTest/zipFolder/New Folder/vekZipUTest.txt");
        }
        // The deepest folder is named first, so New Folder is gone before the zipFolder that holds
        // it.
        for (const char* folder : {"vekZipUTest/zipFolder/New Folder", "vekZipUTest/zipFolder", "vekZipUTest/Temp",
                                   "vekZipUTest/unzip"})
            DeleteDirectoryTree(GetScratchFilePath(folder));
    }

    void TestArchiveFolder(const vekString& archiveZipped)
    {
        const vekString archiveFolder = GetDataFilePath("vekZipUTest/Archive");
        // The files are counted on disk, independently of the archiver. The count is compared with
        // 183 and later with the number of files found after unzipping, while Unzip() reports a
        // third count of its own.
        vekTestFileCounter counter("");
        {
            vekFileFinder finder(&counter);
            const vekFileName folder(archiveFolder);
            finder.Search(&folder);
        }
        const int n = counter.GetCount();
        const char* const countMessage = "File count changed from 183 - specially set for timing tests Tell qz if this "
                                         "number got bigger because it should not - do not increase time!!!";
        vekZip zip{vekFileName(archiveZipped)};
        vekFileFinder finder(&zip);
        vekUTestProcessorTimer timer;
        zip.ZipFolder(vekFileName(archiveFolder), finder);
        AssertTime(24, timer.GetElapsed(), 2.4, "Zipping archive dir");
        Assert(25, n == 183, countMessage);

        // The target folder is set up before the timer is reset, so the second limit covers the
        // unzipping alone.
        vekTmpUTestDir scratch(this, vekFileName("vekZipUTest/Archive_Unzipped"));
        timer.Reset();
        int entries = 0;
        zip.Unzip(scratch.GetPath(), entries);
        AssertTime(26, timer.GetElapsed(), 2.4, "Unzipping archive dir");
        Assert(27, entries == 183, countMessage);
        vekString note;
        note.Format("<p><b>%d</b> files found to unzip, should have been <b>183</b>", entries);
        AddNote(note);

        vekTestFileCounter unzippedCounter("");
        {
            vekFileFinder unzippedFinder(&unzippedCounter);
            unzippedFinder.Search(&scratch.GetPath());
        }
        Assert(28, unzippedCounter.GetCount() == n,
               "Number of files in directory zipped differs to that in directory unzipped to");

        // Contents are compared for the XML files alone; files of other types are covered by the
        // counts above.
        vekConditionalTestFileLister original;
        vekConditionalTestFileLister copied;
        original.AddInclude("xml");
        copied.AddInclude("xml");
        WalkDirectory(&original, archiveFolder, "*.*");
        WalkDirectory(&copied, scratch.GetPathText(), "*.*");
        // The loop below uses one index for both lists, so it may run only when they are equally
        // long.
        if (!Assert(29, original.GetCount() == copied.GetCount(),
                    "Should have the same number of XML files in archive dir and unzipped dir"))
            return;
        // Each file takes two check numbers, one for the name and one for the content: file i uses
        // 30 + 2i and 31 + 2i, so the third file has 34 and 35.
        int check = 30;
        for (int i = 0; i < original.GetCount(); ++i) {
            // Files are paired by position, so both walks have to give the same order. A different
            // order shows up as differing names.
            const vekFileName a(original.GetFile(i));
            const vekFileName b(copied.GetFile(i));
            AssertText(check++, b.BaseName().GetFullName(), a.BaseName().GetFullName().GetString(), "File names differ");
            vekFile fa(a.GetFullName(), 'r');
            vekFile fb(b.GetFullName(), 'r');
            Assert(check++, vekFileDiff(fa, fb).CountDifferences() == 0, "Files should be the same");
        }
    }
};

VEK_REGISTER_UTEST(vekZipUTest);
