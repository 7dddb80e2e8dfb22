// Path lists: adding folders in each mode, duplicates, "~", list texts, joins, absolute
// folders, and looking files up along the list, with the default judgement and with
// path-list modifiers that replace a candidate by a file of another suffix.

#include "vekDirChange.h"
#include "vekFile.h"
#include "vekPathList.h"
#include "vekPathListModifier.h"
#include "vekPathUtils.h"
#include "vekUTest.h"
#include "vekUTestJoined.h"
#include "vekUTestScratchFolder.h"

#include <cstdlib>

namespace
{

// Counts conversions; with `make` set, a conversion writes the target file.
class CountingModifier : public vekPathListModifier
{
public:
    bool make = false;
    // Never reset, so the counts in TestModifier are running totals: 0 up to check 72, then 1 in
    // check 73 and 2 in check 74.
    int conversions = 0;

    // Counts before it looks at make, so a conversion that fails is counted too; the false answer
    // is what sends ReplaceBySuffix to its fallback.
    bool Convert(const char* targetPath) override
    {
        ++conversions;
        if (!make)
            return false;
        vekFile file(targetPath, 'w');
        return file.WriteString("made");
    }
};

// Judges a candidate as the model database does: the "mbm" file made from it, or the file itself.
class ModelModifier : public CountingModifier
{
public:
    int Judge() override { return ReplaceBySuffix("mbm", true); }
};
} // namespace

// Checks the list in memory first, then against real files in one scratch folder, where the two
// file tests keep apart by working under temp and models. Within a test the checks build on each
// other through the same list or modifier, so a step that is moved or added changes what the later
// ones expect.
class vekPathListUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestAdding();
        TestHome();
        TestTexts();
        vekUTestScratchFolder scratch("vekPathListUTest");
        // The remaining tests need real files, so they are skipped when the folder cannot be made;
        // check 1 has recorded the failure.
        if (!Assert(1, scratch.IsValid(), "A scratch folder should be made"))
            return HasPassed();
        TestFindFile(scratch);
        TestModifier(scratch);
        return HasPassed();
    }

private:
    void TestAdding()
    {
        vekPathList list;
        list.Append("path1");
        list.Prepend("path2");
        list.InsertAfter("path3", 0);
        Assert(10, Joined(list).CompareWithCase("path2|path3|path1"), "Append, Prepend and InsertAfter 0 should give path2, path3, path1");
        Assert(11, list.AddPath("PATH1", 2) == vekPATHERROR_PATH_ALREADY_LOADED && list.GetCount() == 3,
               "A folder listed already in another letter case should answer 1 and not be added");
        // Mode 1 inserts after the given index, so path3/sub lands between path3 at index 1 and
        // path1, while mode 2 appends.
        Assert(12, list.AddPath("path3\\sub", 1, 1) == 0 && list.AddPath("PATH3//sub", 2) == vekPATHERROR_PATH_ALREADY_LOADED &&
                       Joined(list).CompareWithCase("path2|path3|path3/sub|path1"),
               "A folder listed already should be found whatever its separators");
        list.RemovePath("path3/sub");
        Assert(13, list.InsertAfter("path4", -1) == vekPATHERROR_BAD_INDEX && list.GetCount() == 3, "Insertion after a negative index should answer 4");
        Assert(14, list.InsertAfter("path5", 9) == 0 && Joined(list).CompareWithCase("path2|path3|path1|path5"),
               "Insertion after an index beyond the list should append");
        // The answer is 0 here as it is for a successful addition, so only the count shows that
        // path6 was left out.
        Assert(15, list.AddPath("path6", 0) == 0 && list.GetCount() == 4, "An unknown mode should add nothing");
        Assert(16, list.AddPath("", 2) == vekPATHERROR_NAME_TOO_LONG && list.GetCount() == 4, "An empty folder should not be added");

        list.AddPath("a\\\\b//c", 2);
        Assert(17, list.Contains("A/B/C") && SameText(*list[4], "a/b/c"), "Folders should be stored normalised and found ignoring case");
        list.RemovePath("a\\b\\c");
        list.RemovePath("not/listed");
        Assert(18, !list.Contains("a/b/c") && list.GetCount() == 4, "RemovePath should remove the folder whatever its separators");
        list.Clear();
        Assert(19, list.IsEmpty(), "Clear should remove all folders");
    }

    void TestHome()
    {
        const char* saved = std::getenv("HOME");
        // The text is copied because setenv and unsetenv may invalidate what getenv points to;
        // after this, saved is only compared with null.
        const vekString home(saved);
        setenv("HOME", "/home/tester", 1);
        vekPathList list;
        Assert(30, list.AddPath("~/data", 2) == 0 && SameText(*list[0], "/home/tester/data"), "\"~\" should be the home folder");
        unsetenv("HOME");
        Assert(31, list.AddPath("~/other", 2) == vekPATHERROR_NO_HOME && list.GetCount() == 1, "\"~\" without HOME should answer 3");
        // The environment belongs to the whole process, so later tests would see the change. If
        // HOME was not set at the start, the unsetenv above has already restored that state.
        if (saved != nullptr)
            setenv("HOME", home, 1);
    }

    void TestTexts()
    {
        vekPathList list("x;y");
        Assert(40, Joined(list).CompareWithCase("x|y"), "The constructor should append the folders of the text");
        Assert(41, list.Split("", 2) == vekPATHERROR_NAME_TOO_LONG && list.Split(nullptr, 2) == vekPATHERROR_NAME_TOO_LONG && list.GetCount() == 2,
               "Split of an empty text should answer 10 and add nothing");
        // Here a is added, the empty piece is skipped, X is refused as a duplicate of x, and b is
        // still added. The trailing ";" adds no entry.
        Assert(42, list.Append("a;;X;b;") == vekPATHERROR_PATH_ALREADY_LOADED && Joined(list).CompareWithCase("x|y|a|b"),
               "Split should skip empty pieces, add the others and answer the first failure");
        Assert(43, SameText(list.Join(";"), "x;y;a;b") && vekPathList().Join(";").IsEmpty(), "Join should join the folders in the shared text");

        list.Append("/abs");
        // The base ends in a slash, yet x must become /base/x with a single one; /abs is absolute
        // already and stays as it is.
        list.MakeAllAbsolute("/base/");
        Assert(44, Joined(list).CompareWithCase("/base/x|/base/y|/base/a|/base/b|/abs"), "MakeAllAbsolute should put the base before relative folders");
    }

    void TestFindFile(const vekUTestScratchFolder& scratch)
    {
        scratch.MakeFolder("temp/path");
        const vekString first = scratch / "temp";
        const vekString second = scratch / "temp/path";
        vekPathList list;
        list.Append(first);
        // The slash at the end must not be doubled in the result: check 51 expects exactly one
        // before points.txt.
        list.Append(second + "/");

        Assert(50, list.FindFile("points.txt").IsEmpty(), "A file in no folder should give an empty text");
        // The file goes into the second folder first and into the first folder only later, so
        // checks 51 and 52 show both that the search moves on and that list order decides between
        // two hits.
        scratch.WriteFile("temp/path/points.txt", "x");
        AssertText(51, list.FindFile("points.txt"), second + "/points.txt", "The second folder's candidate should be found");
        scratch.WriteFile("temp/points.txt", "x");
        AssertText(52, list.FindFile("points.txt"), first + "/points.txt", "The first folder holding the file should win");
        Assert(53, list.FindFile("path").IsEmpty(), "A folder should not be found as a file");
        vekPathListModifier modifier;
        AssertText(54, list.FindFile("path", vekPATH_FOLDER, modifier), first + "/path", "Asking for a folder should find the folder");
        Assert(55, SameText(list.FindFile(second + "/points.txt"), second + "/points.txt") && list.FindFile(scratch / "temp/none.txt").IsEmpty(),
               "An absolute name should be tested once as it stands");
        AssertText(56, list.FindFile("path\\points.txt"), first + "/path/points.txt", "A name written with \"\\\" should be found");
        Assert(57, list.FindFile("").IsEmpty() && vekPathList().FindFile("points.txt").IsEmpty(), "An empty name or list should find nothing");

        vekPathList here(".");
        // Has to come before the look-up: the answer is a bare relative name, tested against the
        // working directory, which must be temp/path by then.
        vekDirChange change(second);
        AssertText(58, here.FindFile("points.txt"), "points.txt", "The folder \".\" should give the name itself");
    }

    void TestModifier(const vekUTestScratchFolder& scratch)
    {
        scratch.MakeFolder("models");
        const vekString source = scratch / "models/part.wrl";
        const vekString target = scratch / "models/part.mbm";

        CountingModifier modifier;
        modifier.SetPath(source);
        Assert(70, modifier.ReplaceBySuffix("mbm", true) == vekPATHERROR_NOT_FOUND && SameText(modifier.GetPath(), source) && modifier.conversions == 0,
               "With neither file present the result should be 2 and the path unchanged");

        scratch.WriteFile("models/part.mbm", "model");
        // Check 70 left the path at the source, so it need not be set again. This call moves it to
        // the target, which is why SetPath comes before checks 72 and 73.
        Assert(71, modifier.ReplaceBySuffix("mbm", false) == vekPATH_FILE && SameText(modifier.GetPath(), target), "A target alone should be used");

        scratch.WriteFile("models/part.wrl", "source");
        // Fixed times make the outcome independent of how quickly the two files were written: the
        // target is 100 seconds newer than the source.
        scratch.SetModificationTime("models/part.wrl", 1600000000);
        scratch.SetModificationTime("models/part.mbm", 1600000100);
        modifier.SetPath(source);
        Assert(72, modifier.ReplaceBySuffix("mbm", false) == vekPATH_FILE && SameText(modifier.GetPath(), target) && modifier.conversions == 0,
               "A newer target should be used without a conversion");

        // Now the target is older than the source, and as make is still false the conversion it
        // calls for fails.
        scratch.SetModificationTime("models/part.mbm", 1500000000);
        modifier.SetPath(source);
        Assert(73, modifier.ReplaceBySuffix("mbm", true) == vekPATH_FILE && SameText(modifier.GetPath(), source) && modifier.conversions == 1,
               "An older target should be converted; when that fails the source should be accepted");
        // The path is still the source after check 73. The outdated target exists but is not used
        // as a substitute when the conversion fails.
        Assert(74, modifier.ReplaceBySuffix("mbm", false) == vekPATHERROR_NOT_FOUND && SameText(modifier.GetPath(), source) && modifier.conversions == 2,
               "Without accepting the source the failed conversion should give 2");
        vekPathListModifier base;
        base.SetPath(source);
        Assert(75, base.ReplaceBySuffix("mbm", true) == vekPATH_FILE && SameText(base.GetPath(), source), "The base converts nothing");

        modifier.make = true;
        // With the old target gone, the text "made" can only come from Convert.
        Unlink(target);
        Assert(76, modifier.ReplaceBySuffix("mbm", false) == vekPATH_FILE && SameText(modifier.GetPath(), target) && SameText(scratch.ReadFile("models/part.mbm"), "made"),
               "A conversion that makes the target should use it");

        // A suffix is looked for in the last path part only, so the dot in dir.v2 does not count
        // and ".v2/model" is appended. HasSuffix ignores letter case, while WithSuffix writes the
        // suffix as given: model.WRL becomes model.wrl. "a/." has an empty suffix.
        const struct
        {
            const char* path;
            const char* suffix;
            bool has;
            const char* with;
        } suffixes[] = {
            {"a/model.WRL", "wrl", true, "a/model.wrl"},
            {"a/model.wrl", "mbm", false, "a/model.mbm"},
            {"noSuffix", "mbm", false, "noSuffix.mbm"},
            {"dir.v2/model", "v2/model", false, "dir.v2/model.v2/model"},
            {"a/.", "", true, "a/."},
        };
        int check = 80;
        for (const auto& c : suffixes)
        {
            vekPathListModifier m;
            m.SetPath(c.path);
            vekString message;
            message.Format("\"%s\" with \"%s\": HasSuffix %d, WithSuffix \"%s\"", c.path, c.suffix, m.HasSuffix(c.suffix), m.WithSuffix(c.suffix).GetString());
            Assert(check++, m.HasSuffix(c.suffix) == c.has && SameText(m.WithSuffix(c.suffix), c.with), message);
        }

        vekPathListModifier reader;
        vekString text;
        reader.SetPath(source);
        // ReadContents must run first since it fills text; the base TransformText is expected to
        // hand that text back unchanged.
        Assert(90, reader.ReadContents(text) && SameText(text, "source") && SameText(reader.TransformText(text), "source"), "ReadContents should read the whole file");
        reader.SetPath(scratch / "models/none.wrl");
        Assert(91, !reader.ReadContents(text), "ReadContents of a missing file should be false");

        // Along a path list the model file replaces the listed one.
        vekPathList list(scratch / "models");
        // make is false in this new object, so a conversion would fail and the source would be
        // answered. None is needed: the target was written for check 76 and the source is dated
        // 1600000000, so the target is newer.
        ModelModifier models;
        AssertText(92, list.FindFile("part.wrl", models), target, "A path-list look-up with the model modifier should answer the model file");
        Assert(93, list.FindFile("none.wrl", models).IsEmpty(), "Without source or model file the look-up should find nothing");
    }
};

VEK_REGISTER_UTEST(vekPathListUTest);
