/*
 * Reads the values of a Data() text into m_current and adds each finished record to m_profile.
 * ParseField takes the pieces belonging to one format field and reports in consumed how many
 * numbers it used, leaving named words to StoreWord. OnRecordComplete then validates the record,
 * converts it and puts the defaults back for the next one. The profile and the validator start as
 * null and must both be set before a record completes. SetDefaults also overwrites m_current, so
 * it belongs before the parsing of a record.
 */
#include "vekProfileDataParser.h"

#include "vekCoordinateSystem.h"
#include "vekError.h"
#include "vekHeadOrientation.h"
#include "vekIPPUtilsError.h"
#include "vekProfileFormatParser.h"
#include "vekStringTokenIT.h"
#include "vekSurfaceDataToProfileConverter.h"
#include "vekSurfaceProfileCO.h"
#include "vekSurfaceProfileParams.h"
#include "vekSurfaceProfileValidator.h"
#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekVector.h"

#include <climits>
#include <cmath>

namespace
{
struct FormatBit
{
    const char* text;
    int bit;
};

// The texts must equal the format tokens as written, with the parentheses of "X()". The words tag,
// Speed and StepW have no entry and so leave no trace in the mask.
const FormatBit FORMAT_BITS[] = {
    {"X()", vekDATAFORMAT_BIT_X},   {"Y()", vekDATAFORMAT_BIT_Y},   {"Z()", vekDATAFORMAT_BIT_Z},
    {"IJK()", vekDATAFORMAT_BIT_IJK}, {"pi", vekDATAFORMAT_BIT_PI}, {"pj", vekDATAFORMAT_BIT_PJ},
    {"pk", vekDATAFORMAT_BIT_PK},   {"si", vekDATAFORMAT_BIT_SI},   {"sj", vekDATAFORMAT_BIT_SJ},
    {"sk", vekDATAFORMAT_BIT_SK}};
} // namespace

vekProfileDataParser::vekProfileDataParser(const vekTokenCO* format, vekHeadAngleCalculator* calculator,
                                           const vekHeadOrientation& orientation, const vekVector& axis,
                                           const vekCoordinateSystem& coordinateSystem, int mode)
    : vekIPPDataParser(format, ","),
      m_calculator(calculator),
      m_defaults(std::make_unique<vekSurfaceProfileParams>()),
      m_orientation(std::make_unique<vekHeadOrientation>(orientation)),
      m_axis(std::make_unique<vekVector>(axis)),
      m_coordinateSystem(std::make_unique<vekCoordinateSystem>(coordinateSystem)),
      m_mode(mode),
      m_profile(nullptr),
      m_current(std::make_unique<vekSurfaceProfileParams>()),
      m_validator(nullptr),
      m_dataFormat(MakeDataFormat(format))
{
}

vekProfileDataParser::~vekProfileDataParser() = default;

// Runs from the constructor's initialiser list, so it works on its parameter alone and touches no
// member. A null format gives a mask with no bit set by the loop.
vekMask vekProfileDataParser::MakeDataFormat(const vekTokenCO* format)
{
    vekMask mask;
    for (int i = 0; format != nullptr && i < format->GetCount(); ++i)
        for (const FormatBit& entry : FORMAT_BITS)
            if (format->GetAt(i)->Compare(entry.text))
                mask.SetBit(entry.bit);
    return mask;
}

void vekProfileDataParser::SetDefaults(const vekSurfaceProfileParams& defaults)
{
    *m_defaults = defaults;
    *m_current = defaults;
}

vekError vekProfileDataParser::ParseField(int fieldIndex, vekStringTokenIT& pieces, int& consumed)
{
    consumed = 0;
    if (IsBlankPiece(pieces.GetToken()))
        return vekError(); // what follows the last value
    consumed = 1;
    double value = 0.0;
    // Each kind of field begins with a number, so the first piece is read before the category is
    // looked at.
    vekError error = ReadNumber(pieces.GetToken(), value);
    if (error.IsError())
        return error;

    const vekToken* token = GetFormat()->GetAt(fieldIndex);
    switch (token->GetCategory())
    {
    case FIELD_X:
        m_current->SetX(value);
        break;
    case FIELD_Y:
        m_current->SetY(value);
        break;
    case FIELD_Z:
        m_current->SetZ(value);
        break;
    case FIELD_IJK:
    {
        double jk[2] = {0.0, 0.0};
        // The count is tested before Next, so the iterator stays on the third number and does not
        // step into the following field. For "0,0,1" the first 0 is already in value with consumed
        // at 1; the second goes to jk[0] and the 1 to jk[1]. Blank pieces are skipped without
        // being counted.
        while (consumed < 3 && pieces.Next())
        {
            if (IsBlankPiece(pieces.GetToken()))
                continue;
            error = ReadNumber(pieces.GetToken(), jk[consumed - 1]);
            if (error.IsError())
                return error;
            ++consumed;
        }
        if (consumed < 3)
            return vekError(); // the text ends inside the triple: the count check reports it
        // The three components are stored together once all are read, so a triple that is cut
        // short leaves the vector in m_current as it was.
        m_current->SetI(value);
        m_current->SetJ(jk[0]);
        m_current->SetK(jk[1]);
        break;
    }
    case vekProfileFormatParser::FIELD_WORD: // tag, Speed, StepW, pi, pj, pk, si, sj, sk
        // Each word takes a single number, so pi, pj and pk arrive here as three separate fields,
        // unlike IJK().
        return StoreWord(*token, value);
    default:
        break;
    }
    return vekError();
}

vekError vekProfileDataParser::StoreWord(const vekString& word, double value)
{
    if (word.Compare("tag"))
    {
        // The range is tested before the cast because converting a double that does not fit an int
        // is undefined. NaN would pass both comparisons, hence isfinite. So 3000000000 is refused,
        // while 12.7 is accepted and cut to 12.
        if (!std::isfinite(value) || value < static_cast<double>(INT_MIN) || value > static_cast<double>(INT_MAX))
        {
            vekString hint;
            hint.Format("Tag %g is out of the integer range", value);
            return vekError(vekIPPUTILS_INVALID_TAG, hint);
        }
        m_current->SetTag(static_cast<int>(value)); // 0 stays 0: the validator reports it
    }
    else if (word.Compare("Speed"))
        m_current->SetSpeed(value);
    else if (word.Compare("StepW"))
        m_current->SetStepW(value);
    else if (word.Compare("pi"))
        m_current->SetPrimaryI(value);
    else if (word.Compare("pj"))
        m_current->SetPrimaryJ(value);
    else if (word.Compare("pk"))
        m_current->SetPrimaryK(value);
    else if (word.Compare("si"))
        m_current->SetSecondaryI(value);
    else if (word.Compare("sj"))
        m_current->SetSecondaryJ(value);
    else if (word.Compare("sk"))
        m_current->SetSecondaryK(value);
    // A word that matches none of the names also ends here, with the record unchanged and no
    // error.
    return vekError();
}

vekError vekProfileDataParser::OnRecordComplete()
{
    if (m_profile == nullptr || m_validator == nullptr)
        return vekError(vekIPPUTILS_INVALID_DATA, "Profile data parser has no profile or no validator");
    // The first record of a profile becomes the validator's reference, which has to be in place
    // before Validate sees that same record. While the profile stays empty, the next record
    // replaces it.
    if (m_profile->GetCount() == 0)
        m_validator->SetReference(*m_current);
    vekError error = m_validator->Validate(*m_current, m_profile->GetStats());
    if (error.IsError())
        return error;
    // The mask tells the converter which coordinates and directions the format names, which the
    // values in m_current alone cannot show.
    vekSurfaceDataToProfileConverter converter(m_calculator, *m_orientation, *m_axis, *m_coordinateSystem, m_mode,
                                               m_dataFormat);
    // Only a record that was converted gets m_current set back to the defaults; after an error
    // here or in validation its values stay.
    error = converter.ConvertOne(*m_current, *m_profile);
    if (error.IsError())
        return error;
    *m_current = *m_defaults;
    return vekError();
}
