// Report writers' base: defaults and setters, the shared report folder, time stamp and
// stylesheet search list, output names, opening the output (and why it failed), the
// sections that the flags choose, and the error texts.

#include "vekDataReporter.h"
#include "vekErrorMGR.h"
#include "vekPathList.h"
#include "vekPathUtils.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <cerrno>
#include <cstring>

namespace
{
// Records the sections it was asked to run, in order.
class vekSectionRecorder : public vekDataReporter
{
public:
    // The suffix has its dot here, while other tests pass "xml" without one; both forms must work.
    vekSectionRecorder() : vekDataReporter(".txt") {}

    // One letter for each section run, so a single comparison checks both the choice and the
    // order.
    vekString m_sections;

    void ReportAlignment() override { m_sections += "A"; }
    void ReportFitResult() override { m_sections += "F"; }
    void ReportNominalPoints() override { m_sections += "N"; }
    void ReportErrorPoints() override { m_sections += "E"; }
    void ReportStatistics() override { m_sections += "S"; }
};

// Restores the shared settings a test changes.
class vekSharedSettings
{
public:
    vekSharedSettings()
        : m_folder(vekDataReporter::GetReportFolder())
        , m_stamp(vekDataReporter::GetReportTimeStamp())
    {
        // Kept as one text joined with ";", the form in which the destructor hands it back to
        // Append.
        vekDataReporter::GetStylesheetPaths().Join(m_stylesheetPaths, ";");
    }
    // Runs on leaving Run, so the tests may change the shared settings without each undoing its
    // changes.
    ~vekSharedSettings()
    {
        vekDataReporter::SetReportFolder(m_folder);
        vekDataReporter::SetReportTimeStamp(m_stamp);
        // A reference to the shared list itself. It is emptied first, as Append would otherwise
        // add the saved folders to those the tests left behind.
        vekPathList& paths = vekDataReporter::GetStylesheetPaths();
        paths.RemoveAll();
        paths.Append(m_stylesheetPaths);
    }

private:
    vekString m_folder;
    vekString m_stamp;
    vekString m_stylesheetPaths;
};
} // namespace

class vekDataReporterUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder folder("vekDataReporterUTest");
        if (!Assert(1, folder.IsValid(), "The scratch folder should be made"))
            return HasPassed();
        // Points to a local of Run, so the tests may use it only while Run is active.
        m_folder = &folder;
        // Declared after the scratch folder and therefore destroyed before it: the shared report
        // folder is put back while the scratch folder still exists.
        const vekSharedSettings restore;

        TestDefaults();
        TestSharedSettings();
        TestOutputNames();
        TestOpen();
        TestOpenFailure();
        TestSections();
        TestStylesheets();
        TestErrorTexts();
        return HasPassed();
    }

private:
    // Null until Run sets it; the tests dereference it without asking.
    const vekUTestScratchFolder* m_folder = nullptr;

    void TestDefaults()
    {
        vekDataReporter reporter("xml");
        Assert(10, reporter.GetErrorCode() == 0 && SameText(reporter.GetSuffix(), "xml") && reporter.GetData() == nullptr,
               "A new reporter should have no error, its suffix and no data");
        Assert(11, reporter.GetCoordinatePrecision() == 4 && reporter.GetMiddlePrecision() == 3 &&
                       reporter.GetVectorPrecision() == 6 && reporter.GetSectionFlags() == 0x38,
               "A new reporter should have the precisions 4, 3 and 6 and the sections 0x38");
        // The two negative values must leave 4 and 3 in place, while 9 is accepted.
        reporter.SetCoordinatePrecision(-1);
        reporter.SetMiddlePrecision(-2);
        reporter.SetVectorPrecision(9);
        Assert(12, reporter.GetCoordinatePrecision() == 4 && reporter.GetMiddlePrecision() == 3 &&
                       reporter.GetVectorPrecision() == 9,
               "The precision setters should ignore negative values");
        // Starting from 0x38, adding 0x01 gives 0x39, and removing 0x10 gives 0x29. The other bits
        // stay.
        reporter.SetSections(0x01, true);
        reporter.SetSections(0x10, false);
        Assert(13, reporter.GetSectionFlags() == 0x29, "SetSections should add and remove the mask's bits");
        // The answer is a reference, so the assignment writes into the reporter and the next call
        // reads 0x04.
        reporter.GetSectionFlags() = 0x04;
        Assert(14, reporter.GetSectionFlags() == 0x04, "GetSectionFlags should answer the flags word itself");
        // Open was never called, so Report must answer false and not try to write.
        Assert(15, !reporter.IsReady() && !reporter.Report(), "A reporter without an open file should not be ready");
    }

    void TestSharedSettings()
    {
        vekDataReporter::SetReportFolder(m_folder->GetPath());
        AssertText(20, vekDataReporter::GetReportFolder(), m_folder->GetPath(), "An absolute report folder should read back unchanged");
        // Tests two changes at once: the backslash becomes a slash and the current folder is put
        // in front.
        vekDataReporter::SetReportFolder("reports\\daily");
        AssertText(21, vekDataReporter::GetReportFolder(), GetCurrentDirectory(1) + "reports/daily",
               "A relative report folder should read back absolute against the current folder");
        vekDataReporter::SetReportTimeStamp("Any old time");
        AssertText(22, vekDataReporter::GetReportTimeStamp(), "Any old time", "The report time stamp should read back unchanged");
        // The stamp is shared by all reporters, so it is emptied again to keep it out of the names
        // in later tests.
        vekDataReporter::SetReportTimeStamp("");
    }

    void TestOutputNames()
    {
        vekDataReporter::SetReportFolder(m_folder->GetPath());
        // The stamp goes between name and suffix: "part", "_0102" and "xml" make part_0102.xml.
        vekDataReporter::SetReportTimeStamp("_0102");
        vekDataReporter dotted(".xml");
        vekDataReporter plain("xml");
        const vekString expected = *m_folder / "part_0102.xml";
        // Each reporter is given the suffix in the form opposite to that of its constructor, so a
        // dot must be neither doubled nor lost.
        Assert(30, SameText(dotted.MakeOutputName("part", "xml"), expected) && SameText(plain.MakeOutputName("part", ".xml"), expected),
               "Suffixes with and without a leading dot should name the same file");
        // The suffix given here wins over the reporter's own: a reporter made for "xml" registers
        // an .html path.
        const vekString path = plain.AddOutput("part", ".html");
        // Names and paths are parallel lists: index 0 in one belongs to index 0 in the other.
        Assert(31, SameText(path, *m_folder / "part_0102.html") && plain.GetOutputNames().GetCount() == 1 &&
                       SameText(plain.GetOutputNames().GetString(0), "part") && SameText(plain.GetOutputPaths().GetString(0), path),
               "AddOutput should register the name and its path and answer the path");
        // The expected name is the one from before, so the extra separator must not show in the
        // result.
        vekDataReporter::SetReportFolder(vekString(m_folder->GetPath()) + "/");
        AssertText(32, plain.MakeOutputName("part", "xml"), expected, "A report folder ending in a separator should not double it");
        vekDataReporter::SetReportTimeStamp("");
    }

    void TestOpen()
    {
        vekDataReporter::SetReportFolder(m_folder->GetPath());
        // A folder with a dot in its name shows that the suffix is looked for in the last part of
        // the path only: "run.1/result" must not be cut to "run".
        m_folder->MakeFolder("run.1");
        struct Case
        {
            const char* name;
            // The name without its last suffix: "two.dots.dat" loses ".dat" and keeps "two.dots",
            // to which the reporter's own ".txt" is then added.
            const char* base;
            const char* file;
        };
        const Case cases[] = {
            {"report.dat", "report", "report.txt"},
            {"plain", "plain", "plain.txt"},
            {"run.1/result", "run.1/result", "run.1/result.txt"},
            {"two.dots.dat", "two.dots", "two.dots.txt"},
        };
        for (const Case& c : cases)
        {
            vekSectionRecorder reporter;
            reporter.Open(c.name);
            vekString message;
            message.Format("Opening \"%s\" should create \"%s\" in the report folder", c.name, c.file);
            // The cases share the number 40 and are told apart by the message. Access shows that
            // the file is on disk as soon as Open returns, before anything has been reported.
            Assert(40, reporter.IsReady() && reporter.GetErrorCode() == 0 && SameText(reporter.GetBaseName(), c.base) &&
                           SameText(reporter.GetFileName(), *m_folder / c.file) && Access(*m_folder / c.file, vekACCESS_EXISTS) == 0,
                   message);
        }
        vekSectionRecorder absolute;
        // The folder and the stem are kept, but the suffix is still replaced: abs.dat becomes
        // abs.txt.
        absolute.Open(*m_folder / "run.1/abs.dat");
        Assert(41, absolute.IsReady() && SameText(absolute.GetFileName(), *m_folder / "run.1/abs.txt"),
               "An absolute name should not be put into the report folder");
    }

    void TestOpenFailure()
    {
        vekDataReporter::SetReportFolder(m_folder->GetPath());
        // An ordinary file used as a folder in the second case, which the system reports as
        // ENOTDIR; a folder that does not exist gives ENOENT.
        m_folder->WriteFile("plainfile", "x");
        struct Case
        {
            const char* name;
            int reason;
        };
        const Case cases[] = {
            {"missing/report", ENOENT},
            {"plainfile/report", ENOTDIR},
        };
        for (const Case& c : cases)
        {
            // Cleared for each case, so that the text belongs to this failure and not to the
            // previous one.
            vekErrorMGR::ClearErrors();
            vekSectionRecorder reporter;
            reporter.Open(c.name);
            const vekString text = vekErrorMGR::GetLastErrorText();
            vekString message;
            // The expected reason comes from strerror, so the check follows the wording of the
            // system it runs on.
            message.Format("A report file that cannot be created (\"%s\") should give error 1001 and the reason \"%s\"",
                           c.name, std::strerror(c.reason));
            // The text must hold the system's reason and the name asked for. A general "File not
            // found" is ruled out because it would hide the difference between the two cases.
            Assert(50, !reporter.IsReady() && reporter.GetErrorCode() == 1001 && text.Find(std::strerror(c.reason)) >= 0 &&
                           text.Find("File not found") < 0 && text.Find(c.name) >= 0,
                   message);
            // A false answer alone would not show that nothing ran; the empty record does.
            Assert(51, !reporter.Report() && reporter.m_sections.IsEmpty(), "A reporter without its file should run no section");
        }
        vekErrorMGR::ClearErrors();
    }

    void TestSections()
    {
        vekDataReporter::SetReportFolder(m_folder->GetPath());
        struct Case
        {
            uint32_t flags;
            // The letters in the order the sections must run. 0x05 chooses A and F, 0x20 chooses
            // S, and 0x02 chooses none, so 0x3F gives five letters for six bits.
            const char* sections;
        };
        const Case cases[] = {
            {0x38, "NES"}, {0x3F, "AFNES"}, {0x02, ""}, {0x05, "AF"}, {0x20, "S"},
        };
        for (const Case& c : cases)
        {
            vekSectionRecorder reporter;
            reporter.Open("sections");
            // Replaces the whole word, unlike SetSections, so the default 0x38 does not mix with
            // the flags of the case.
            reporter.SetSectionFlags(c.flags);
            vekString message;
            message.Format("Flags 0x%02x should run the sections \"%s\" in order", c.flags, c.sections);
            // Report must answer true even when the flags choose no section, as with 0x02.
            Assert(60, reporter.Report() && SameText(reporter.m_sections, c.sections), message);
        }
        // Flags are left alone here, so the default 0x38 applies and "NES" is expected.
        vekSectionRecorder reporter;
        reporter.Open("sections");
        // The reporter keeps the address and not a copy, as the check on GetData shows, so the
        // data must live as long as the reporter uses it.
        int data = 5;
        // Written before reporting, so that ReportData meets a file that already has content.
        reporter.WriteString("written");
        Assert(61, reporter.ReportData(&data) && reporter.GetData() == &data && SameText(reporter.m_sections, "NES"),
               "ReportData should keep the data and report, also after the file was written to");
    }

    void TestStylesheets()
    {
        m_folder->MakeFolder("styles");
        m_folder->WriteFile("styles/report.xsl", "<x/>");
        const vekString styles = *m_folder / "styles";
        // Replaces the whole shared list, so the lookups below see this folder alone.
        vekDataReporter::SetStylesheetPath(styles);
        vekDataReporter reporter("xml");
        AssertText(70, reporter.ResolveStylesheet("report.xsl"), styles + "/report.xsl",
               "A relative stylesheet should be found along the search list");
        // A failed search is not an error here: the caller gets back the name it passed.
        AssertText(71, reporter.ResolveStylesheet("other.xsl"), "other.xsl", "A stylesheet that is not found should stay as named");
        AssertText(72, reporter.ResolveStylesheet("/no/such/report.xsl"), "/no/such/report.xsl",
               "An absolute stylesheet name should stay as it is");
        // The search happens on setting, so the getter answers the full path even if the list
        // changes later.
        reporter.SetStylesheet("report.xsl");
        AssertText(73, reporter.GetStylesheet(), styles + "/report.xsl", "SetStylesheet should keep the name found along the list");
        reporter.SetStylesheet("none.xsl");
        AssertText(74, reporter.GetStylesheet(), "none.xsl", "SetStylesheet should keep a name that is not found");

        // The folder need not exist to be listed. The count of 1 shows that the earlier entry is
        // gone.
        vekDataReporter::SetStylesheetPath("relative/styles");
        Assert(75, vekDataReporter::GetStylesheetPaths().GetCount() == 1 &&
                       IsAbsolutePath(vekDataReporter::GetStylesheetPaths().GetString(0)),
               "SetStylesheetPath should replace the list and make its entries absolute");
        // Adds to the list, where SetStylesheetPath replaces it. The two entries left here are
        // removed by vekSharedSettings when Run ends.
        vekDataReporter::AddStylesheetPath(styles);
        Assert(76, vekDataReporter::GetStylesheetPaths().GetCount() == 2, "AddStylesheetPath should add a folder");
    }

    void TestErrorTexts()
    {
        struct Case
        {
            int code;
            // Compared letter for letter, spelling and double spaces included, so a change of
            // wording in the reporter needs the same change here.
            const char* text;
        };
        // 1005 and -7 have no text of their own and get the general one with the number, sign
        // included. 65536 + 1001 is 67537, whose low 16 bits are 1001, and it must read like plain
        // 1001.
        const Case cases[] = {
            {0, "NO error - script is wrong and outputting an error, but there wasn't one"},
            {1001, "Reporter Not found"},
            {1002, "Empty Reporter Error"},
            {1003, "Reporter base error"},
            {1004, "Unknown type of reporter object"},
            {1005, "Unknown Data Reporter error:  1005"},
            {1006, "Failed to create output file"},
            {1007, "Failed to find stylesheet file"},
            {1008, "An XML processing error occured"},
            {1009, "Failed to find input file"},
            {-7, "Unknown Data Reporter error:  -7"},
            {65536 + 1001, "Reporter Not found"},
        };
        for (const Case& c : cases)
        {
            vekString message;
            message.Format("Error code %d should read \"%s\"", c.code, c.text);
            // Called on the class, so a code can be turned into text without a reporter at hand.
            Assert(80, vekDataReporter::GetReporterErrorText(c.code).CompareWithCase(c.text), message);
        }
    }
};

VEK_REGISTER_UTEST(vekDataReporterUTest);
