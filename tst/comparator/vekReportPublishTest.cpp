// The report a person opens: a measured-data report published as HTML through the
// stylesheet and style sheet that the program ships (Data/xsl/vekCMPDataRPT.xsl,
// Data/css/vek_ReportStyle.css), which are what the creators make, the way the Gage import
// shows it: loaded into the XML
// reporter, published with the stylesheet, the style sheet copied beside the page. An
// independent HTML parser (libxml2's) reads the page back and every value of the report
// must stand in its own cell of its table row, and the page links the style sheet beside
// it; the program's report view opens the page.

#include "appframework/vekAppFrameworkFixture.h"
#include "vekCSSCreator.h"
#include "vekConfig.h"
#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekHtmlView.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekXMLDataReporter.h"
#include "vekXMLDoc.h"
#include "vekXMLErrorRep.h"
#include "vekReportCells.h"
#include "vekXSLCreator.h"

#include <map>
#include <string>
#include <vector>

namespace {

using namespace vekReportCells;

// The file's text; empty when it cannot be read.
vekString ReadWhole(const vekString& path)
{
    vekFile file(path, 'r');
    vekString text;
    if (file.IsOpen())
        file.ReadAll(text);
    return text;
}

} // namespace

class vekReportPublishTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder scratch("vekReportPublishTest");
        // Assert hands back its condition, so it doubles as a guard here. The files made and
        // published below go into these three folders, so the run stops when one is missing.
        if (!Assert(1, scratch.IsValid() && scratch.MakeFolder("Data/xsl") && scratch.MakeFolder("Data/css") &&
                           scratch.MakeFolder("report"),
                    "no scratch folder"))
            return false;
        const vekString made = scratch / "Data/xsl/vekCMPDataRPT.xsl";
        const vekString madeCss = scratch / "Data/css/vek_ReportStyle.css";
        const vekString page = scratch / "report/temprpt.htm";

        // The shipped files are what the creators make.
        vekXSLCreator creator;
        // These settings have to match the ones behind the shipped stylesheet: check 7 compares
        // the whole text, so a different title or one block more or less makes it fail.
        creator.SetTitle("Measured Data Report");
        creator.SetHeaderText("Measured Data Report");
        creator.SetStyleSheet("vek_ReportStyle.css");
        // No images: the page links only what ships beside it.
        creator.SetLogoImage("");
        creator.SetHeadlineImage("");
        creator.AddFitting();
        creator.AddNominals();
        creator.AddErrors();
        creator.AddStatistics();
        creator.AddStates();
        Assert(2, creator.Create() && creator.GetDocument().Save(made), "the stylesheet was not generated");
        Assert(3, vekCSSCreator().Write(madeCss), "the style sheet was not generated");
        vekString programFolder = vekConfig::GetConfigDirectory();
        const vekString stylesheet = programFolder + "/Data/xsl/vekCMPDataRPT.xsl";
        const vekString css = programFolder + "/Data/css/vek_ReportStyle.css";
        // A failure here doesn't end the run; publishing goes on with the shipped files. A missing
        // shipped file is read as empty text and so also shows up as a difference.
        Assert(7, scratch.ReadFile("Data/xsl/vekCMPDataRPT.xsl") == ReadWhole(stylesheet) &&
                      scratch.ReadFile("Data/css/vek_ReportStyle.css") == ReadWhole(css),
               "the stylesheet and style sheet shipped in Data/ should be what the creators make");

        // The XML layer reports into the error manager, as in the program.
        vekXMLErrorRep::SetReporter(vekErrorMGR::GetHandler());
        vekXMLDataReporter reporter("xml");
        Assert(4, reporter.GetDocument().Load(GetDataFilePath("report/vekCMPDataRPT_Sample.xml")), "the report did not load");
        reporter.SetOutputFile(page);
        // The shipped stylesheet is used, not the one made above, so the cells checked later come
        // from the file the program itself uses.
        reporter.SetStylesheet(stylesheet);
        Assert(5, reporter.Publish(), ("the report was not published: " + Str(reporter.GetLastXMLError())).c_str());
        // The page names its style sheet without a folder, so a browser looks for it beside the
        // page. CheckCells looks there too, which is why the copy comes first.
        Assert(6, CopyFileToDir(css, scratch / "report", true), "the style sheet was not copied beside the page");

        vekXMLErrorRep::RemoveReporter(vekErrorMGR::GetHandler());
        CheckCells(page);
        CheckReportView(page);
        return HasPassed();
    }

private:
    void CheckCells(const vekString& page)
    {
        htmlDocPtr document = htmlReadFile(page.GetString(), nullptr, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                                                         HTML_PARSE_NONET);
        if (!Assert(10, document != nullptr, "the page does not parse as HTML"))
            return;
        // Keyed by the class of the innermost div around a row; rows outside any div go under the
        // empty key. Rows keep page order, and only td cells are collected.
        std::map<std::string, std::vector<Row>> tables;
        CollectTables(xmlDocGetRootElement(document), "", tables);
        const std::string sheet = LinkedSheet(xmlDocGetRootElement(document));
        // The tables and the sheet name are std::string copies, so nothing points into the
        // document any more and it can be freed before the checks.
        xmlFreeDoc(document);
        Assert(13, sheet == "vek_ReportStyle.css" && FileExists((Str(page.DirName()) + "/" + sheet).c_str()),
               ("the page should link the style sheet beside it, not \"" + sheet + "\"").c_str());

        struct Expected
        {
            const char* block;
            Row row;
        };
        // Rows of one block must stand here in page order; the order of the blocks among
        // themselves does not matter, because each has its own position in next. Cells are
        // compared as text, so the decimals count: 1.250 for an angle, 10.0000 for a coordinate,
        // 0.600000 for a direction. An empty heading cell still needs its empty string.
        const Expected rows[] = {
            {"fittingAlignment", {"Fitting Alignment: Alignment"}},
            {"fittingAlignment", {"Rotation", "A", "0.000", "B", "0.000", "C", "0.000"}},
            {"fittingAlignment", {"Translation", "X", "0.0000", "Y", "0.0000", "Z", "0.0000"}},
            {"fittingResult", {"Fitting Result: Fit"}},
            {"fittingResult", {"Rotation", "A", "1.250", "B", "-0.500", "C", "0.125"}},
            {"fittingResult", {"Translation", "X", "0.0100", "Y", "-0.0200", "Z", "0.0300"}},
            {"nominals", {"Nominal Values"}},
            {"nominals", {"N", "X", "Y", "Z", "I", "J", "K", "O"}},
            {"nominals", {"1", "10.0000", "20.0000", "30.0000", "0.000000", "0.000000", "1.000000", "0.0000"}},
            {"nominals", {"2", "-15.5000", "7.2500", "0.1250", "0.600000", "0.800000", "0.000000", "0.5000"}},
            {"errors", {"Error Values"}},
            {"errors", {"N", "dX", "dY", "dZ", "U", "L", "D", ""}},
            {"errors", {"1", "0.0000", "0.0000", "0.0500", "0.1000", "-0.1000", "0.0500", "|    :  * |"}},
            {"stats", {"Statistical Data"}},
            {"stats", {"Mean", "Range", "Std Dev"}},
            {"stats", {"0.0500", "0.0000", "0.0000"}},
        };
        std::map<std::string, size_t> next;
        for (const Expected& expected : rows)
        {
            // operator[] adds an empty table for a block the page lacks, so the row check fails
            // with "no row" and the remaining blocks are still compared.
            const std::vector<Row>& table = tables[expected.block];
            size_t& at = next[expected.block];
            const std::string got = at < table.size() ? Join(table[at]) : std::string("no row");
            Assert(11, at < table.size() && table[at] == expected.row,
                   (std::string("block ") + expected.block + ", row " + std::to_string(at + 1) + ": expected " +
                    Join(expected.row) + ", got " + got)
                       .c_str());
            // Moves on after a mismatch too, so one wrong row doesn't shift the rows compared
            // after it.
            ++at;
        }
        // next now holds how many rows were expected per block, and 0 for a block not listed
        // above. Example: nominals has 4 expected rows, so a fifth row in the page gives 4 against
        // 5 and fails. A table under an unlisted class fails as soon as it has one row; only
        // header and footer may hold anything.
        for (const auto& [block, table] : tables)
            Assert(12, block == "header" || block == "footer" || next[block] == table.size(),
                   ("block " + block + " has rows the report does not hold (an invalid point shown?)").c_str());
    }

    void CheckReportView(const vekString& page)
    {
        // Declared before the view, so the view, its child, is destroyed first.
        vekTestFrame frame;
        frame.Open();
        vekHtmlView view;
        Assert(20, view.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, 600, 400}, &frame, 101),
               "the report view was not made");
        Assert(21, view.NavigateAndWait(vekString("file:") + page) == 0 && view.IsDocumentComplete(),
               "the report view did not open the page");
        const std::string html = Str(view.GetDocumentHtml());
        Assert(22, html.find("Nominal Values") != std::string::npos && html.find("-15.5000") != std::string::npos,
               ("the report view does not show the report: " + html).c_str());
    }
};
VEK_REGISTER_UTEST(vekReportPublishTest);
