// Parsed file names: splitting into path, name and suffix, separators, "." and "..",
// setters that keep the full name consistent, folder levels, relative and absolute forms,
// names that must stay inside their folder, and saving.

#include "vekFileName.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestJoined.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekUTestScratchFolder.h"

#include <memory>

namespace
{

// "path|name|suffix|full" of the name.
vekString Parts(const vekFileName& name)
{
    vekString out;
    // An empty part leaves two bars side by side: "/tmp" gives "/|tmp||/tmp", and an empty name
    // gives "|||". Comparing this one text checks the parts and the full name together.
    out.Format("%s|%s|%s|%s", name.GetPath().GetString(), name.GetName().GetString(), name.GetSuffix().GetString(),
               name.GetString());
    return out;
}
} // namespace

class vekFileNameUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestParse();
        TestSetters();
        TestLevels();
        TestRelativeAndAbsolute();
        TestNameInsideFolder();
        TestFileSystem();
        TestSaveAndLoad();
        return HasPassed();
    }

private:
    void TestParse()
    {
        // The rows fix how a text is split. Both separators become "/", repeated ones inside the
        // name and closing ones drop, and the last dot splits off the suffix unless the name ends
        // in it. A ".." usually removes the folder before it, though "a/../b/file" is kept as
        // written. One that would climb above "/" is dropped while a relative name keeps it, so
        // "/a/b/../../../c" gives "/c" and "a/b/../../../c" gives "../c".
        const struct
        {
            const char* text;
            const char* parts; // path|name|suffix|full
        } cases[] = {
            {"//path1/path2/path3/../pathhere/filename.ext", "//path1/path2/pathhere|filename|ext|//path1/path2/pathhere/filename.ext"},
            {"\\\\path1\\path2\\path3\\..\\pathhere\\filename.ext", "//path1/path2/pathhere|filename|ext|//path1/path2/pathhere/filename.ext"},
            {"//path1/../path2/path3/../pathhere/filename", "//path2/pathhere|filename||//path2/pathhere/filename"},
            {"C:\\nondot\\temp\\..\\notadot\\another\\..", "C:/nondot|notadot||C:/nondot/notadot"},
            {"//dev/bin/singleword/.exe", "//dev/bin/singleword||exe|//dev/bin/singleword/.exe"},
            {"/home/user/.profile", "/home/user||profile|/home/user/.profile"},
            {"/singleword.exe", "/|singleword|exe|/singleword.exe"},
            {"/tmp/", "/|tmp||/tmp"},
            {"/", "/|||/"},
            {"", "|||"},
            {"../filename.ext", "..|filename|ext|../filename.ext"},
            {"./filename", ".|filename||./filename"},
            {"click.me.dot.dot.", "|click.me.dot.dot.||click.me.dot.dot."},
            {"test.folder\\another...folder\\afile.exe", "test.folder/another...folder|afile|exe|test.folder/another...folder/afile.exe"},
            {"a b/   /c d.t x", "a b/   |c d|t x|a b/   /c d.t x"},
            {"a//b///c.txt//", "a/b|c|txt|a/b/c.txt"},
            {"a/b/./c/./file.txt", "a/b/c|file|txt|a/b/c/file.txt"},
            {"a/b/.", "a|b||a/b"},
            {"x/y/../../file", "|file||file"},
            {"x/y/../..", "|.||."},
            {"../../x/..", "..|..||../.."},
            {"a/b/../../../c", "..|c||../c"},
            {"/a/b/../../../c", "/|c||/c"},
            {"a/../b/file", "a/../b|file||a/../b/file"},
            {"dir/..x", "dir|.|x|dir/..x"},
        };
        // The numbers follow the table: 25 rows take 1 to 25 here and 26 to 50 in the second loop.
        // TestSetters starts at 60, so more than four new rows would run into its numbers.
        int check = 1;
        for (const auto& c : cases)
        {
            const vekFileName name(c.text);
            const vekString parts = Parts(name);
            vekString message;
            message.Format("\"%s\" gave path|name|suffix|full \"%s\", expected \"%s\"", c.text, parts.GetString(), c.parts);
            Assert(check++, parts.CompareWithCase(c.parts), message);
        }

        // A parsed name parses again into the same parts.
        for (const auto& c : cases)
        {
            // Parsing the full name once more must change nothing; otherwise a name would drift
            // each time it is passed on as text.
            const vekFileName once(c.text);
            const vekFileName twice(once.GetFullName());
            vekString message;
            message.Format("\"%s\" parsed again gave \"%s\" instead of \"%s\"", c.text, Parts(twice).GetString(), Parts(once).GetString());
            Assert(check++, Parts(twice).CompareWithCase(Parts(once)), message);
        }
    }

    void TestSetters()
    {
        vekFileName name("folder/file.txt");
        name.SetSuffix(".ext3");
        Assert(60, name.GetSuffix().CompareWithCase("ext3") && name.CompareWithCase("folder/file.ext3"), "SetSuffix of \".ext3\" should store \"ext3\"");
        name.SetName("other");
        Assert(61, name.CompareWithCase("folder/other.ext3"), "SetName should rebuild the full name");
        name.SetSuffix("");
        Assert(62, name.CompareWithCase("folder/other") && name.GetSuffix().IsEmpty(), "An empty suffix should drop the dot");

        vekFileName drive("C:");
        // The appended text goes through the split as well, so "temp.dot" becomes name "temp" and
        // suffix "dot", and "C:" moves into the path.
        drive.AppendPath("temp.dot");
        Assert(63, Parts(drive).CompareWithCase("C:|temp|dot|C:/temp.dot"), "AppendPath of \"temp.dot\" to \"C:\" should give \"C:/temp.dot\"");
        const vekFileName root("/tmp/");
        Assert(64, root.GetAppended("x.log").CompareWithCase("/tmp/x.log") && root.CompareWithCase("/tmp"),
               "GetAppended should append below the folder and leave the name unchanged");
        // There is no folder to put in front, so no separator may be written either; "/a/b" would
        // be a different, absolute name.
        vekFileName empty;
        empty.AppendPath("a/b");
        Assert(65, empty.CompareWithCase("a/b"), "AppendPath to an empty name should give the text itself, not a path from the root");

        vekFileName copy(drive);
        vekFileName assigned;
        assigned = drive;
        // Parts is compared instead of the full name alone, so a copy that left one of the
        // separate texts behind would fail.
        Assert(66, SameText(Parts(copy), Parts(drive)) && SameText(Parts(assigned), Parts(drive)), "Copies should hold the same four texts");
        Assert(67, drive.BaseName().CompareWithCase("temp.dot") && drive.GetPathAsFileName().CompareWithCase("C:"),
               "BaseName and GetPathAsFileName should split the name at its folder");
    }

    void TestLevels()
    {
        vekFileName name("C:\\temp.dot\\tmp");
        vekStringArray folders;
        folders.Add("postal");
        folders.Add("address");
        folders.Add("book");
        // The name starts with the three levels "C:", "temp.dot" and "tmp". Three more make six,
        // and without the last one, "book", five folders remain.
        name.AppendDirectories(folders);
        Assert(80, name.CompareWithCase("C:/temp.dot/tmp/postal/address/book"), "AppendDirectories should append every folder in turn");
        vekStringArray levels;
        Assert(81, name.GetLevels(levels) == 6 && Joined(levels).CompareWithCase("C:|temp.dot|tmp|postal|address|book"),
               "GetLevels should list the six levels");
        Assert(82, name.GetDirectories(levels) == 5 && Joined(levels).CompareWithCase("C:|temp.dot|tmp|postal|address"),
               "GetDirectories should replace the items by the five folders");

        vekStringArray blanks;
        Assert(83, vekFileName("a b/   /c").GetDirectories(blanks) == 2 && Joined(blanks).CompareWithCase("a b|   "),
               "Components of blanks should be listed unchanged");
        Assert(84, vekFileName("").GetDirectories(blanks) == 0 && vekFileName("file").GetDirectories(blanks) == 0,
               "A name without a path has no folders");
        Assert(85, vekFileName("/usr/lib").GetLevels(blanks) == 2 && Joined(blanks).CompareWithCase("usr|lib"),
               "The root is not a level of its own");
    }

    void TestRelativeAndAbsolute()
    {
        // The root is treated as a folder. "/a/b/c.txt" against "/a/d" shares "/a", so one ".."
        // leaves "d" and "b/c.txt" follows. "/A/b" and "/a/B" match without regard to letter case,
        // and two ".." leave "x/y". Where false is expected, for another drive, a relative root or
        // an empty name, the name stays as it was.
        const struct
        {
            const char* name;
            const char* root;
            bool answer;
            const char* result;
        } relatives[] = {
            {"C:/temp/folder", "C:/temp/folder", true, "."},
            {"C:/temp/text.txt", "D:/temp/folder/abc", false, "C:/temp/text.txt"},
            {"/a/b/c.txt", "/a/d", true, "../b/c.txt"},
            {"/A/b/c.txt", "/a/B/x/y", true, "../../c.txt"},
            {"/a/b", "a/b", false, "/a/b"},
            {"", "/a", false, ""},
        };
        // Six rows use 100 to 105, below the fixed 120 that follows.
        int check = 100;
        for (const auto& c : relatives)
        {
            vekFileName name(c.name);
            const bool answer = name.MakeRelative(vekFileName(c.root));
            vekString message;
            message.Format("MakeRelative of \"%s\" against \"%s\" gave %d and \"%s\"", c.name, c.root, answer, name.GetString());
            Assert(check++, answer == c.answer && name.CompareWithCase(c.result), message);
        }

        vekFileName info("./data/knife/info.xml");
        // The leading "./" vanishes, and the separators of the root are turned into "/".
        info.MakeAbsolute(vekFileName("C:\\projects\\temp"));
        Assert(120, info.CompareWithCase("C:/projects/temp/data/knife/info.xml"), "MakeAbsolute should append the name below the root");
        vekFileName none;
        none.MakeAbsolute(vekFileName("/opt/data"));
        Assert(121, none.CompareWithCase("/opt/data"), "MakeAbsolute of an empty name should give the root");
    }

    void TestNameInsideFolder()
    {
        // With a folder given, only the last component of the name counts: "../../etc/passwd" in
        // "/data/masters/" gives "/data/masters/passwd". The names "." and ".." leave the folder
        // itself. With an empty folder the name is kept whole, as in "a/b.c".
        const struct
        {
            const char* folder;
            const char* name;
            const char* full;
        } cases[] = {
            {"/data/masters", "part.msr", "/data/masters/part.msr"},
            {"/data/masters/", "../../etc/passwd", "/data/masters/passwd"},
            {"/data/masters", "..\\..\\x.msr", "/data/masters/x.msr"},
            {"/data/masters", "/etc/passwd", "/data/masters/passwd"},
            {"/data/masters", "..", "/data/masters"},
            {"/data/masters", ".", "/data/masters"},
            {"/data/masters", "sub.v1/", "/data/masters/sub.v1"},
            {"/data/x/../masters", "a.b", "/data/masters/a.b"},
            {"", "a/b.c", "a/b.c"},
        };
        int check = 140;
        for (const auto& c : cases)
        {
            const vekFileName name(c.folder, c.name);
            vekString message;
            message.Format("Folder \"%s\" and name \"%s\" gave \"%s\", expected \"%s\"", c.folder, c.name, name.GetString(), c.full);
            Assert(check++, name.CompareWithCase(c.full), message);
        }
    }

    void TestFileSystem()
    {
        vekUTestScratchFolder scratch("vekFileNameUTest");
        // Without the folder nothing below can work, so this method ends, but Run still goes on to
        // TestSaveAndLoad, which uses no scratch folder.
        if (!Assert(160, scratch.IsValid(), "A scratch folder should be made"))
            return;
        scratch.WriteFile("file.txt", "x");
        const vekFileName file(scratch / "file.txt");
        const vekFileName folder(scratch.GetPath());
        // Only a name; the file is not created, so both queries must answer false.
        const vekFileName missing(scratch / "missing.txt");
        Assert(161, file.IsFile() && !file.IsDirectory(), "An existing file should be a file, not a folder");
        Assert(162, folder.IsDirectory() && !folder.IsFile(), "An existing folder should be a folder, not a file");
        Assert(163, !missing.IsFile() && !missing.IsDirectory() && !vekFileName().IsFile(), "A missing or empty name is neither");
        Assert(164, vekFileName(scratch / "FILE.TXT").IsFile(), "A file should be found by a name in another letter case");
    }

    void TestSaveAndLoad()
    {
        const vekFileName original("/data/masters/part.msr");
        vekUTestDataSaver writer("vekXMLTree");
        {
            // The saver lives in this inner block so that it is finished before the tree is read.
            vekSessionSaver saver(&writer);
            saver.SaveObject(&original, "Master");
        }
        // The file name's section is expected as the second child of the root. Each && guards the
        // calls after it, so a missing child gives a failed check and not a null access.
        const vekUTestDataNode* section = writer.GetRoot().GetChildAt(1);
        Assert(180, section && SameText(section->GetName(), "vekFileName") && section->GetChildCount() == 1 && section->FindChild("Path") &&
                        section->FindChild("Path")->GetText().CompareWithCase("/data/masters/part.msr"),
               "A file name should be saved as its class section holding the text section \"Path\"");

        // Reads the tree that the writer still holds, without going through a file.
        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        // The loaded object belongs to this test, and unique_ptr deletes it through vekClassBase.
        // The dynamic_cast gives null for an object of another class, which check 181 turns into a
        // failure.
        std::unique_ptr<vekClassBase> object(loader.LoadObject(0));
        auto* loaded = dynamic_cast<vekFileName*>(object.get());
        Assert(181, loaded && SameText(Parts(*loaded), Parts(original)), "The loaded name should have the saved path, name and suffix");
    }
};

VEK_REGISTER_UTEST(vekFileNameUTest);
