// The scan-data handler: the exact bare-value line of one point with all twelve fields, a
// line closed by the output's longest line and read back by the scan parser, a line closed
// by the batch of 200 points, an unknown tool letter, values repeated from point to point,
// the text of many values against C's fixed conversion, and the time for 10000 points.

#include "vekBenchmark.h"
#include "vekError.h"
#include "vekIPPOutputHDLRTester.h"
#include "vekIPPScanDataHDLR.h"
#include "vekIPPScanDataParser.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekScanDataTester.h"
#include "vekString.h"
#include "vekStringArray.h"
#include "vekStringCO.h"
#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekUTest.h"
#include "vekUTestCommaLocale.h"
#include "vekUTestProcessorTimer.h"
#include "vekVector.h"

#include <charconv>
#include <cmath>
#include <random>
#include <vector>

class vekIPPScanDataHDLRUTest : public vekUTest
{
public:
    bool Run() override
    {
        SetBenchmark(new vekBenchmark());
        vekIPPOutputHDLRTester output;
        const int length = CheckAllFields(output);
        if (length > 0)
            CheckLineLength(output, length);
        CheckBatch(output);
        CheckUnknownTool(output);
        CheckRepeatedValues(output);
        CheckFixedText(output);
        CheckTiming(output);
        return HasPassed();
    }

private:
    static constexpr const char* ALL_FIELDS =
        "00001 1.00000,2.00000,3.00000,4.00000000,5.00000000,6.00000000,7.00000,8,1,9.00000,10.00,11.00,"
        "12.00,13.00000,14.00000,15.00000";

    // Answers the length of one record (without the tag), 0 when the line is missing.
    int CheckAllFields(vekIPPOutputHDLRTester& output)
    {
        {
            vekIPPScanDataHDLR handler("00001", &output);
            vekScanDataTester data;
            handler.HandleData(data);
            Assert(1, output.GetResponses().GetCount() == 0, "One point of a batch of 200 should wait");
        }
        Assert(1, output.GetResponses().GetCount() == 1, "Expected 1 Response once the handler is destroyed");
        if (output.GetResponses().GetCount() != 1)
            return 0;
        const vekString& reply = *output.GetResponses().GetAt(0);
        AssertText(2, reply, ALL_FIELDS, "Unexpected response");
        CheckAllFieldsUnderComma();
        vekStringArray pieces;
        reply.Splice(',', pieces);
        Assert(3, pieces.GetCount() == 16, "Expected 16 parameters back");
        return reply.Length() - 6;
    }

    // The reply goes to an I++ client: its numbers keep "." under a language with a decimal comma.
    void CheckAllFieldsUnderComma()
    {
        const vekUTestCommaLocale comma;
        if (!comma.IsActive())
        {
            AddNote("No locale with a decimal comma is installed: the reply was not checked under one");
            return;
        }
        vekIPPOutputHDLRTester output;
        {
            vekIPPScanDataHDLR handler("00001", &output);
            vekScanDataTester data;
            handler.HandleData(data);
        }
        if (Assert(4, output.GetResponses().GetCount() == 1, "Expected 1 Response under a decimal comma"))
            AssertText(5, *output.GetResponses().GetAt(0), ALL_FIELDS,
                       (vekString("The reply changed under the number format of ") + comma.GetName()).GetString());
    }

    // 131 records of 121 characters and their commas leave 18 characters: the 132nd record
    // sends the line and starts the next one.
    void CheckLineLength(vekIPPOutputHDLRTester& output, int recordLength)
    {
        output.ClearResponses();
        vekIPPScanDataHDLR handler("00001", &output);
        const int records = output.GetMaxResponseLength() / recordLength;
        for (int i = 0; i < records - 1; ++i)
        {
            vekScanDataTester data;
            data.SetPoint(i % 10, 2.0, 3.0); // each record keeps its length
            handler.HandleData(data);
        }
        Assert(20, handler.GetCount() == records - 1, "Expected ExpectedNumPoints points");
        Assert(21, output.GetResponses().GetCount() == 0, "Expected 0 responses");
        vekScanDataTester data;
        handler.HandleData(data);
        Assert(22, handler.GetCount() == 0, "Expected 0 points");
        Assert(23, output.GetResponses().GetCount() == 1, "Expected 1 response");
        if (output.GetResponses().GetCount() != 1)
            return;

        // Read the line back without its tag: every record a point, each X where it was put.
        const vekString& reply = *output.GetResponses().GetAt(0);
        const int blank = reply.FindChar(' ');
        const vekString text(reply.GetString() + blank + 1);
        vekMeasuredPointCO points;
        const vekError error = vekIPPScanDataParser(&output.GetFormat1(), &points).ParseData(text);
        vekString message;
        message.Format("Expected No Error reading the line back; code %d, hint \"%s\"", error.GetCode(),
                       error.GetHint().GetString());
        Assert(24, error.GetCode() == 0, message.GetString());
        int wrong = -1;
        for (int i = 0; i < points.GetCount() && wrong < 0; ++i)
        {
            vekMeasuredPoint* point = points.GetAt(i);
            if (std::fabs(point->GetTouchPoint().GetX() - i % 10) > 1e-9 || point->GetQ() != 8 ||
                std::fabs(point->GetToolB() - 11.0) > 1e-9 || std::fabs(point->GetRotationalCorrectionC() - 15.0) > 1e-9)
                wrong = i;
        }
        message.Format("The line should read back as %d points with their values; %d points, first wrong %d",
                       records - 1, points.GetCount(), wrong);
        Assert(29, points.GetCount() == records - 1 && wrong < 0, message.GetString());
    }

    void UseXOnly(vekIPPOutputHDLRTester& output)
    {
        output.ScanReportFormat().Reset();
        output.ScanReportFormat().Add(new vekToken("X()", 10)); // owned by the format
        output.ClearResponses();
    }

    void CheckBatch(vekIPPOutputHDLRTester& output)
    {
        UseXOnly(output);
        vekIPPScanDataHDLR handler("00001", &output);
        for (int i = 0; i < 199; ++i)
        {
            vekScanDataTester data;
            handler.HandleData(data);
        }
        Assert(24, handler.GetCount() == 199, "Expected ExpectedNumPoints points");
        Assert(25, output.GetResponses().GetCount() == 0, "Expected 0 responses");
        vekScanDataTester data;
        handler.HandleData(data);
        Assert(26, handler.GetCount() == 0, "Expected 0 points");
        Assert(27, output.GetResponses().GetCount() == 1, "Expected 1 response");
        if (output.GetResponses().GetCount() == 1)
        {
            vekStringArray pieces;
            output.GetResponses().GetAt(0)->Splice(',', pieces);
            Assert(27, pieces.GetCount() == 200, "The line should hold the 200 points");
        }
    }

    void CheckUnknownTool(vekIPPOutputHDLRTester& output)
    {
        output.ScanReportFormat().Reset();
        output.ScanReportFormat().Add(new vekToken("Tool.D()", 25)); // owned by the format
        output.ScanReportFormat().Add(new vekToken("Tool.Alignment()", 25)); // owned by the format
        output.ScanReportFormat().Add(new vekToken("Q()", 13)); // owned by the format
        output.ClearResponses();
        {
            vekIPPScanDataHDLR handler("2", &output);
            vekScanDataTester data;
            data.SetQ(-3);
            handler.HandleData(data);
        }
        if (Assert(30, output.GetResponses().GetCount() == 1, "One point should make one line on destruction"))
            AssertText(30, *output.GetResponses().GetAt(0), "2 -1000000000.00,10.00,-3",
                       "An unknown tool letter should write -1000000000.00, Alignment the A angle");
    }

    // Values the same as the last of their field are written from the text kept of them:
    // each record still holds its own values' text, whether the bits, only the text, or only
    // the sign of a zero repeat, one value of three changes, or the text is not kept (values
    // not finite or very long). The sign of a zero is checked on ER, which is not transformed.
    void CheckRepeatedValues(vekIPPOutputHDLRTester& output)
    {
        struct Row
        {
            double x;
            double k; // the direction (0, 0, k), finite: the handler turns it into its system
            double tipRadius;
            const char* text; // X, IJK and ER as written; null: as the Format calls write them
        };
        const double huge = 1e300;
        const double nan = std::nan("");
        const Row rows[] = {
            {1.0, 1.0, 0.5, "1.00000,0.00000000,0.00000000,1.00000000,0.50000"},
            {1.0, 1.0, 0.5, "1.00000,0.00000000,0.00000000,1.00000000,0.50000"},
            {1.000001, 1.000000001, 0.5, "1.00000,0.00000000,0.00000000,1.00000000,0.50000"},
            {1.00001, 0.5, 0.25, "1.00001,0.00000000,0.00000000,0.50000000,0.25000"},
            {2.0, 0.0, 0.0, "2.00000,0.00000000,0.00000000,0.00000000,0.00000"},
            {2.0, 0.0, -0.0, "2.00000,0.00000000,0.00000000,0.00000000,-0.00000"},
            {2.0, 0.0, 0.0, "2.00000,0.00000000,0.00000000,0.00000000,0.00000"},
            {3.0, huge, huge, nullptr},
            {3.0, huge, huge, nullptr},
            {4.0, 3.0, nan, nullptr},
            {4.0, 3.0, nan, nullptr},
            {4.0, 0.0, 0.0, "4.00000,0.00000000,0.00000000,0.00000000,0.00000"},
            {-5.5, 0.0, 0.0, "-5.50000,0.00000000,0.00000000,0.00000000,0.00000"},
            {-5.5, 0.0, 0.0, "-5.50000,0.00000000,0.00000000,0.00000000,0.00000"},
        };
        output.ScanReportFormat().Reset();
        output.ScanReportFormat().Add(new vekToken("X()", 10));   // owned by the format
        output.ScanReportFormat().Add(new vekToken("IJK()", 14)); // owned by the format
        output.ScanReportFormat().Add(new vekToken("ER()", 23));  // owned by the format
        output.ClearResponses();
        vekStringArray expected;
        {
            vekIPPScanDataHDLR handler("00001", &output);
            for (const Row& row : rows)
            {
                vekScanDataTester data;
                data.SetPoint(row.x, 0.0, 0.0);
                data.SetDirection(0.0, 0.0, row.k);
                data.SetTipRadius(row.tipRadius);
                handler.HandleData(data);
                expected.Add(row.text ? vekString(row.text)
                                      : handler.FormatX(row.x) + "," + handler.FormatIJK(vekVector(0.0, 0.0, row.k)) +
                                            "," + handler.FormatER(row.tipRadius));
            }
        }
        if (!Assert(40, output.GetResponses().GetCount() == 1, "The repeated values should make one line"))
            return;
        vekStringArray pieces;
        const vekString& reply = *output.GetResponses().GetAt(0);
        vekString(reply.GetString() + 6).Splice(',', pieces);
        const int count = static_cast<int>(sizeof rows / sizeof rows[0]);
        if (!Assert(41, pieces.GetCount() == 5 * count, "Each point should write its X, IJK and ER"))
            return;
        for (int i = 0; i < count; ++i)
        {
            vekString written = pieces.GetString(5 * i);
            for (int field = 1; field < 5; ++field)
                written += vekString(",") + pieces.GetString(5 * i + field);
            vekString message;
            message.Format("Point %d (X %g, K %g, ER %g) was written wrong", i, rows[i].x, rows[i].k,
                           rows[i].tipRadius);
            AssertText(42, written, expected.GetString(i), message.GetString());
        }
    }

    // Numbers are written without the C library's conversion: every value must still read as
    // C's "%.*f" writes it (std::to_chars fixed), in the Format calls and in the records, over
    // values of every size, both signs and zeros, binary fractions that lie exactly on a tie
    // of the last digit (1/64 with five decimals, 1/512 with eight) and values next to them.
    void CheckFixedText(vekIPPOutputHDLRTester& output)
    {
        struct Row
        {
            const char* name;
            double scale; // values up to this size
            bool binaryFractions; // k / 1024 and its neighbours instead of random values
        };
        const Row rows[] = {
            {"tiny", 1e-9, false},          {"sub-digit", 1e-6, false},   {"small", 1e-3, false},
            {"unit", 1.0, false},           {"machine-sized", 1000.0, false}, {"near-limit", 21474.9, false},
            {"beyond-limit", 3e4, false},   {"large", 1e9, false},        {"huge", 1e20, false},
            {"binary-fraction", 0.0, true},
        };
        std::mt19937_64 random(4711);
        for (const Row& row : rows)
        {
            std::vector<double> values = {0.0, -0.0};
            if (row.binaryFractions)
            {
                for (int k = -3000; k <= 3000; ++k)
                {
                    const double tie = k / 1024.0;
                    values.insert(values.end(), {tie, std::nextafter(tie, -1e9), std::nextafter(tie, 1e9)});
                }
            }
            else
            {
                std::uniform_real_distribution<double> spread(-row.scale, row.scale);
                for (int i = 0; i < 3000; ++i)
                    values.push_back(spread(random));
            }
            CheckFixedValues(output, row.name, values);
        }
    }

    // One row's values: FormatX (five decimals), FormatIJK (eight), and the records of X and
    // IJK read back from the lines, wherever the lines were cut.
    void CheckFixedValues(vekIPPOutputHDLRTester& output, const char* name, const std::vector<double>& values)
    {
        output.ScanReportFormat().Reset();
        output.ScanReportFormat().Add(new vekToken("X()", 10));   // owned by the format
        output.ScanReportFormat().Add(new vekToken("IJK()", 14)); // owned by the format
        output.ClearResponses();
        {
            vekIPPScanDataHDLR handler("1", &output);
            for (const double value : values)
            {
                vekString message;
                message.Format("A %s value %.17g should be written as C writes it", name, value);
                if (!AssertText(50, handler.FormatX(value), Fixed(value, 5), message.GetString()) ||
                    !AssertText(50, handler.FormatIJK(vekVector(value, 0.0, 0.0)),
                                Fixed(value, 8) + ",0.00000000,0.00000000", message.GetString()))
                    return;
                vekScanDataTester data;
                data.SetPoint(value, 0.0, 0.0);
                data.SetDirection(value, 0.0, 0.0);
                handler.HandleData(data);
            }
        }
        vekStringArray pieces;
        for (int i = 0; i < output.GetResponses().GetCount(); ++i)
            vekString(output.GetResponses().GetAt(i)->GetString() + 2).Splice(',', pieces);
        if (!Assert(51, pieces.GetCount() == 4 * static_cast<int>(values.size()),
                    "Each point should write its X and IJK"))
            return;
        for (size_t i = 0; i < values.size(); ++i)
        {
            // The records pass the handler's unit coordinate system: 1 x + 0 y + 0 z, which
            // makes a negative zero a zero and leaves every other value as it is.
            const double converted = values[i] + 0.0;
            const int at = 4 * static_cast<int>(i);
            vekString message;
            message.Format("The record of a %s value %.17g should hold it as C writes it", name, values[i]);
            if (!AssertText(51, pieces.GetString(at), Fixed(converted, 5), message.GetString()) ||
                !AssertText(51, pieces.GetString(at + 1), Fixed(converted, 8), message.GetString()))
                return;
        }
    }

    static vekString Fixed(double value, int decimals)
    {
        char text[400];
        const std::to_chars_result result =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        return vekString(text, static_cast<int>(result.ptr - text));
    }

    void CheckTiming(vekIPPOutputHDLRTester& output)
    {
        UseXOnly(output);
        vekUTestProcessorTimer timer;
        {
            vekIPPScanDataHDLR handler("00001", &output);
            for (int i = 0; i < 10000; ++i)
            {
                vekScanDataTester data;
                handler.HandleData(data);
            }
        }
        AssertFactoredTime(28, timer.GetElapsed(), 0.275, "10k points test");
        Assert(28, output.GetResponses().GetCount() == 50, "10000 points should make 50 lines of 200");
    }
};

VEK_REGISTER_UTEST(vekIPPScanDataHDLRUTest);
