// The text report writes exactly the sections of its flags, numbers each point by its tag
// (1, 303) or its running count, always writes the statistics (zeros without errors), and
// writes an error that is not valid as its nominal point and "Invalid Error".

#include "vekFile.h"
#include "vekGrep.h"
#include "vekMSRDataReader.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredError.h"
#include "vekMeasuredDataCO.h"
#include "vekTXTDataReporter.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <string>

// Runs the text reporter over two stored captures, an empty container and one hand-built point,
// and checks the file it writes. The captures are searched for headings and point numbers with
// vekGrep, while the other two reports are read back as text and compared with expected lines. All
// blocks write to one report path in one scratch folder, so the exact comparison of the empty
// report also needs Open to start the file afresh.
class vekTXTDataReporterUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder folder("vekTXTDataReporterUTest");
        const vekString report = folder / "vekTXTDataReporterUTest_Report.txt";
        struct Search
        {
            const char* pattern;
            bool found;
        };
        struct Row
        {
            const char* file;
            Search searches[6];
        };
        // Both captures are searched for the same six patterns and differ in the last two alone.
        // The ^ ties the number to the start of a line, after blanks or tabs, so a 1 or 303 inside
        // a coordinate further along does not count.
        const Row rows[] = {
            {"vekDataSet.msr",
             {{"Nominal Values", true},
              {"Statistical Data", true},
              {"Error Values", false},
              {"Fitting", false},
              {"^[ \t]*1", true},
              {"^[ \t]*303", false}}},
            {"vekDataSet9.msr",
             {{"Nominal Values", true},
              {"Statistical Data", true},
              {"Error Values", false},
              {"Fitting", false},
              {"^[ \t]*1", false},
              {"^[ \t]*303", true}}},
        };
        for (const Row& row : rows)
        {
            // The container is new for each row, so the count of 1 speaks for this file alone.
            vekMeasuredDataCO data;
            vekMSRDataReader reader(GetDataFilePath(row.file), data);
            Assert(1, reader.Read() && data.GetCount() == 1, (std::string(row.file) + ": Test msr file not been read").c_str());
            vekTXTDataReporter reporter("txt");
            // 40 is 32 + 8; with these two bits the rows expect the nominal and statistics
            // headings and neither of the other two.
            reporter.SetSectionFlags(40);
            reporter.Open(report);
            Assert(2, reporter.ReportData(&data), "Unable to generate report!");
            vekFile file(report, 'r');
            vekGrep grep(file);
            for (const Search& search : row.searches)
            {
                // FindNext goes on from its last position, and a failed search has used up the
                // file, so without the rewind the patterns after "Error Values" would be missed.
                grep.Rewind();
                // Comparing the hit with the expected flag lets one assertion cover headings that
                // must appear and headings that must not.
                Assert(3, (grep.FindNext(search.pattern) != 0) == search.found,
                       (std::string(row.file) + ": \"" + search.pattern + (search.found ? "\" not found" : "\" found")).c_str());
            }
        }

        // Data without items: no nominal and no error section, statistics of zeros.
        {
            vekMeasuredDataCO empty;
            vekTXTDataReporter reporter("txt");
            // No flags are set here, so the expected text also fixes which sections the reporter
            // writes by default for empty data.
            reporter.Open(report);
            Assert(10, reporter.ReportData(&empty), "Unable to generate report!");
            reporter.Close();
            AssertText(11, folder.ReadFile("vekTXTDataReporterUTest_Report.txt"),
                       "\r\n      Statistical Data\r\n      ================\r\n    Mean    Range   Std Dev\r\n"
                       "  =========================\r\n  0.0000   0.0000   0.0000\r\n",
                       "The report of no data should hold the statistics of zeros only");
        }

        // A point whose error was not calculated: the error's nominal and "Invalid Error".
        {
            vekMeasuredDataCO data;
            vekMeasSurfPt800 point;
            point.Set(vekCoordinate(1, 2, 3), vekVector(0, 0, 1), 0, vekCoordinate(1, 2, 3), 1);
            point.SetTag(vekDataTag("P1"));
            data.AddClone(point);
            vekMeasuredError error(vekVPoint(vekCoordinate(1, 2, 3)), 0.0);
            // The error is marked before it is added, so the result does not depend on whether the
            // container keeps a copy.
            error.SetCalculated(false);
            data.GetErrors().AddError(error);
            vekTXTDataReporter reporter("txt");
            // 0x18 is 16 + 8, so against the 40 used above the 32 is gone and the 16 is new.
            reporter.SetSectionFlags(0x18);
            reporter.Open(report);
            Assert(20, reporter.ReportData(&data), "Unable to generate report!");
            reporter.Close();
            const vekString text = folder.ReadFile("vekTXTDataReporterUTest_Report.txt");
            // The line breaks at both ends make this a whole-line match: nothing may follow
            // "Invalid Error", and the line must start with the count 1, not with the tag P1.
            Assert(21, text.Find("\r\n   1   1.0000   2.0000   3.0000 Invalid Error\r\n") >= 0,
                   ("An error that is not valid should show the nominal point and Invalid Error, numbered by its "
                    "count:\n" + std::string(text.GetString())).c_str());
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekTXTDataReporterUTest);
