// The test base and its collection: verdicts, notes, timing checks, the data root, the scratch
// folder and growth.

#include "plFileSystem.h"
#include "plSystemInfo.h"
#include "vekBenchmark.h"
#include "vekCallbackInfo.h"
#include "vekConfig.h"
#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekMutex.h"
#include "vekOemInfo.h"
#include "vekStringArray.h"
#include "vekTmpUTestDir.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekUTestCatalogGuard.h"
#include "vekUTestCo.h"
#include "vekUTestDataFilename.h"
#include "vekUTestRegister.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace
{
// A plain test used as the object under test.
class Probe : public vekUTest
{
};

// What the harness callback was last given.
struct HarnessCall
{
    int calls = 0;
    int id = 0;
    // Kept for comparing addresses only; check 62 sets it against the address of a local variable,
    // and nothing here reads through it.
    void* object = nullptr;
    vekString text;
};
// Nothing resets this record, so CheckHarness works with running totals: calls is 0 before a
// callback is set, then 1 after the direct notification, 2 when the catalogue guard is made and 3
// when it goes. An extra notification in between shifts all later totals.
HarnessCall s_harnessCall;

// Copies what the callback was given into s_harnessCall for CheckHarness to compare. The answer 7
// differs from the 0 that NotifyHarness gives without a callback, so check 61 can tell that the
// callback's own answer came back.
int RecordHarnessCall(vekCallbackInfo* info)
{
    ++s_harnessCall.calls;
    s_harnessCall.id = info->GetId();
    s_harnessCall.object = info->GetObject();
    s_harnessCall.text = info->GetText();
    return 7;
}
} // namespace

// Tests the test base with itself: deliberate failures are made on separate Probe objects, whose
// counts, messages and notes are then judged by this object's own Assert. A failing check called
// directly on this object would fail the whole test, so a new negative case needs a Probe too.
class vekUTestBaseTest : public vekUTest
{
public:
    // The groups run one after another whatever an earlier one found, because a failed Assert is
    // only recorded; the verdict is formed once at the end from everything recorded.
    bool Run() override
    {
        CheckVerdicts();
        CheckNotes();
        CheckTimes();
        CheckDataPaths();
        CheckCollection();
        CheckDataFilename();
        CheckScratchPaths();
        CheckHarness();
        CheckProcessAsserts();
        CheckController();
        return HasPassed();
    }

private:
    void CheckVerdicts()
    {
        Probe empty;
        Assert(1, empty.HasPassed() && empty.GetPassCount() == 0 && empty.GetFailCount() == 0,
               "a test without checks must pass with no counts");
        AssertText(2, empty.GetNotes(), "No notes found", "a test without notes must say so");
        Assert(3, empty.GetNumber() == -1, "the number must be -1 before SetIdentity");

        // One failure and one success on the same Probe, so the counts must come out as 1 and 1
        // with 2 checks in all. Check number 3 with message "x" is the only failure, hence it sits
        // at index 0 in checks 7 and 8.
        Probe probe;
        const bool failed = probe.Assert(3, false, "x");
        const bool passed = probe.Assert(4, true, "y");
        Assert(4, !failed && passed, "Assert must answer its condition");
        Assert(5, !probe.HasPassed(), "one failed check must fail the test");
        Assert(6, probe.GetPassCount() == 1 && probe.GetFailCount() == 1 && probe.GetCheckCount() == 2,
               "pass and fail counts are wrong");
        Assert(7, probe.GetFailedCheck(0) == 3 && probe.GetFailureMessage(0).CompareWithCase("x"),
               "the failed check's number and message were not kept");
        Assert(8, probe.GetFailedChecks().GetCount() == 1 && *probe.GetFailedChecks().GetAt(0) == 3 &&
                      probe.GetFailureMessages().GetCount() == 1 && SameText(probe.GetFailureMessages().GetString(0), "x"),
               "the failed checks and their messages must be kept as parallel arrays");

        // The empty message comes first on purpose. If it were dropped, "second" would move to
        // index 0 and no longer stand beside check number 2, and both the count of 2 and the
        // lookup at index 1 would fail.
        Probe empty2;
        empty2.Assert(1, false, "");
        empty2.Assert(2, false, "second");
        Assert(9, empty2.GetFailureMessages().GetCount() == 2 && empty2.GetFailureMessage(1).CompareWithCase("second"),
               "an empty failure message must keep its place beside its check number");

        // The exact-text checks see letter case, against a C text or another text alike.
        Assert(10, SameText("abc", vekString("abc")) && !SameText("Abc", vekString("abc")) && !SameText("ab", "abc"),
               "SameText must compare the bytes, letter case included");
        // The first call passes and the second differs only in the case of one letter, so exactly
        // one failure message is left, at index 0, for check 12.
        Probe texts;
        Assert(11, texts.AssertText(1, "abc", vekString("abc"), "same") && !texts.AssertText(2, "Abc", vekString("abc"), "case"),
               "AssertText against a text must pass equal bytes and fail another letter case");
        // The message is read only when there is exactly one failure; otherwise an empty text is
        // compared, which fails this check without asking for a message that may not exist.
        AssertText(12, texts.GetFailCount() == 1 ? texts.GetFailureMessage(0) : vekString(), "case: expected \"abc\", actual \"Abc\"",
                   "a failed text check must name the expected and the actual text");
    }

    void CheckNotes()
    {
        Probe one;
        one.AddNote("a");
        Assert(10, one.GetNotes().CompareWithCase("a"), "a single note must replace the default text");
        one.AddNote("b");
        Assert(11, one.GetNotes().CompareWithCase("a<br>b"), "notes must be joined by <br> without blanks");
    }

    void CheckTimes()
    {
        // The checks of the timing checks themselves, also where timed checks are skipped.
        const char* skip = std::getenv("ORVANE_SKIP_TIMED_CHECKS");
        // The value is copied before unsetenv, since the pointer from getenv need not stay valid
        // after the environment changes. Afterwards the pointer serves only to tell whether the
        // variable was set, so one that was set but empty is put back as empty and one that was
        // unset stays unset.
        const std::string saved = skip != nullptr ? skip : "";
        unsetenv("ORVANE_SKIP_TIMED_CHECKS");
        CheckTimedChecks();
        if (skip != nullptr)
            setenv("ORVANE_SKIP_TIMED_CHECKS", saved.c_str(), 1);
    }

    void CheckTimedChecks()
    {
        // The limit is exclusive: 0.5 against 0.5 fails, while 0.4 against 0.5 passes below. Only
        // the passing call leaves a note, so each case has its own Probe and neither sees the
        // other's notes.
        Probe strict;
        Assert(20, !strict.AssertTime(1, 0.5, 0.5, "t"), "a time equal to the allowed time must fail");
        AssertText(21, strict.GetNotes(), "No notes found", "a failed timing check must add no note");

        Probe ok;
        Assert(22, ok.AssertTime(1, 0.4, 0.5, "t"), "a time below the allowed time must pass");
        Assert(23,
               ok.GetNotes().EndsWith("Took(0.400) Allowed(0.500)</font>") &&
                   ok.GetNotes().ContainsSubString("<font size=1>"),
               "a passed timing check must add a small-font note with both times");

        vekBenchmark measure;
        const double factor = vekBenchmark::GetFactor();
        Assert(24, factor > 0.0, "the machine factor must be measured");
        Probe scaled;
        // Dividing by the factor places the times on both sides of the scaled limit on any
        // machine. With a factor of 2, an allowance of 1.0 admits times below 0.5: 0.9 / 2 = 0.45
        // passes and 1.1 / 2 = 0.55 fails. The ten percent margin keeps rounding from deciding the
        // result.
        Assert(25, scaled.AssertFactoredTime(1, 0.9 / factor, 1.0, "t"),
               "a time below the factored allowance must pass");
        Assert(26, !scaled.AssertFactoredTime(2, 1.1 / factor, 1.0, "t"),
               "a time above the factored allowance must fail");
    }

    void CheckDataPaths()
    {
        Assert(30, GetUTestDataPath("").CompareWithCase("../../../tst/data/"), "the data root is wrong");
        const vekString sub = GetUTestDataPath("a//b");
        Assert(31, sub.CompareWithCase("../../../tst/data/a/b/"),
               "a sub-folder must be normalised with the platform separator and a closing one");
        Assert(32, GetUTestDataPath("a\\b").CompareWithCase("../../../tst/data/a/b/"),
               "a backslash from outside must become the platform separator");

        // The data root resolves from the executable's folder to the repository's tst/data.
        const vekString marker = GetDataFilePath(".keep");
        // Opening the marker proves that the relative path leads to a real folder, which the text
        // comparisons above can't show. Assert doesn't stop the method on failure, so the close
        // needs its own null test.
        FILE* f = std::fopen(marker, "rb");
        Assert(33, f != nullptr, "the test-data root does not resolve to tst/data");
        if (f)
            std::fclose(f);
        // Find must answer 0, meaning that the path begins with the configuration folder and does
        // not merely contain it. The folder is first checked not to be empty, as an empty one
        // would make that comparison meaningless.
        Assert(34,
               !vekConfig::GetConfigDirectory().IsEmpty() && marker.Find(vekConfig::GetConfigDirectory()) == 0 &&
                   marker.EndsWith("../../../tst/data/.keep"),
               "the data path must be the configuration folder, the data root and the name");
        Assert(35, GetRelativeDataFilePath("x.txt").CompareWithCase("../../../tst/data/x.txt"),
               "the relative data path must be the data root and the name");
    }

    void CheckDataFilename()
    {
        vekUTestDataFilename data(this, ".keep");
        AssertText(50, data, GetDataFilePath(".keep"), "the data file name must be the test's data path of the name");
        data.SetFileName("Sample.png");
        AssertText(51, data, GetDataFilePath("Sample.png"), "a new name must take the data path of that name");
    }

    // What a test writes lands in the scratch folder of its own process, never in the test data.
    void CheckScratchPaths()
    {
        namespace fs = std::filesystem;
        const std::string pid = std::to_string(platform::SystemInfo::GetProcessId());
        // The path for an empty name ends in a separator, so parent_path only strips that:
        // "/tmp/name/" becomes "/tmp/name". The temporary folder is treated the same way in check
        // 90, so that both sides compare without a closing separator.
        const fs::path root = fs::path(std::string(GetScratchFilePath("").GetString())).parent_path();
        Assert(90, root.parent_path() == fs::path(platform::FileSystem::GetTempFolder()).parent_path() &&
                       root.filename().string().rfind("orvane-utest-" + pid + "-", 0) == 0,
               (vekString("the scratch folder must be the process's own in the temporary folder: ") +
                root.string().c_str())
                   .GetString());
        std::error_code error;
        // is_directory follows symbolic links, so a link to a folder would pass it; is_symlink
        // rules that out. The permissions must equal owner_all exactly, so a single bit for group
        // or others fails the check.
        Assert(91, fs::is_directory(root, error) && !fs::is_symlink(root, error) &&
                       fs::status(root, error).permissions() == fs::perms::owner_all,
               "the scratch folder must be a real folder closed to others");
        Probe other;
        AssertText(92, other.GetScratchFilePath("x"), GetScratchFilePath("x"), "every test of a process must share its scratch folder");

        // Resolves the "../" steps of the data path, since check 95 compares it as a plain text
        // prefix with other canonical paths.
        const fs::path dataRoot = fs::canonical(std::string(GetDataFilePath("").GetString()), error);
        const auto before = Snapshot(dataRoot);
        {
            // The inner block makes the scratch objects go out of scope before checks 96 and 97,
            // which look at what is left behind.
            vekTmpUTestFile file(this, "Nested/ScratchFile.txt");
            vekTmpUTestDir folder(this, vekFileName("Nested/ScratchFolder"));
            Assert(93, file.WriteText("scratch") && folder.CreateFile(vekFileName("inner/file.txt")),
                   "a scratch file and folder must be writable below folders that did not exist");
            for (const vekString& path : {vekString(file), folder.GetPathText()})
            {
                // Both entries lie one folder deep, so two steps up from
                // root/Nested/ScratchFile.txt give the root. Resolving both sides keeps a
                // temporary folder reached through a symbolic link from making equal places look
                // different.
                const fs::path made = fs::canonical(std::string(path.GetString()), error);
                AssertText(94, made.parent_path().parent_path().string().c_str(), fs::canonical(root, error).string().c_str(),
                           "a scratch entry must lie in the scratch folder");
                // The added "/" limits the match to entries inside the folder; without it a
                // neighbour such as "data2" would count as lying in "data".
                Assert(95, made.string().rfind(dataRoot.string() + "/", 0) != 0,
                       (vekString("a scratch entry must not land in the test data: ") + path).GetString());
            }
        }
        Assert(96, !fs::exists(root / "Nested", error), "the folders made for scratch entries must go with them");
        Assert(97, before == Snapshot(dataRoot), "making scratch entries must leave the test data as it was");
    }

    // Every entry below the folder with its size, time and mode.
    static std::set<std::string> Snapshot(const std::filesystem::path& folder)
    {
        namespace fs = std::filesystem;
        // A sorted set makes two snapshots comparable with ==, whatever order the directory
        // iteration delivers the entries in.
        std::set<std::string> entries;
        std::error_code error;
        // The folder's own time tells that an entry was made in it and removed again.
        entries.insert(std::to_string(fs::last_write_time(folder, error).time_since_epoch().count()));
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        {
            // Kept apart from the loop's error code, so that an entry whose details can't be read
            // doesn't end the walk. Anything but a regular file is entered with size 0.
            std::error_code ignored;
            entries.insert(it->path().string() + " " +
                           std::to_string(it->is_regular_file(ignored) ? it->file_size(ignored) : 0) + " " +
                           std::to_string(fs::last_write_time(it->path(), ignored).time_since_epoch().count()) + " " +
                           std::to_string(static_cast<unsigned>(fs::symlink_status(it->path(), ignored).permissions())));
        }
        return entries;
    }

    void CheckHarness()
    {
        vekUTestRegister tests("30125");
        // Must come before SetHarnessCallback: it needs both the missing callback and the
        // untouched call count.
        Assert(60, NotifyHarness(1) == 0 && s_harnessCall.calls == 0, "without a harness callback nothing is called");
        int window = 0;
        tests.SetHarnessCallback(&window, RecordHarnessCall);
        const int answer = NotifyHarness(2);
        Assert(61, answer == 7 && s_harnessCall.calls == 1, "the harness callback's answer must be returned");
        Assert(62, s_harnessCall.id == 56 && s_harnessCall.object == &window && SameText(s_harnessCall.text, "2"),
               "the harness must get id 56, its window as sender and the code as text");
        Assert(63, GetHarnessWindow() == &window, "the harness window must be the one given");
        {
            vekUTestCatalogGuard catalog;
            Assert(64, s_harnessCall.calls == 2 && s_harnessCall.id == 56 && SameText(s_harnessCall.text, "1"),
                   "the catalogue guard must ask the harness to start the parts catalogue (code 1)");
        }
        // The text "2" was also sent by the direct notification earlier, so it is the count of 3,
        // after the "1" seen inside the block, that shows this is a new call.
        Assert(65, s_harnessCall.calls == 3 && s_harnessCall.id == 56 && SameText(s_harnessCall.text, "2"),
               "the catalogue guard must ask the harness to stop the parts catalogue (code 2) when it goes");
        // Takes the callback away while the local variable window still exists, so that no pointer
        // to it stays behind once the method returns.
        tests.SetHarnessCallback(nullptr, nullptr);
    }

    void CheckProcessAsserts()
    {
        {
            vekUTestRegister tests("30125");
            AddProcessAssert("a library assertion");
            Assert(70, GetProcessAssertCount() == 1, "a library assertion must be counted");
        }
        // Made only after the first register has gone with its block, so the one assertion counted
        // there would show here if it were carried over.
        vekUTestRegister fresh("30125");
        Assert(71, GetProcessAssertCount() == 0, "a new register must start without assertions");
    }

    void CheckController()
    {
        // Remembered first because the program type is shared state: IsControllerRunning must
        // leave it as it was, and this method changes it further down and needs the value to put
        // it back.
        const int32_t type = vekOemInfo::GetProgramType();
        Assert(80, !IsControllerRunning(), "no controller runs while the test starts");
        Assert(81, vekOemInfo::GetProgramType() == type, "asking must restore the program type");

        // The controller is the family's first program type; it marks that it runs with a
        // mutex named after its product name.
        vekStringArray names;
        {
            vekOemInfo controller(1);
            vekOemInfo::AddProductNames(names);
        }
        // Returns to the type read at the start before IsControllerRunning is asked again, so that
        // the question comes from the test's usual program type and not from the controller's.
        vekOemInfo restore(type);
        bool seen = false;
        // Without names the index below would be -1. Skipping the block leaves seen false, so
        // check 82 reports the case as a failure.
        if (names.HasItems())
        {
            // Uses the last name in the list, with three names the one at index 2. The mutex lives
            // only to the end of this block, so the question must be asked inside it, and check 83
            // asks again after it has gone.
            vekMutex running(names.GetString(names.GetCount() - 1) + "Mutex");
            seen = IsControllerRunning();
        }
        Assert(82, seen, "a running controller must be seen");
        Assert(83, !IsControllerRunning(), "a controller that ended must not be seen");
    }

    void CheckCollection()
    {
        vekUTestCo tests;
        Assert(40, !tests.HasTestAt(0), "an empty collection must have no test at 0");
        // 65 is the smallest number that goes past the 64 entries of the first storage, so the
        // last Add forces the growth to 128 that check 41 expects.
        for (int n = 1; n <= 65; ++n)
        {
            vekUTest* t = new Probe();
            t->SetIdentity(n, "Probe", "vektest");
            tests.Add(t);
        }
        Assert(41, tests.GetCount() == 65 && tests.GetMaxSize() == 128,
               "the 65th test must grow the storage from 64 to 128 entries");
        bool ordered = true;
        // Numbers start at 1 and indexes at 0, so index 0 must hold test 1 and index 64 test 65.
        // Once one entry is out of place the result stays false.
        for (int i = 0; i < tests.GetCount(); ++i)
            ordered = ordered && tests.GetAt(i)->GetNumber() == i + 1;
        Assert(42, ordered, "growing must keep the tests in order");
        Assert(43, tests.FindByNumber(66) == nullptr, "an unknown number must give null");

        // Number 7 is already held by the test at index 6, and this one is added behind all
        // others. Comparing the pointer shows which of the two was found, and that adding a
        // duplicate number is allowed.
        vekUTest* again = new Probe();
        again->SetIdentity(7, "Later", "vektest");
        tests.Add(again);
        Assert(44, tests.FindByNumber(7) == again, "with two tests of one number the later one must be found");
    }
};

VEK_REGISTER_UTEST(vekUTestBaseTest);
