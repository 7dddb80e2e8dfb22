/*
 * Turns a table of numbers into surface points, appending to m_target one point for each line with
 * seven numbers and an invalid one for each line with none. Other lines only set the error kept by
 * the base class; the loop goes on, and Read answers from that error at the end.
 */
#include "vekXIODataReader.h"

#include "vekDataTag.h"
#include "vekErrorMGR.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"

#include <cmath>

namespace
{
constexpr int NUMBERS = 7;
} // namespace

vekXIODataReader::vekXIODataReader(const char* fileName, vekMeasuredDataCO& target)
    : vekMSRDataReader(fileName, target)
{
}

vekXIODataReader::~vekXIODataReader() = default;

bool vekXIODataReader::Read()
{
    if (!IsOpen())
    {
        SetError(ERROR_NO_FILE, 0);
        vekErrorMGR::Add("Failed to start reader");
        return false;
    }
    SetLineNumber(0);
    SetError(0, 0);
    int items = 0;
    char buffer[LINE_BUFFER];
    vekStringArray tokens;
    int32_t status = vekFILE_LINE_READ;
    while (ReadNextLine(buffer, status))
    {
        vekString line(buffer);
        if (line.IsBlank())
            continue;
        line.ReplaceChar(',', ' ');
        SetLineNumber(GetLineNumber() + 1);
        SplitTokens(line, tokens);
        double values[NUMBERS] = {};
        int count = 0;
        // Only the first seven tokens are looked at, and one that is no number is skipped. "P1 1 2
        // 3 4 5 6 7" therefore yields six numbers and counts as incomplete.
        for (int i = 0; i < NUMBERS && i < tokens.GetCount(); ++i)
            if (ReadNumber(tokens.GetString(i).GetString(), values[count]))
                ++count;

        vekMeasSurfPt800 item;
        if (count == NUMBERS)
        {
            const vekCoordinate nominal(values[0], values[1], values[2]);
            vekVector vector(values[3], values[4], values[5]);
            // A direction of nearly no length is left as it is, since dividing by its length would
            // give useless values.
            if (vector.GetLength() > 1e-9)
                vector.Normalise();
            vector.Reverse();
            const double offset = values[6];
            // Point 1 2 3, direction 0 0 2 and offset 0.5 give the vector 0 0 -1 and the touch
            // point 1 2 2.5.
            const vekCoordinate touch(nominal.GetX() + vector.GetI() * offset, nominal.GetY() + vector.GetJ() * offset,
                                      nominal.GetZ() + vector.GetK() * offset);
            item.Set(nominal, vector, offset, touch, 0.0);
            // Tags count complete lines only, so a header does not use up a number.
            item.SetTag(vekDataTag(++items));
            m_target.AddClone(item);
        }
        else if (count == 0)
        {
            item.SetValid(false);
            m_target.AddClone(item);
        }
        else
        {
            const int32_t firstBad = GetErrorCode() == ERROR_MISSING_DATA ? GetErrorLine() : GetLineNumber();
            ReportError(ERROR_MISSING_DATA, "Missing XIO data");
            SetError(ERROR_MISSING_DATA, firstBad);
        }
    }
    // Checked last, so a failed read takes precedence over missing data.
    if (status == vekFILE_READ_FAILED)
        ReportError(ERROR_READ_FAILED, "Failed to read the file");
    return GetErrorCode() == 0;
}
