// The XML measured-data report: sections numbered over the reporter's life, error points
// with their values (invalid ones with their tag only), statistics, coordinate systems,
// parameters and user data; loading (a missing or broken file is refused with its code and
// the report stays usable); publishing to a file and to a stream through a stylesheet with
// parameters. A stream report replaces what the file held, so it always holds one report;
// a missing stylesheet is refused before the output is touched.

#include "vekErrorHandler.h"
#include "vekErrorMGR.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekParameterList.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLDataReporter.h"
#include "vekXMLErrorRep.h"

namespace
{
// Counts the report's top-level sections and echoes a parameter, as text.
constexpr const char* STYLESHEET = R"xsl(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text"/>
  <xsl:param name="Title"/>
  <xsl:template match="/MeasuredData">[<xsl:value-of select="$Title"/>: <xsl:value-of select="count(*)"/>]</xsl:template>
</xsl:stylesheet>
)xsl";

struct XMLDataReporterContains
{
    const char* text;
    bool present;
    const char* message;
};

// Each search starts one character past the last hit; a negative position ends the count.
int Occurrences(const vekString& text, const char* part)
{
    int count = 0;
    for (int at = text.Find(part); at >= 0; at = text.Find(part, at + 1))
        ++count;
    return count;
}
} // namespace

class vekXMLDataReporterTest : public vekUTest
{
public:
    vekXMLDataReporterTest() : m_folder("XMLDataReporter") {}

    bool Run() override
    {
        Assert(NextCheck(), m_folder.IsValid(), "No scratch folder");
        vekErrorHandler xmlMessages;
        // The handler is a local registered by address, so it must be removed before Run returns;
        // otherwise the XML layer would keep a pointer to a dead object.
        vekXMLErrorRep::SetReporter(&xmlMessages);
        m_folder.WriteFile("count.xsl", STYLESHEET);
        TestEmpty();
        TestSections();
        TestLoad();
        TestPublishToFile();
        TestPublishToStream();
        vekXMLErrorRep::RemoveReporter(&xmlMessages);
        return HasPassed();
    }

private:
    vekUTestScratchFolder m_folder;
    // The last number handed out. Checks are numbered in the order they run, with one number per
    // table row, so a check added in the middle shifts the numbers of those after it.
    int m_check = 0;

    int NextCheck() { return ++m_check; }

    // No stylesheet is set, so what comes back is the report's own XML. The result of Publish is
    // not looked at: a failed write is left for the caller's search of the text to notice. The
    // reporter keeps this output path afterwards.
    vekString Saved(vekXMLDataReporter& reporter, const char* name)
    {
        reporter.SetOutputFile(m_folder / name);
        reporter.Publish();
        return m_folder.ReadFile(name);
    }

    void CheckAll(const vekString& text, const XMLDataReporterContains* rows, int count)
    {
        // Passes when finding the text agrees with present, so one loop covers wanted and unwanted
        // texts.
        for (int i = 0; i < count; ++i)
            Assert(NextCheck(), (text.Find(rows[i].text) >= 0) == rows[i].present, rows[i].message);
    }

    void TestEmpty()
    {
        vekXMLDataReporter reporter("xml");
        const vekString text = Saved(reporter, "empty.xml");
        Assert(NextCheck(), text.Find("<MeasuredData/>") >= 0, "A new report is an empty MeasuredData root");
    }

    // Two points measured half a millimetre and one millimetre above their nominals, and one
    // whose error was never calculated.
    static void MakeData(vekMeasuredDataCO& data)
    {
        // Both nominals point along +Z, so the height above the nominal is the error: 0.5 and 1.0.
        // The statistics expected in TestSections follow from these: mean (0.5 + 1.0) / 2 = 0.75,
        // range 1.0 - 0.5 = 0.5.
        const double heights[] = {0.5, 1.0};
        for (int i = 0; i < 2; ++i)
        {
            vekMeasSurfPt800 item;
            item.SetNominal(vekVPoint(vekCoordinate(i, 0.0, 0.0), vekVector(0.0, 0.0, 1.0)));
            item.SetMeasuredPoint(vekMeasuredPoint(vekCoordinate(i, 0.0, heights[i]), vekCoordinate(i, 0.0, heights[i] + 1.0), 0.0));
            item.GetTag().SetTagNumber(i + 1);
            data.AddClone(item);
        }
        // Needs both points in place. Both errors count as calculated after this; TestSections
        // makes the uncalculated one by clearing the flag.
        data.CalculateErrors(vekCoordinateSystem());
    }

    void TestSections()
    {
        vekMeasuredDataCO data;
        MakeData(data);
        vekXMLDataReporter reporter("xml");
        // Generated twice from the same data, because one pass could not show the section number
        // rising from 0 to 1.
        reporter.Generate(&data);
        reporter.Generate(&data);
        reporter.AddCoordinateSystemTitled(" ", vekCoordinateSystem("Part"));
        vekParameterList parameters;
        parameters.SetName("Run");
        parameters.SetValue("Operator", "Ann");
        parameters.SetValue("Shift", "2");
        reporter.AddParameters(&parameters);
        reporter.AddUserData("free text", "Note");
        const vekString text = Saved(reporter, "sections.xml");
        // The numbers are searched as text, so the decimals are part of the check: eight for
        // errors and statistics, seven for matrix items.
        const XMLDataReporterContains rows[] = {
            {"<NominalPoints num=\"0\">", true, "First nominal section numbered 0"},
            {"<NominalPoints num=\"1\">", true, "Second nominal section numbered 1"},
            {"<ErrorPoints num=\"1\">", true, "Second error section numbered 1"},
            {"<Statistics num=\"1\">", true, "Second statistics section numbered 1"},
            {"<Error>0.50000000</Error>", true, "One half written with eight decimals"},
            {"<Mean>0.75000000</Mean>", true, "Mean of the two errors"},
            {"<Range>0.50000000</Range>", true, "Range of the two errors"},
            {"<Tag>2</Tag>", true, "The item's tag"},
            {"title=", false, "A blank title writes no title attribute"},
            {"<Item00>1.0000000</Item00>", true, "Identity diagonal with seven decimals"},
            {"<Item01>0.0000000</Item01>", true, "Identity off the diagonal"},
            {"<Parameters Name=\"Run\">", true, "The parameter list's name"},
            {"<Key>Shift</Key>", true, "The second parameter's key"},
            {"<UserData Id=\"Note\">free text</UserData>", true, "User data with its id"},
        };
        CheckAll(text, rows, sizeof(rows) / sizeof(rows[0]));
        // The searched text includes the closing bracket, so the enclosing Parameters element,
        // whose name goes on with an s, is not counted.
        Assert(NextCheck(), Occurrences(text, "<Parameter>") == 2, "Two parameters, two elements");

        vekMeasuredDataCO uncalculated;
        MakeData(uncalculated);
        // Index 0 is the point with tag 1, the tag looked for below. The flag is cleared after
        // MakeData has calculated the errors.
        uncalculated.GetErrors().GetAt(0)->SetCalculated(false);
        vekXMLDataReporter invalid("xml");
        invalid.Generate(&uncalculated);
        const vekString invalidText = Saved(invalid, "invalid.xml");
        Assert(NextCheck(), invalidText.Find("<InvalidPoint num=\"1\">") >= 0, "An error never calculated is invalid");
        // The closing tag follows directly on the Tag element, which rules out any value after it.
        // Both indents, four and six spaces, are accepted.
        Assert(NextCheck(), invalidText.Find("<Tag>1</Tag>\n    </InvalidPoint>") >= 0 ||
                                invalidText.Find("<Tag>1</Tag>\n      </InvalidPoint>") >= 0,
               "An invalid point holds its tag only");
    }

    void TestLoad()
    {
        // One reporter goes through all the loads, so each step also shows that the refusal before
        // it left the object working.
        vekXMLDataReporter reporter("xml");
        // Empties the error list so that the message found below can only come from this load.
        vekErrorMGR::ClearErrors();
        Assert(NextCheck(), !reporter.Load(m_folder / "missing.xml"), "A missing file is refused");
        Assert(NextCheck(), reporter.GetErrorCode() == vekXMLDataReporter::ERROR_NO_INPUT, "Missing file: code 1009");
        Assert(NextCheck(), vekErrorMGR::GetErrorMessages().Find("Failed to find input file") >= 0,
               "Missing file: its text reaches the error handler");
        // Open is never closed, so the file is not well-formed XML and the parser has to reject
        // it.
        m_folder.WriteFile("broken.xml", "<MeasuredData><Open></MeasuredData>");
        Assert(NextCheck(), !reporter.Load(m_folder / "broken.xml"), "A broken file is refused");
        Assert(NextCheck(), reporter.GetErrorCode() == vekXMLDataReporter::ERROR_XML, "Broken file: code 1008");
        reporter.GetLastXMLError();
        vekErrorMGR::ClearErrors();
        reporter.AddUserData("after", "Kept");
        Assert(NextCheck(), Saved(reporter, "afterbroken.xml").Find("<UserData Id=\"Kept\">after</UserData>") >= 0,
               "After a broken file the report is usable");
        m_folder.WriteFile("good.xml", "<MeasuredData><UserData Id=\"x\">loaded</UserData></MeasuredData>");
        Assert(NextCheck(), reporter.Load(m_folder / "good.xml"), "A report file loads");
        Assert(NextCheck(), Saved(reporter, "reloaded.xml").Find(">loaded<") >= 0, "The loaded file is the report");
    }

    void TestPublishToFile()
    {
        vekXMLDataReporter reporter("xml");
        reporter.AddUserData("a", "1");
        vekParameterList parameters;
        parameters.SetValue("Title", "File");
        // The Title parameter fills $Title and count(*) counts the root's child elements. One user
        // data entry gives 1, so the text is "[File: 1]".
        Assert(NextCheck(), reporter.PublishToFile(m_folder / "count.xsl", &parameters, m_folder / "file.txt"),
               "Transformed into a file");
        AssertText(NextCheck(), m_folder.ReadFile("file.txt"), "[File: 1]", "The transform with its parameter");
        // An empty stylesheet path means no transform: the XML goes to the file as it is.
        Assert(NextCheck(), reporter.PublishToFile("", nullptr, m_folder / "plain.xml"), "Saved without a stylesheet");
        Assert(NextCheck(), m_folder.ReadFile("plain.xml").Find("<UserData") >= 0, "Plain XML written");
        // Aims at file.txt, which already holds a good result, so the check below can tell an
        // untouched file from one emptied before the refusal.
        Assert(NextCheck(), !reporter.PublishToFile(m_folder / "none.xsl", nullptr, m_folder / "file.txt"),
               "A missing stylesheet is refused");
        Assert(NextCheck(), reporter.GetErrorCode() == vekXMLDataReporter::ERROR_NO_STYLESHEET, "Code 1007");
        AssertText(NextCheck(), m_folder.ReadFile("file.txt"), "[File: 1]", "A refused publish leaves the output");
    }

    void TestPublishToStream()
    {
        vekXMLDataReporter reporter("xml");
        vekParameterList parameters;
        parameters.SetValue("Title", "Stream");
        reporter.AddUserData("a", "1");
        Assert(NextCheck(), reporter.PublishToStream(m_folder / "count.xsl", &parameters, m_folder / "stream.txt"),
               "First stream report");
        reporter.AddUserData("b", "2");
        // The second entry raises the count to 2. Appending would leave "[Stream: 1]" in front of
        // "[Stream: 2]", and the exact comparison below would fail. The expected text ends with a
        // newline, which the file variant does not have.
        Assert(NextCheck(), reporter.PublishToStream(m_folder / "count.xsl", &parameters, m_folder / "stream.txt"),
               "Second stream report");
        AssertText(NextCheck(), m_folder.ReadFile("stream.txt"), "[Stream: 2]\n",
                   "The file holds the latest report only");
        Assert(NextCheck(), !reporter.PublishToStream(m_folder / "none.xsl", nullptr, m_folder / "stream.txt"),
               "A missing stylesheet is refused");
        Assert(NextCheck(), reporter.GetErrorCode() == vekXMLDataReporter::ERROR_NO_STYLESHEET, "Code 1007");
        AssertText(NextCheck(), m_folder.ReadFile("stream.txt"), "[Stream: 2]\n", "A refused publish leaves the output");
    }
};

VEK_REGISTER_UTEST(vekXMLDataReporterTest);
