// The report stylesheet: the settings and the queued sections appear in the saved text in
// their order; a default and a customised stylesheet both transform a stored report; the
// nominal table fills its X, Y and Z cells from each point's "Coordinate" element; the
// number patterns; an empty queue gives header and footer only; texts with the characters
// XML reserves still give a stylesheet that parses.

#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekGrep.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"
#include "vekXSLCreator.h"

#include <sstream>
#include <string>

// Builds report stylesheets and checks them both as text and by transforming stored reports with
// them. Run saves a customised and a default stylesheet; the default one goes on to
// CheckPublishedCells, which looks for formatted values in the resulting page. The other helpers
// build creators of their own or call the static pattern function, and share no creator with Run.
// Settings and sections go in before Create, which builds the document that is then inspected or
// saved for a transform.
class vekXSLCreatorUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder folder("vekXSLCreatorUTest");
        // Both stylesheets are called vekutest.xsl, so each gets its own subfolder to keep one
        // from replacing the other.
        folder.MakeFolder("super");
        folder.MakeFolder("vek");
        const vekString custom = folder / "super/vekutest.xsl";
        const vekString standard = folder / "vek/vekutest.xsl";

        vekXSLCreator a;
        a.SetHeaderText("UTEST Header Text");
        a.SetTitle("UTEST Title Bar");
        a.SetLogoImage("utestlogo.bmp");
        a.SetStyleSheet("vekutestcss.css");
        a.SetHeadlineImage("utestline.bmp");
        a.SetUserDataId("UTest Data");
        a.SetAngularDecimals(3);
        a.SetLinearDecimals(3);
        a.SetVectorDecimals(3);
        // Statistics is queued first here and fourth in the second stylesheet, so the search in
        // order below would expose a creator that used a fixed sequence of sections.
        a.AddStatistics();
        a.AddFitting();
        a.AddNominals();
        a.AddImage("utestsquiggle.bmp");
        a.AddErrors();
        a.AddUserData();
        Assert(1, a.Create(), "Every template should be added");
        AssertText(2, a.GetDocument().GetRootElement()->GetName(), "xsl:stylesheet", "Incorrect Root Element");
        Assert(3, a.GetDocument().Save(custom), "The stylesheet should be saved");
        {
            vekFile file(custom, 'r');
            Assert(4, file.IsOpen(), "File did not get opened");
            vekGrep grep(file);
            // The order is that of the saved file: title and style sheet, then the section calls
            // in queue order, then texts further down. The queued image is therefore looked for
            // after the headline image, although it was queued between the nominals and the
            // errors.
            const char* const texts[] = {"UTEST Title Bar",        "vekutestcss.css",        "select=\"Statistics\"",
                                         "select=\"CoordinateSystem\"", "select=\"NominalPoints\"", "select=\"ErrorPoints\"",
                                         "select=\"UserData\"",    "utestlogo.bmp",          "UTEST Header Text",
                                         "utestline.bmp",          "utestsquiggle.bmp",      "UTest Data"};
            // No rewind takes place here, unlike in a search for mere presence: each search goes
            // on from the last hit, so a text that stands too early in the file fails.
            for (const char* text : texts)
                Assert(5, grep.FindNext(text) != 0, (std::string("Find Failed, in order: ") + text).c_str());
        }

        vekXSLCreator b;
        b.AddFitting();
        b.AddNominals();
        b.AddErrors();
        b.AddStatistics();
        b.AddUserData();
        Assert(10, b.Create(), "Every template should be added");
        AssertText(11, b.GetDocument().GetRootElement()->GetName(), "xsl:stylesheet", "Incorrect Root Element");
        Assert(12, b.GetDocument().Save(standard), "The stylesheet should be saved");

        vekXMLDoc stored;
        Assert(13, stored.Load(GetDataFilePath("report/vekXMLDataReporterUTest_Report.xml")), "Failed to load XML");
        Assert(14, stored.TransformToFile(custom, folder / "super/super.html"), "Failed to apply transform");
        // One loaded report serves both transforms, so the first must leave it unchanged. Only
        // success is checked here; the values are checked in CheckPublishedCells.
        Assert(15, stored.TransformToFile(standard, folder / "vek/default.html"), "Failed to apply transform");

        // This needs the default stylesheet saved above, on which no decimals were set, because
        // the expected cells show the default formats.
        CheckPublishedCells(standard);
        CheckPatterns();
        CheckEmptyQueue();
        CheckReservedCharacters(folder / "reserved.xsl");
        return HasPassed();
    }

private:
    // Every value of the sample report in its table, formatted with the default decimals.
    void CheckPublishedCells(const vekString& stylesheet)
    {
        vekXMLDoc report;
        vekString html;
        // If the report does not load, the transform is skipped and the page stays empty, so each
        // cell below is then reported as missing too.
        Assert(20, report.Load(GetDataFilePath("report/vekCMPDataRPT_Sample.xml")) &&
                       report.TransformToString(stylesheet, html),
               "The sample report should transform");
        // The defaults show in three widths: 1.250 with three decimals, 10.0000 with four and
        // 0.000000 with six. The closing tag belongs to each text, so 1.2500 would not pass for
        // 1.250.
        const char* const cells[] = {
            "<td>1.250</td>", "<td>-0.500</td>", "<td>-0.0200</td>", "<td>10.0000</td>", "<td>20.0000</td>", "<td>30.0000</td>", "<td>0.000000</td>", "<td>1.000000</td>",
            "<td>-15.5000</td>", "<td>7.2500</td>",  "<td>0.1250</td>",  "<td>0.600000</td>", "<td>0.800000</td>",
            "<td>0.5000</td>",  "<td>0.0500</td>",  "<td>0.1000</td>",  "<td>-0.1000</td>",  "|    :  * |"};
        int from = 0;
        for (const char* cell : cells)
        {
            const int at = html.Find(cell, from);
            Assert(21, at >= 0, (std::string("The published report lacks, in order, the cell ") + cell + "\n" + html.GetString()).c_str());
            if (at >= 0)
                from = at;
        }
    }

    void CheckPatterns()
    {
        // Zero decimals is the edge case: the pattern loses the point as well, giving '0' and not
        // '0.'. Otherwise the count is the number of zeros after the point, so 4 gives '0.0000'.
        const struct
        {
            int decimals;
            const char* pattern;
        } rows[] = {{0, "string('0')"}, {1, "string('0.0')"}, {4, "string('0.0000')"}, {6, "string('0.000000')"}};
        for (const auto& row : rows)
            AssertText(30, vekXSLCreator::NumberPattern(row.decimals), row.pattern, "Wrong number pattern");
    }

    void CheckEmptyQueue()
    {
        vekXSLCreator empty;
        empty.Create();
        vekXMLElement page;
        vekXMLElement body;
        vekXMLElement call;
        // The root belongs to the creator's document, so the creator must stay alive while the
        // elements are read.
        vekXMLElement* root = empty.GetDocument().GetRootElement();
        // These element calls answer 0 for success, the reverse of FindNext. The first template
        // has to be the one that holds html/body.
        const bool found = root->FindChild("xsl:template", page) == 0 && page.FindByPath("html/body", body, '/') == 0;
        vekString names;
        // Children count from 1 and the loop ends at the first nonzero answer, at 3 for the two
        // expected calls. If the body was not found, the list stays empty and the comparison below
        // fails.
        for (int i = 1; found && body.GetChild(i, call) == 0; ++i)
        {
            vekString name;
            call.GetAttribute("name", name);
            names += call.GetName() + " " + name + ";";
        }
        AssertText(40, names, "xsl:call-template printHeader;xsl:call-template printFooter;",
                   "Without sections the body should call the header and the footer only");
    }

    void CheckReservedCharacters(const vekString& path)
    {
        // Errors left by earlier work would make the blank check after Create fail, so they are
        // cleared first.
        vekErrorMGR::ClearErrors();
        vekXSLCreator creator;
        creator.SetTitle("Bolts & <nuts>");
        creator.SetHeaderText("\"Quoted\" & 'single'");
        creator.SetLogoImage("a&b.gif");
        creator.AddNominals();
        Assert(50, creator.Create() && vekErrorMGR::GetLastErrorText().IsBlank(),
               "Texts with reserved characters should still give templates that parse");
        vekXMLDoc reloaded;
        Assert(51, creator.GetDocument().Save(path) && reloaded.Load(path), "The stylesheet should save and load again");
        vekXMLDoc report;
        vekString html;
        // The search text has each reserved character escaped once; a title escaped twice would
        // hold &amp;amp; and not be found.
        Assert(52, report.Load(GetDataFilePath("report/vekCMPDataRPT_Sample.xml")) && report.TransformToString(path, html) &&
                       html.Find("Bolts &amp; &lt;nuts&gt;") >= 0,
               ("The title should reach the page escaped:\n" + std::string(html.GetString())).c_str());
        // This saves another stylesheet to the same path, so it has to come after the transform
        // above.
        CheckQuotedUserDataId(path);
        vekErrorMGR::ClearErrors();
    }

    // A user data id holding both quotes selects its element and no other: the id is an
    // XPath literal inside the template's match, never part of the pattern.
    void CheckQuotedUserDataId(const vekString& path)
    {
        vekXSLCreator creator;
        // An XPath 1.0 literal ends at its own kind of quote and knows no escape, so an id with
        // both kinds cannot be written as one plain literal.
        creator.SetUserDataId("it's \"ours\"");
        creator.AddUserData();
        Assert(53, creator.Create() && creator.GetDocument().Save(path), "A quoted user data id should give a stylesheet");
        // The parser turns &quot; into a plain quote, so the first Id equals the one set above.
        // The second Id, "it", is what would remain if the id were cut at its apostrophe.
        std::istringstream xml("<MeasuredData><UserData Id=\"it's &quot;ours&quot;\">mine.png</UserData>"
                               "<UserData Id=\"it\">other.png</UserData></MeasuredData>");
        vekXMLDoc report;
        vekString html;
        // Finding mine.png alone would not prove the selection, as a template matching every user
        // data element would write it too; other.png must therefore be absent.
        Assert(54, report.LoadFromStream(xml) && report.TransformToString(path, html) && html.Find("SRC=\"mine.png\"") >= 0 &&
                       html.Find("SRC=\"other.png\"") < 0,
               ("The template should pick the user data of its own id only:\n" + std::string(html.GetString())).c_str());
    }
};

VEK_REGISTER_UTEST(vekXSLCreatorUTest);
