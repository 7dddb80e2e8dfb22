/*
 * Lays out measured data as text in columns whose widths follow from the decimal counts. Report
 * calls BeginReport, which checks the file and clears m_writeFailed, then hands over to the base
 * class and answers from that flag. Every line passes through WriteLineAsIs, which sets the flag
 * on a failed write and does not clear it, so the sections need no checks of their own. The
 * sections read the current data through GetMeasuredData and cope with null.
 */
#include "vekTXTDataReporter.h"

#include "vekCoordinateSystem.h"
#include "vekErrorInfo.h"
#include "vekErrorMGR.h"
#include "vekMeasSinglePt.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredError.h"
#include "vekSignlessZero.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace
{
constexpr const char* kTitleIndent = "      ";
} // namespace

vekTXTDataReporter::vekTXTDataReporter(const char* suffix) : vekDataReporter(suffix)
{
}

vekTXTDataReporter::~vekTXTDataReporter() = default;

// The whole tag must convert: "12" gives 12, while "12a" and an empty tag give the count.
int vekTXTDataReporter::GetPointNumber(const vekMeasuredData& item, int count)
{
    const char* tag = item.GetTagConst().GetTag().GetString();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an older value would be
    // taken for a failure.
    errno = 0;
    const long number = std::strtol(tag, &end, 10);
    // Where long has 64 bits, a tag such as 3000000000 converts without an error, so the int range
    // needs a test of its own.
    if (end == tag || *end != 0 || errno != 0 || number < INT_MIN || number > INT_MAX)
        return count;
    return static_cast<int>(number);
}

const vekMeasuredDataCO* vekTXTDataReporter::GetMeasuredData() const
{
    // The cast is unchecked: the data handed to this reporter must be a vekMeasuredDataCO or null.
    return static_cast<const vekMeasuredDataCO*>(GetData());
}

bool vekTXTDataReporter::BeginReport()
{
    if (!IsReady())
    {
        vekErrorMGR::Report("Report not written: the output file is not open", GetFileName().GetString(), -1, -1,
                            vekSEVERITY_MESSAGE);
        return false;
    }
    m_writeFailed = false;
    return true;
}

bool vekTXTDataReporter::Report()
{
    if (!BeginReport())
        return false;
    vekDataReporter::Report();
    return AllLinesWritten();
}

// A blank in place of the sign keeps the width: "-0.0000" and " 0.0000" both take seven
// characters, so the columns to the right do not move.
void vekTXTDataReporter::WriteLine(const char* text)
{
    WriteLineAsIs(vekSignlessZero::ApplyInColumns(vekString(text)).GetString());
}

void vekTXTDataReporter::WriteLineAsIs(const char* text)
{
    // An empty text skips the first write and gives a bare line end. When the text fails, the line
    // end is not tried.
    if (!IsWritable() || (*text != 0 && !WriteString(text)) || !WriteString("\r\n", true))
        m_writeFailed = true;
}

void vekTXTDataReporter::WriteTitle(const char* title, const char* underline)
{
    WriteLine("");
    WriteLine((vekString(kTitleIndent) + title).GetString());
    WriteLine((vekString(kTitleIndent) + underline).GetString());
}

void vekTXTDataReporter::WriteRuler(int count, const char* indent)
{
    vekString line(indent);
    line += "  ";
    // A count of 27 gives two blanks and 25 signs, 27 characters after the indent; a count of 2 or
    // less gives no sign at all.
    for (int i = 2; i < count; ++i)
        line.AppendChar('=');
    WriteLine(line.GetString());
}

void vekTXTDataReporter::ReportAlignment()
{
    if (const vekMeasuredDataCO* data = GetMeasuredData())
        AddCoordinateSystemTitled("Fitting Alignment:", data->GetAlignmentSystem());
}

void vekTXTDataReporter::ReportFitResult()
{
    if (const vekMeasuredDataCO* data = GetMeasuredData())
        AddCoordinateSystemTitled("Fitting Result:", data->GetFitSystem());
}

void vekTXTDataReporter::AddCoordinateSystemTitled(const char* title, const vekCoordinateSystem& system)
{
    vekString text;
    text.Format("%s  %s", title, system.GetName().GetString());
    WriteLine("");
    WriteLine((vekString(kTitleIndent) + text).GetString());
    // The four blanks and the ruler's own two match the title's indent, and the added 2 makes up
    // for those the ruler takes off. A title of 20 characters is thus underlined by 20 signs.
    WriteRuler(text.Length() + 2, "    ");
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    system.GetDefaultEulerAngles(a, b, c);
    const int angular = GetMiddlePrecision();
    const int linear = GetCoordinatePrecision();
    vekString line;
    // Each ".*" takes its decimal count from the int argument before the value, so counts and
    // values must stay in pairs.
    line.Format("%s A %10.*lf B %10.*lf C %10.*lf", "  Rotation    :", angular, a, angular, b, angular, c);
    WriteLine(line.GetString());
    const vekCoordinate& origin = system.GetOrigin();
    line.Format("%s X %10.*lf Y %10.*lf Z %10.*lf", "  Translation :", linear, origin.GetX(), linear, origin.GetY(),
                linear, origin.GetZ());
    WriteLine(line.GetString());
}

void vekTXTDataReporter::ReportNominalPoints()
{
    const vekMeasuredDataCO* data = GetMeasuredData();
    if (data == nullptr || data->GetCount() == 0)
        return;
    // Columns are four wider than their decimals: with 4 decimals, "-12.3456" just fills the 8
    // characters. Longer numbers are not cut but push the rest of the line to the right.
    const int l = GetCoordinatePrecision();
    const int v = GetVectorPrecision();
    WriteTitle("Nominal Values", "==============");
    vekString line;
    line.Format("%*c %*s %*s %*s %*s %*s %*s %*s", 4, 'N', l + 4, "- X -", l + 4, "- Y -", l + 4, "- Z -", v + 4,
                "- I -", v + 4, "- J -", v + 4, "- K -", l + 4, "- O -");
    WriteLine(line.GetString());
    // This is the line's width: 4 for the number, 7 blanks, 4 columns of l + 4 and 3 of v + 4.
    // With l = 4 and v = 6 that makes 73. A new column must be added to this sum too.
    WriteRuler(3 * v + 4 * l + 39);
    int count = 0;
    for (int i = 0; i < data->GetCount(); ++i)
    {
        const auto* point = dynamic_cast<const vekMeasSinglePt*>(data->GetAt(i));
        if (point == nullptr)
            continue;
        const vekVPoint& nominal = point->GetNominal();
        const vekCoordinate& p = nominal.GetPoint();
        const vekVector& n = nominal.GetVector();
        // The running count advances for single points only, whether or not the tag replaces it.
        line.Format("%*d %*.*lf %*.*lf %*.*lf %*.*lf %*.*lf %*.*lf %*.*lf", 4, GetPointNumber(*point, ++count), l + 4,
                    l, p.GetX(), l + 4, l, p.GetY(), l + 4, l, p.GetZ(), v + 4, v, n.GetI(), v + 4, v, n.GetJ(), v + 4,
                    v, n.GetK(), l + 4, l, point->GetSurfaceOffset());
        WriteLine(line.GetString());
    }
}

void vekTXTDataReporter::ReportErrorPoints()
{
    const vekMeasuredDataCO* data = GetMeasuredData();
    if (data == nullptr || data->GetErrorsConst().GetCount() == 0)
        return;
    const vekMeasuredErrorCO& errors = data->GetErrorsConst();
    const int l = GetCoordinatePrecision();
    WriteTitle("Error Values", "============");
    vekString line;
    line.Format("%*c %*s %*s %*s %*s %*s %*s", 4, 'N', l + 4, "- dX -", l + 4, "- dY -", l + 4, "- dZ -", l + 4, "- U -",
                l + 4, "- L -", l + 4, "- D -");
    WriteLine(line.GetString());
    // The numbers take 6 * l + 34 characters with their blanks; the other 12 reach over the
    // graphic behind them.
    WriteRuler(6 * l + 46);
    // Error i belongs to item i, and the shorter of the two lists ends the table.
    for (int i = 0; i < data->GetCount() && i < errors.GetCount(); ++i)
    {
        const vekMeasuredError& error = *errors.GetAt(i);
        const int number = GetPointNumber(*data->GetAt(i), i + 1);
        if (error.IsValid())
        {
            double dx = 0.0;
            double dy = 0.0;
            double dz = 0.0;
            error.GetDeviations(dx, dy, dz);
            vekString graphic;
            error.GetGraphic(l, graphic);
            line.Format("%*d %*.*lf %*.*lf %*.*lf %*.*lf %*.*lf %*.*lf %s", 4, number, l + 4, l, dx, l + 4, l, dy, l + 4,
                        l, dz, l + 4, l, error.GetTolerance().GetUpper(), l + 4, l, error.GetTolerance().GetLower(),
                        l + 4, l, error.GetError(), graphic.GetString());
        }
        else
        {
            // An invalid error has no deviations to show, so its point's coordinates fill the
            // first three columns.
            const vekCoordinate& p = error.GetPoint();
            line.Format("%*d %*.*lf %*.*lf %*.*lf %s", 4, number, l + 4, l, p.GetX(), l + 4, l, p.GetY(), l + 4, l,
                        p.GetZ(), "Invalid Error");
        }
        WriteLine(line.GetString());
    }
}

void vekTXTDataReporter::ReportStatistics()
{
    // Without data these zeros are printed, so the section is never left out.
    double mean = 0.0;
    double range = 0.0;
    double deviation = 0.0;
    double meanSquare = 0.0;
    if (const vekMeasuredDataCO* data = GetMeasuredData())
        data->GetErrorsConst().CalculateStatistics(mean, range, deviation, meanSquare);
    const int l = GetCoordinatePrecision();
    WriteTitle("Statistical Data", "================");
    vekString line;
    // The header is 8 + 1 + 8 + 2 + 8 = 27 characters wide, which is the ruler's count.
    line.Format("%*s %*s  %*s", 8, "Mean", 8, "Range", 8, "Std Dev");
    WriteLine(line.GetString());
    WriteRuler(27);
    line.Format("%*.*lf %*.*lf %*.*lf", 8, l, mean, 8, l, range, 8, l, deviation);
    WriteLine(line.GetString());
}
