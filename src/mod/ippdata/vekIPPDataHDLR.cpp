/*
 * Turns scan points into comma-separated text and passes finished lines to the output handler.
 * AddPoint converts the point, lets AppendField write the format's fields behind the text already
 * buffered, and moves the new record to a fresh line when the old one has no room. Output and the
 * destructor send what is left through Flush. They all work on the one response buffer, in which a
 * record has to end with a comma because Flush cuts the last character.
 */
#include "vekIPPDataHDLR.h"

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekIPPDataParser.h"
#include "vekIPPRecordText.h"
#include "vekOutputHDLRBase.h"
#include "vekScanData.h"
#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekVector.h"

#include <cstring>

vekIPPDataHDLR::vekIPPDataHDLR(const vekString& tag, vekOutputHDLRBase* outputHandler, vekDataFilter* filter)
    : vekScanDataHDLR(filter, outputHandler), m_tag(tag), m_coordinateSystem(std::make_unique<vekCoordinateSystem>())
{
}

vekIPPDataHDLR::~vekIPPDataHDLR()
{
    // Derived overrides are gone by the time this destructor runs, so the call names the version
    // that executes. The output handler must still be alive here.
    vekIPPDataHDLR::Flush();
}

const vekTokenCO& vekIPPDataHDLR::EmptyFormat()
{
    static const vekTokenCO empty(true);
    return empty;
}

bool vekIPPDataHDLR::Output()
{
    Flush();
    return true;
}

bool vekIPPDataHDLR::GetToolAngle(const vekToken& token, vekScanData& data, char& letter, double& angle)
{
    const vekString& text = token.GetText();
    letter = 0;
    // Six characters are the shortest match, as in "Tool.A", and guarantee that index 5 holds a
    // letter.
    if (text.Length() < 6 || std::strncmp(text.GetString(), "Tool.", 5) != 0)
        return false;
    letter = text.GetString()[5];
    switch (letter)
    {
    case 'A':
        angle = data.GetToolA();
        return true;
    case 'B':
        angle = data.GetToolB();
        return true;
    case 'C':
        angle = data.GetToolC();
        return true;
    default:
        return false;
    }
}

void vekIPPDataHDLR::AddPoint(vekScanData& data)
{
    vekOutputHDLRBase* output = GetOutputHandler();
    if (output == nullptr)
        return;
    IncrementCount();
    // The handler gets the coordinate system before the point is converted, so an adjustment it
    // makes for the rotary angle already applies to this point.
    output->OnRotaryValue(data.GetW(), m_coordinateSystem.get());

    vekCoordinate point(data.GetX(), data.GetY(), data.GetZ());
    vekVector direction(data.GetI(), data.GetJ(), data.GetK());
    m_coordinateSystem->PointToCsy(point);
    m_coordinateSystem->VectorToCsy(direction);

    // The record is collected apart and appended in one piece behind the buffered line, whose
    // room is reserved for the longest line: no text per point. A record that does not fit
    // goes out on the next line.
    vekString& line = GetResponse();
    const int start = line.Length();
    {
        vekIPPRecordText record(line);
        const vekTokenCO& format = GetFormat();
        const int fields = format.GetCount();
        for (int i = 0; i < fields; ++i)
        {
            const vekToken* token = format.GetAt(i);
            // A missing token leaves not even a comma, while an unknown category still gets one
            // and keeps the later fields in their places.
            if (token == nullptr)
                continue;
            AppendField(record, *token, data, point, direction);
            record.AppendChar(',');
        }
    }

    // With start 40 and a length of 75 that is too long, the 35 new characters are copied, the old
    // 40 go out without their comma, and the copy opens the next line. The copy must come before
    // Truncate. A record that is too long by itself has start 0 and stays whole.
    if (start > 0 && GetRemainingLength() < 0)
    {
        const vekString record(line.GetString() + start, line.Length() - start);
        line.Truncate(start);
        Flush();
        GetResponse() += record;
    }
}

void vekIPPDataHDLR::AppendField(vekIPPRecordText& record, const vekToken& token, vekScanData& data,
                                 const vekCoordinate& point, const vekVector& direction)
{
    switch (token.GetCategory())
    {
    case vekIPPDataParser::FIELD_X:
        record.Append(FormatX(point.GetX()));
        break;
    case vekIPPDataParser::FIELD_Y:
        record.Append(FormatY(point.GetY()));
        break;
    case vekIPPDataParser::FIELD_Z:
        record.Append(FormatZ(point.GetZ()));
        break;
    case vekIPPDataParser::FIELD_IJK:
        record.Append(FormatIJK(direction));
        break;
    case vekIPPDataParser::FIELD_ER:
        record.Append(FormatER(data.GetTipRadius()));
        break;
    case vekIPPDataParser::FIELD_Q:
        record.Append(FormatQ(static_cast<short>(data.GetQ())));
        break;
    case vekIPPDataParser::FIELD_IJKACT:
        record.Append(FormatIJKAct(data.GetIJKAct()));
        break;
    case vekIPPDataParser::FIELD_R:
        record.Append(FormatR(data.GetW()));
        break;
    case vekIPPDataParser::FIELD_TOOL:
        record.Append(FormatTool(token, data));
        break;
    case vekIPPDataParser::FIELD_ROTATIONAL_CORRECTIONS:
        record.Append(FormatRotationalCorrections(data.GetRotCorrA(), data.GetRotCorrB(), data.GetRotCorrC()));
        break;
    default:
        break; // an unknown field stays empty
    }
}

void vekIPPDataHDLR::Flush()
{
    vekString& line = GetResponse();
    if (line.IsEmpty())
        return;
    // The empty check above keeps this length from becoming -1.
    line.Truncate(line.Length() - 1);
    if (GetOutputHandler() != nullptr)
        GetOutputHandler()->WriteData(m_tag, line);
    ClearResponse();
    ResetCount();
}
