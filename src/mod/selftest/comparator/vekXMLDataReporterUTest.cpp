// The XML report of a capture file, transformed by a stylesheet, is the text report of the
// same data line for line; a stylesheet set on the reporter publishes HTML with user data
// added after the data were parsed; a sphere, an alignment, gauge points and a parameter
// list each make a report on a reporter that never saw measured data.

#include "vekCoordinateSystem.h"
#include "vekDBSphere.h"
#include "vekFile.h"
#include "vekFileDiff.h"
#include "vekFileUtils.h"
#include "vekGaugePoint.h"
#include "vekGaugePointCO.h"
#include "vekMSRDataReader.h"
#include "vekMeasuredDataCO.h"
#include "vekParameterList.h"
#include "vekSphereNew.h"
#include "vekTXTDataReporter.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"
#include "vekXMLDataReporter.h"

#include <memory>
#include <string>

// Feeds the XML reporter from a parsed capture and from single hand-made items, and checks what it
// publishes. Run reads the capture once into a container that both measured-data blocks share, and
// each block calculates the errors before it reports. The first block compares the transformed XML
// with the text report, the second compares two published files with stored references. The
// remaining blocks publish one item each through PublishAlone and check that publishing succeeds,
// not what the file holds.
class vekXMLDataReporterUTest : public vekUTest
{
    // The errors of the data against an alignment that changes nothing.
    static void CalculateErrors(vekMeasuredDataCO& data)
    {
        // This alignment ends with the call, while the reports are made later from the data, so
        // the data must hold by then all that the reports need.
        vekCoordinateSystem alignment;
        alignment.SetName("Dummy Alignment");
        data.CalculateErrors(alignment);
    }

    // A report of what add puts into a reporter that never saw measured data, published to
    // the path.
    template <class Add> static bool PublishAlone(const vekString& path, Add add)
    {
        vekXMLDataReporter xml("xml");
        xml.SetOutputFile(path);
        // The item is added between naming the output file and publishing. The callers pass
        // pointers to their own locals, which stay alive until Publish has returned because the
        // whole sequence runs inside this call.
        add(xml);
        return xml.Publish();
    }

public:
    bool Run() override
    {
        // Every report section: alignment, fit result, nominal values, errors, statistics.
        constexpr uint32_t kAllSections = 61;
        vekMeasuredDataCO data;
        vekMSRDataReader reader(GetDataFilePath("Cube.msr"), data);
        Assert(1, reader.Read(), "Test msr file not been read");
        Assert(2, reader.GetErrorCode() == 0, "Error code should have been none");
        // An empty container would let the two reports agree without comparing a single point, so
        // the capture has to deliver some.
        Assert(3, data.GetCount() > 0, "Expected some points");

        // The XML report through a stylesheet reproduces the text report exactly.
        vekTmpUTestFile report(this, "vekXMLDataReporterUTest_Report.xml");
        vekTmpUTestFile transformed(this, "vekXMLDataReporterUTest_Report.xslout");
        {
            vekUTestDataFilename toText(this, "vekXMLtoTxt.xsl");
            // The reporters are held by pointer so that they can be destroyed in the middle of the
            // block, before the files are checked.
            auto xml = std::make_unique<vekXMLDataReporter>("xml");
            auto text = std::make_unique<vekTXTDataReporter>("txt");
            // The errors are calculated once, before either reporter runs, so both describe the
            // same results.
            CalculateErrors(data);
            // 61 is 32 + 16 + 8 + 4 + 1, five bits for the five sections listed above. Both
            // reporters need the same flags, otherwise one report has a section the other lacks
            // and the line comparison fails.
            xml->SetSectionFlags(kAllSections);
            xml->SetOutputFile(report);
            text->SetSectionFlags(kAllSections);
            text->Open(report);
            Assert(4, xml->ReportData(&data), "Unable to generate report!");
            Assert(5, text->ReportData(&data), "Unable to generate report!");
            // The name is asked of the text reporter instead of reusing the path given to Open, so
            // the comparison reads the file that the reporter itself names.
            const vekString textPath = text->GetFileName();
            // Closing the text report ends its writing before the comparison opens the file.
            text->Close();
            Assert(6, xml->PublishToFile(toText, nullptr, transformed), "StyleSheet not applied");
            {
                vekFile expected(textPath, 'r');
                vekFile actual(transformed, 'r');
                vekFileDiff diff(expected, actual);
                // -1 stands for no difference; any other value is the line that goes into the
                // failure message.
                const int line = diff.FindFirstDifference();
                Assert(7, line == -1, ("Files Differ at line - " + std::to_string(line)).c_str());
            }
            {
                vekUTestDataFilename toHtml(this, "vekXMLtoHTML.xsl");
                vekTmpUTestFile html(this, "vekXMLtoHTML.html");
                xml->PublishToStream(toHtml, nullptr, html);
                // Here the HTML only has to exist; the next block compares HTML content, made with
                // a different stylesheet, against a reference.
                Assert(8, FileExists(html), "File does not exist");
            }
            // Both reporters are destroyed first, so the checks after this show that the published
            // files outlast them.
            text.reset();
            xml.reset();
            Assert(9, FileExists(report), "File does not exist");
            vekTmpUTestFile textReport(this, "vekXMLDataReporterUTest_Report.txt");
            Assert(10, FileExists(transformed), "File does not exist");
        }

        // HTML through the reporter's stylesheet, with user data added after the parse.
        {
            vekTmpUTestFile html(this, "vekXMLDataReporterUTest_Report2.xslout");
            vekUTestDataFilename htmlReference(this, "vekXMLDataReporterUTest_Report2_Ref.html");
            vekXMLDataReporter xml("xml");
            CalculateErrors(data);
            xml.SetSectionFlags(kAllSections);
            xml.SetOutputFile(html);
            vekUTestDataFilename stylesheet(this, "vekXMLtoHTMLwithGIF.xsl");
            xml.SetStylesheet(stylesheet);
            // The order matters: Generate takes in the measured data, the user data are added to
            // that, and Publish then writes the page. User data added after Publish would come too
            // late for the HTML compared below.
            Assert(11, xml.Generate(&data), "Unable to parse data");
            vekString logo("..\\html\\Pellandor\\vekweblogo.gif");
            // The path is turned to forward slashes, the form used in HTML references: ..\html
            // becomes ../html.
            logo.ReplaceChar('\\', '/');
            Assert(12, xml.AddUserData(logo, "VEK Web Logo"), "Unable to add image");
            Assert(13, xml.AddUserData("Extra Text", "Text"), "Unable to add text");
            Assert(14, xml.Publish(), "Unable to create report");
            {
                vekFile actual(html, 'r');
                vekFile expected(htmlReference, 'r');
                Assert(15, vekFileDiff(actual, expected).IsSame(), "Report2 HTML reports differ");
            }
            vekTmpUTestFile published(this, "vekXMLDataReporterUTest_Report2.xml");
            vekUTestDataFilename publishedReference(this, "vekXMLDataReporterUTest_Report2_Ref.xml");
            const vekParameterList noParameters;
            // The same reporter publishes a second time, now to another path, so the first Publish
            // must leave its content intact. An empty parameter list is passed where the first
            // block passed null, which exercises both forms of the argument.
            Assert(16, xml.PublishToFile(stylesheet, &noParameters, published), "Failed to publish report");
            vekFile actual(published, 'r');
            vekFile expected(publishedReference, 'r');
            Assert(17, vekFileDiff(actual, expected).IsSame(), "Report2 XML files differ");
        }

        // Reports of single items on reporters without measured data.
        vekTmpUTestFile sphereReport(this, "vekSphereReport.xml");
        {
            vekDBSphere node("TestSphere", nullptr);
            vekSphereNew sphere;
            sphere.SetCenter(vekCoordinate(0, 0, 0));
            sphere.SetRadius(2);
            node.AssignFeature(sphere);
            Assert(18, PublishAlone(sphereReport, [&](vekXMLDataReporter& xml) { xml.AddGaugeSphere(&node); }),
                   "Unable to create report");
        }
        vekTmpUTestFile alignReport(this, "vekAlignReport.xml");
        {
            // An alignment left as constructed, with no name and no move, must be enough for a
            // report.
            const vekCoordinateSystem system;
            Assert(19, PublishAlone(alignReport, [&](vekXMLDataReporter& xml) { xml.AddCoordinateSystem(&system); }),
                   "Unable to create alignment report");
        }
        vekTmpUTestFile gaugeReport(this, "vekGaugePointReport.xml");
        {
            vekVector k(0, 0, 1);
            vekVector i(1, 0, 0);
            vekCoordinate a(0, 1, 0);
            vekCoordinate b(57.2, 98.3, 56.9);
            vekGaugePoint first;
            vekGaugePoint second;
            // The gauge positions are stored now because the calls on the moved system below
            // change a, b, k and i in place. Stored later, they would equal the transformed ones.
            first.SetGaugeVPoint(vekVPoint(a, k));
            second.SetGaugeVPoint(vekVPoint(b, i));
            vekCoordinateSystem moved;
            moved.SetName("NewCoordSys");
            // The system is shifted along its three axes and not turned, so the test covers a
            // change of position without a change of direction.
            moved.TranslateX(52.3);
            moved.TranslateY(12.4);
            moved.TranslateZ(1542.6);
            moved.VectorToCsy(k);
            moved.VectorToCsy(i);
            moved.PointToCsy(a);
            moved.PointToCsy(b);
            // The same variables now hold the converted values, so each point carries its gauge
            // position and its transformed one side by side.
            first.SetTransformedVPoint(vekVPoint(a, k));
            second.SetTransformedVPoint(vekVPoint(b, i));
            first.SetGaugeLift(5);
            second.SetGaugeLift(7.6);
            vekGaugePointCO points;
            points.Add(first);
            points.Add(second);
            Assert(20, PublishAlone(gaugeReport, [&](vekXMLDataReporter& xml) { xml.AddGaugePoints(&points); }),
                   "Unable to create report");
        }
        vekTmpUTestFile parametersReport(this, "vekParametersReport.xml");
        {
            vekParameterList parameters;
            parameters.SetValue("TestName1", "TestValue1");
            parameters.SetValue("TestName2", "TestValue2");
            // The list takes the name of its own first entry, so the report has to cope with one
            // text used both as list name and as parameter name.
            parameters.SetName("TestName1");
            Assert(21, PublishAlone(parametersReport, [&](vekXMLDataReporter& xml) { xml.AddParameters(&parameters); }),
                   "Unable to create report");
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekXMLDataReporterUTest);
