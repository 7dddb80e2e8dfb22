/*
 * Turns the sections of a profile into comma-separated numbers, led by the tokens of the format
 * list. MakeData walks the sections and, within each, the tokens; AppendField writes one field and
 * tells through taken how far to move on in the list. The result of a call is gathered apart and
 * joined to m_data only when every field has been written, so several profiles can be added one
 * after the other until ClearData.
 */
#include "vekProfileDataMaker.h"

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekError.h"
#include "vekHeadOrientation.h"
#include "vekIPPDataParser.h"
#include "vekIPPUtilsError.h"
#include "vekSurfaceProfileCO.h"
#include "vekSurfaceProfileSection.h"
#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekUnits.h"
#include "vekVector.h"

namespace
{
// Category of the format tokens that are told apart by their text instead of by a category of
// their own.
constexpr int WORD = 40;

void AppendLength(vekString& text, double value)
{
    vekString field;
    field.Format("%.*f", vekUnits::GetLengthDecimals(), value);
    text += field;
}

void AppendDirection(vekString& text, const vekVector& vector)
{
    const int decimals = vekUnits::GetEditDecimals();
    vekString field;
    field.Format("%.*f,%.*f,%.*f", decimals, vector.GetI(), decimals, vector.GetJ(), decimals, vector.GetK());
    text += field;
}
} // namespace

vekProfileDataMaker::vekProfileDataMaker(const vekTokenCO* format, const vekCoordinateSystem& coordinateSystem)
    : m_format(format), m_coordinateSystem(std::make_unique<vekCoordinateSystem>(coordinateSystem))
{
}

vekProfileDataMaker::~vekProfileDataMaker() = default;

vekError vekProfileDataMaker::AppendField(const vekSurfaceProfileSection& section, int index, vekString& text,
                                          int& taken) const
{
    taken = 1;
    const vekToken* token = m_format->GetAt(index);
    // The conversion works on a copy of the position, so the section keeps its own coordinates.
    vekCoordinate point = section.GetPosition();
    m_coordinateSystem->PointToCsy(point);
    switch (token->GetCategory())
    {
    case vekIPPDataParser::FIELD_X:
        AppendLength(text, point.GetX());
        return vekError();
    case vekIPPDataParser::FIELD_Y:
        AppendLength(text, point.GetY());
        return vekError();
    case vekIPPDataParser::FIELD_Z:
        AppendLength(text, point.GetZ());
        return vekError();
    case vekIPPDataParser::FIELD_IJK:
    {
        vekVector vector = section.GetVector();
        m_coordinateSystem->VectorToCsy(vector);
        AppendDirection(text, vector);
        return vekError();
    }
    case WORD:
        break;
    default:
        return vekError(vekIPPUTILS_INVALID_FORMAT, token->GetText() + " is an unknown Token for Format()");
    }

    const vekString& word = token->GetText();
    if (word == "tag")
        text.AppendInt(section.GetTag());
    else if (word == "Speed")
        AppendLength(text, section.GetMoveSpeed());
    else if (word == "StepW")
        AppendLength(text, section.GetPointPitch());
    else if (word == "pi" || word == "si")
    {
        const vekVector down(0.0, 0.0, -1.0);
        vekVector primary;
        vekVector secondary;
        // Both directions come from one call, but only the secondary one is used from it; the "pi"
        // branch works out its own primary.
        section.GetHeadOrientation().CalcPrimaryAndSecondary(down, primary, secondary);
        if (word == "pi")
        {
            // The primary direction is the down vector turned by the head orientation and then
            // reversed, so it points the opposite way to the turned vector.
            primary = section.GetHeadOrientation().RotateToOrientation(down);
            primary = vekVector(-primary.GetI(), -primary.GetJ(), -primary.GetK());
            AppendDirection(text, primary);
        }
        else
            AppendDirection(text, secondary);
        // One direction fills three fields, so the two tokens after "pi" or "si" are passed over
        // unread.
        taken = 3;
    }
    else if (word == "pj" || word == "pk" || word == "sj" || word == "sk")
        return vekError(); // the rest of a triple given on its own writes nothing
    else
        return vekError(vekIPPUTILS_INVALID_FORMAT, word + " is an unknown Token for Format()");
    return vekError();
}

vekError vekProfileDataMaker::MakeData(const vekSurfaceProfileCO& profile)
{
    // The constructor accepts a null format, so it is caught here before the list is used.
    if (m_format == nullptr)
        return vekError(vekIPPUTILS_INVALID_FORMAT, vekString("No Format() to write the Data() by"));
    vekString text;
    const int count = m_format->GetCount();
    for (int s = 0; s < profile.GetCount(); ++s)
    {
        const vekSurfaceProfileSection* section = profile.GetAt(s);
        for (int i = 0; i < count;)
        {
            int taken = 1;
            const int before = text.Length();
            vekError error = AppendField(*section, i, text, taken);
            if (!error.IsOk())
                return error;
            // The comma is added here and not in AppendField. A lone "pj" writes nothing, and
            // comparing the lengths keeps it from leaving an empty field.
            if (text.Length() > before)
                text.AppendChar(',');
            i += taken;
        }
    }
    // Each field brought its own comma, so the last is cut off: "1.000,2.000,7," becomes
    // "1.000,2.000,7". The test keeps an empty text from being cut to length -1.
    if (!text.IsEmpty())
        text.Truncate(text.Length() - 1);
    // A comma is needed only between two texts that both hold something: "1,2" followed by "3,4"
    // gives "1,2,3,4", while an empty profile adds nothing.
    if (!m_data.IsEmpty() && !text.IsEmpty())
        m_data.AppendChar(',');
    m_data += text;
    return vekError();
}
