/*
 * Stateless checks and arithmetic for moves and scans, worked on the text of a command's arguments
 * or on the numbers read from it. A refusal is a finished error line and a pass is an empty
 * string, so the text can go out as it stands. Curves take the longest path: CurvePoints turns the
 * format into offsets, walks the data point by point through its checks, with AnchorError among
 * them for sections, and lets TurnsHead judge the whole curve at the end. CurveError runs that
 * same path and keeps only the verdict. StepCount serves both to refuse a scan and to lay out its
 * points.
 */
#include "IppSimGeometry.h"

#include "IppSimText.h"

#include <cmath>
#include <cstdio>

namespace ippsim {

void PartAxes(const std::vector<double>& csy, double axes[3][3])
{
    // The angles are elements 3 to 5, after the origin, so csy must hold six values.
    const double radians = 3.14159265358979323846 / 180.0;
    const double ca = std::cos(csy[3] * radians), sa = std::sin(csy[3] * radians);
    const double cb = std::cos(csy[4] * radians), sb = std::sin(csy[4] * radians);
    const double cc = std::cos(csy[5] * radians), sc = std::sin(csy[5] * radians);
    // Columns of Rz(second) * Rx(first) * Rz(third), written as rows.
    const double m[3][3] = {{cb * cc - sb * ca * sc, -cb * sc - sb * ca * cc, sb * sa},
                            {sb * cc + cb * ca * sc, -sb * sc + cb * ca * cc, -cb * sa},
                            {sa * sc, sa * cc, ca}};
    // The matrix has the part's axes as columns, so it is transposed here to make axes[0] the
    // part's X axis. A row times a machine vector then gives the component along that axis. With
    // only the third angle set, to 90, axes[0] is (0, 1, 0): the part's X runs along the machine's
    // Y.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            axes[row][column] = m[column][row];
}

bool IsScan(const std::string& name)
{
    // rfind with position 0 is a prefix test. Letter case counts here, and a name that starts with
    // "Scan" still fails when it holds "Hint" or "Density".
    return (name.rfind("Scan", 0) == 0 || name == "YQScanOnSurface" || name == "YQScanOnSection") && name.find("Hint") == std::string::npos &&
           name.find("Density") == std::string::npos;
}

std::string CurveError(const std::string& arguments, bool section)
{
    std::vector<std::vector<double>> points;
    std::string error;
    // The points are thrown away; only the verdict matters here.
    CurvePoints(arguments, points, &error, section);
    return error;
}

std::string AnchorError(int tag, int rotational, int translational)
{
    // An odd count means a rotational pair is open, and this comes first so that a translational
    // anchor inside it gets its own message. The two checks below look at no tag: any point after
    // a closed pair or after a translational anchor is refused. Tags 3, 1, 3 pass, and a fourth
    // point of any kind gives 3009.
    if (tag == 2 && rotational % 2 == 1)
        return ErrorLine(3, 509, "[3008] Translational Anchor inbetween two Rotational Anchors", "Bad Argument");
    if (rotational >= 2)
        return ErrorLine(3, 509, "[3009] Max Number of Rotational Anchors exceeded", "Bad Argument");
    if (translational >= 1)
        return ErrorLine(3, 509, "[3010] Max Number of Translational Anchors exceeded", "Bad Argument");
    return std::string();
}

double Distance(const std::vector<double>& a, const std::vector<double>& b)
{
    return std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
}

// Works in two passes: the format gives each field's offset within a record, then the data are
// read one record at a time. Points are appended, so the caller passes an empty list. With a null
// `error` a bad curve shows only as an empty list.
void CurvePoints(const std::string& arguments, std::vector<std::vector<double>>& points, std::string* error,
                 bool section)
{
    const size_t formatAt = arguments.find("Format(");
    // The format's own list: from "Format(" to its matching parenthesis.
    std::string list;
    if (formatAt != std::string::npos)
    {
        // Starts behind the seven characters of "Format(". The fields carry parentheses of their
        // own, so only a closing one at depth 0 ends the list: "Format(X(),Y()),Data(" gives
        // "X(),Y()".
        int depth = 0;
        for (size_t at = formatAt + 7; at < arguments.size(); ++at)
        {
            const char c = arguments[at];
            if (c == ')' && depth == 0)
                break;
            depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            list += c;
        }
    }
    // Counts the values passed so far, so a field's offset is the count before its own values are
    // added. For X, Y, Z, IJK, tag, Speed the tag is at 6, the speed at 7, and a record has 8
    // values. An offset of -1 means the format lacks the field.
    size_t record = 0;
    long speedAt = -1;
    long pitchAt = -1;
    long tagAt = -1;
    long primaryAt = -1;
    long secondaryAt = -1;
    for (const std::string& field : FieldNames(list))
    {
        if (SameText(field, "Speed"))
            speedAt = static_cast<long>(record);
        if (SameText(field, "StepW"))
            pitchAt = static_cast<long>(record);
        if (SameText(field, "tag"))
            tagAt = static_cast<long>(record);
        if (SameText(field, "pi"))
            primaryAt = static_cast<long>(record);
        if (SameText(field, "si"))
            secondaryAt = static_cast<long>(record);
        record += SameText(field, "IJK") ? 3 : 1;
    }
    const size_t data = arguments.find("Data(");
    const std::vector<double> values = data != std::string::npos ? Numbers(arguments.substr(data)) : std::vector<double>();
    auto fail = [&](const std::string& line) {
        if (error != nullptr)
            *error = line;
        points.clear();
    };
    auto noLength = [&](size_t at) {
        // Data that end before the third component count as a vector without length, which also
        // keeps the reads within the list.
        return at + 2 >= values.size() || std::fabs(values[at]) + std::fabs(values[at + 1]) + std::fabs(values[at + 2]) < 1e-12;
    };
    // The loop below reads six values a point, so a shorter format is taken as seven. A record of
    // 0 would never move that loop on, and would divide by zero in the remainder check after it.
    if (record < 6)
        record = 7;
    static const char* const KNOWN[] = {"X", "Y", "Z", "IJK", "tag", "pi", "pj", "pk", "si", "sj", "sk", "Speed", "StepW"};
    for (const std::string& field : FieldNames(list))
    {
        bool known = false;
        for (const char* name : KNOWN)
            known = known || SameText(field, name);
        if (!known)
        {
            // A field without a known width would shift the offsets behind it, so it is refused by
            // name before any value is judged.
            fail(ErrorLine(3, 502, field, "Incorrect arguments"));
            return;
        }
    }
    int rotational = 0;
    int translational = 0;
    // Only the first six values of a record are sure to exist here; later fields are compared with
    // the end of the data one by one. With 7 values a point and 13 sent, the second point is still
    // read, its tag taken as 1, and the remainder of 6 then refuses the curve.
    for (size_t at = 0; at + 6 <= values.size(); at += record)
    {
        char text[160];
        // The secondary vector stands at right angles to the primary one.
        if (primaryAt >= 0 && secondaryAt >= 0 && !noLength(at + primaryAt) && !noLength(at + secondaryAt))
        {
            const double* p = &values[at + primaryAt];
            const double* q = &values[at + secondaryAt];
            const double dot = p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
            const double lengths = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) * std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
            // Dividing by both lengths makes this a limit on the cosine, so the vectors need not
            // be of unit length. (0,0,1) with (1,0,0.02) has a cosine of about 0.02, above 0.01,
            // and is refused.
            if (std::fabs(dot) > 0.01 * lengths)
            {
                fail(ErrorLine(3, 509, "[7006] Secondary vector not valid for this primary vector", "Bad Argument"));
                return;
            }
        }
        // The tag says whether the point is touched (+1) or passed (-1); a cross-section
        // scan also has anchors (2 and 3).
        const double tag = tagAt >= 0 && at + tagAt < values.size() ? values[at + tagAt] : 1.0;
        if (std::fabs(tag) != 1.0 && !(section && (tag == 2.0 || tag == 3.0)))
        {
            std::snprintf(text, sizeof text, "[3004] Invalid tag \"%g\", must be +1 or -1", tag);
            fail(ErrorLine(3, 509, text, "Bad Argument"));
            return;
        }
        if (primaryAt >= 0 && noLength(at + primaryAt))
        {
            fail(ErrorLine(3, 509, "[5179] Primary Alignment Formed Badly", "Bad Argument"));
            return;
        }
        if (secondaryAt >= 0 && noLength(at + secondaryAt))
        {
            fail(ErrorLine(3, 509, "[5180] Secondary Alignment Formed Badly", "Bad Argument"));
            return;
        }
        // The per-point speed lies within the range of ScanPar.KSpeed (above 0, at most
        // 500 mm/s offline); the pitch must be above 0.
        if (speedAt >= 0 && at + speedAt < values.size() && (values[at + speedAt] <= 0.0 || values[at + speedAt] > 500.0))
        {
            std::snprintf(text, sizeof text, "[3005] Speed out of Range of ScanPar.KSpeed (%.2f)", values[at + speedAt]);
            if (error != nullptr)
                *error = ErrorLine(3, 510, text, "Bad Property");
            points.clear();
            return;
        }
        if (pitchAt >= 0 && at + pitchAt < values.size() && values[at + pitchAt] <= 0.0)
        {
            std::snprintf(text, sizeof text, "[3006] Point pitch too low (%.2f)", values[at + pitchAt]);
            if (error != nullptr)
                *error = ErrorLine(3, 510, text, "Bad Property");
            points.clear();
            return;
        }
        if (section)
        {
            // The tag has passed the exact comparison above, so the cast loses nothing. The counts
            // are raised only after the check, because AnchorError expects the anchors before this
            // point.
            const std::string anchor = AnchorError(static_cast<int>(tag), rotational, translational);
            if (!anchor.empty())
            {
                fail(anchor);
                return;
            }
            rotational += tag == 3.0 ? 1 : 0;
            translational += tag == 2.0 ? 1 : 0;
        }
        // A point holds eight values: position in 0 to 2, direction in 3 to 5, pitch in 6 and
        // speed in 7. A pitch or speed of 0 means none was given, which the scan code tests for.
        points.push_back({values[at], values[at + 1], values[at + 2], values[at + 3], values[at + 4], values[at + 5],
                          pitchAt >= 0 && at + pitchAt < values.size() ? values[at + pitchAt] : 0.0,
                          speedAt >= 0 && at + speedAt < values.size() ? values[at + speedAt] : 0.0});
    }
    // Whole points only, and at least two of them.
    if (values.size() % record != 0)
        fail(ErrorLine(3, 509, "[7005] The data do not make whole points of the format", "Bad Argument"));
    else if (points.size() < 2)
        fail(ErrorLine(3, 509, "[7002] A curve needs two points or more", "Bad Argument"));
    else if (primaryAt >= 0 && secondaryAt < 0 && TurnsHead(values, record, static_cast<size_t>(primaryAt)))
        fail(ErrorLine(3, 509, "[7003] Head orientation cannot change along a curve of primary vectors only", "Bad Argument"));
}

bool TurnsHead(const std::vector<double>& values, size_t record, size_t primaryAt)
{
    // The first record must be whole up to its primary vector; CurvePoints calls this only with
    // two points or more.
    const double* first = &values[primaryAt];
    const double firstLength = std::sqrt(first[0] * first[0] + first[1] * first[1] + first[2] * first[2]);
    for (size_t at = record; at + primaryAt + 2 < values.size(); at += record)
    {
        const double* p = &values[at + primaryAt];
        const double length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        const double dot = first[0] * p[0] + first[1] * p[1] + first[2] * p[2];
        // Scaling by both lengths compares directions alone. (0,0,1) and (0,0,2) agree, while
        // (0,0,1) and (0,1,1) give 1 against about 1.414 and count as a turn. The small margin
        // absorbs rounding.
        if (dot < (1.0 - 1e-9) * firstLength * length)
            return true;
    }
    return false;
}

double StepCount(const std::string& name, const std::vector<double>& v)
{
    // The count stays a double so that a huge one can be compared with MAX_SCAN_STEPS before
    // anything casts it to int.
    if (name == "ScanOnLine" && v.size() >= 10 && v[9] > 0.0)
    {
        const double dx = v[3] - v[0], dy = v[4] - v[1], dz = v[5] - v[2];
        // The added 1e-9 rescues whole quotients that rounding leaves just short: 0.3 / 0.1 comes
        // out slightly under 3 and would floor to 2.
        return std::floor(std::sqrt(dx * dx + dy * dy + dz * dz) / v[9] + 1e-9);
    }
    // Value 9 is the angle and 11 the step angle; their signs do not matter, so 90 with a step of
    // -10 gives 9 steps.
    if (((name == "ScanOnCircle" && v.size() >= 12) || (name == "ScanOnHelix" && v.size() >= 13)) && v[11] != 0.0)
        return std::floor(std::fabs(v[9] / v[11]) + 1e-9);
    return 0.0;
}

std::string GoToError(const std::string& arguments)
{
    static const char* const AXES[] = {"X", "Y", "Z", "R", "Tool.A", "Tool.B", "Tool.C", "Tool.Alignment", "IJK"};
    for (const std::string& argument : Arguments(arguments))
    {
        const size_t open = argument.find('(');
        int depth = 0;
        for (char c : argument)
            depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        bool known = false;
        for (const char* axis : AXES)
            known = known || (open != std::string::npos && SameText(argument.substr(0, open), axis));
        // The name must stand before the first parenthesis, the parentheses must balance and the
        // last character must close them, so "X(1" is refused.
        if (!known || depth != 0 || argument.back() != ')')
            return ErrorLine(3, 502, argument, "Incorrect arguments");
    }
    double angle = 0.0;
    const std::string a = Field(arguments, "Tool.A");
    const std::string b = Field(arguments, "Tool.B");
    // The limits themselves are allowed: an A of 115 passes and 115.1 is refused.
    if ((!a.empty() && ReadNumber(a, angle) && std::fabs(angle) > 115.0) ||
        (!b.empty() && ReadNumber(b, angle) && std::fabs(angle) > 180.0))
        return ErrorLine(2, 2505, "", "Specified angle out of range");
    return std::string();
}

std::string CsyNameError(const std::string& name)
{
    // An empty name and one of blanks alone both count as none given.
    if (name.find_first_not_of(' ') == std::string::npos)
        return ErrorLine(3, 502, "No arguments provided", "Incorrect arguments");
    if (name == "JogDisplayCsy")
        return ErrorLine(3, 506, name, "Argument not supported");
    if (name != "MachineCsy" && name != "MoveableMachineCsy" && name != "MultipleArmCsy" && name != "PartCsy")
        return ErrorLine(3, 502, name, "Incorrect arguments");
    return std::string();
}

std::string Transformation(const char* name, const std::vector<double>& values)
{
    std::string text = std::string(name) + "(";
    // The first value follows a blank and the others a comma and a blank, so 1 and 2 give "Name(
    // 1.00000, 2.00000)"; no values give "Name()".
    for (size_t i = 0; i < values.size(); ++i)
        text += (i > 0 ? ", " : " ") + Fixed(values[i], 5);
    return text + ")";
}

} // namespace ippsim
