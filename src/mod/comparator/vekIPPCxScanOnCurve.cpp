/*
 * Turns the Closed(), Format() and Data() texts into a profile and its nominal points during
 * construction, then writes the curve out again when SendServerCommand is called. Format() fills
 * m_format, which tells the data parser how to read a point, so it has to be filled before Data()
 * is parsed. The points land in m_profile, from which MakeNominals takes those on the surface. An
 * error in an earlier stage keeps the later ones from running. Sending changes m_format and
 * m_profile in place, so afterwards they may differ from what the client gave.
 */
#include "vekIPPCxScanOnCurve.h"

#include "vekCoordinateSystem.h"
#include "vekError.h"
#include "vekHeadAngleCalculator.h"
#include "vekHeadAngleInfo.h"
#include "vekHeadGeometry.h"
#include "vekHeadOrientation.h"
#include "vekIPPCxSPValidator.h"
#include "vekLexicalAnalyser.h"
#include "vekMeasMethodParams.h"
#include "vekMeasMethodParamsPTR.h"
#include "vekMeasurement.h"
#include "vekOutputHDLRBase.h"
#include "vekProfileDataMaker.h"
#include "vekProfileDataParser.h"
#include "vekProfileFormatParser.h"
#include "vekSurfaceProfileParams.h"
#include "vekSurfaceProfileSection.h"
#include "vekToken.h"
#include "vekVPoint.h"

namespace
{
constexpr int CATEGORY_CLOSED = 44;
constexpr int CATEGORY_FORMAT = 47;
constexpr int CATEGORY_DATA = 62;
// These categories are looked up in m_format, so they have to match the numbers
// vekProfileFormatParser gives its tokens. The three above are handed to the analyser in
// ParseArguments and read back from its tokens.
constexpr int CATEGORY_X = 10;
constexpr int CATEGORY_Y = 11;
constexpr int CATEGORY_Z = 12;
constexpr int CATEGORY_IJK = 14;

struct Required
{
    int category;
    const char* hint;
};

constexpr Required REQUIRED_ARGUMENTS[] = {
    {CATEGORY_CLOSED, "Closed() argument is missing"},
    {CATEGORY_FORMAT, "Format() argument is missing"},
    {CATEGORY_DATA, "Data() argument is missing"},
};

struct RequiredWord
{
    const char* word;
    const char* hint;
};
} // namespace

vekIPPCxScanOnCurve::vekIPPCxScanOnCurve(int tag, const char* arguments, vekOutputHDLRBase* outputHandler,
                                         vekInputHDLRBase* inputHandler)
    : vekIPPCxDataCmdBase(tag, arguments, outputHandler, inputHandler)
{
    ParseArguments();
}

vekIPPCxScanOnCurve::~vekIPPCxScanOnCurve() = default;

void vekIPPCxScanOnCurve::ParseArguments()
{
    vekLexicalAnalyser analyser;
    // The digits are optional, so Closed() with nothing inside still matches and does not count as
    // missing.
    analyser.AddTokenType("^Closed(\\( *[-+]?[0-9]*[\\.]?[0-9]*\\([eE][-+]?[0-9][0-9]*\\)? *\\))$", CATEGORY_CLOSED,
                          true);
    // The greedy match up to the last bracket keeps nested items such as X() and IJK() within the
    // one Format() value.
    analyser.AddTokenType("^Format(\\(.*\\))$", CATEGORY_FORMAT, true);
    // Data() needs at least one character inside and none of them may be a closing bracket, so an
    // empty Data() is not recognised as this argument.
    analyser.AddTokenType("^Data *(\\([^)]+\\))$", CATEGORY_DATA, true);
    if (!Analyse(analyser, HINT_STATEMENT))
        return;
    // All three are checked before giving up, so a line with Closed() alone gets two errors, one
    // for Format() and one for Data().
    for (const Required& required : REQUIRED_ARGUMENTS)
    {
        if (!analyser.HasCategory(required.category))
            ReportError(ERROR_MISSING_ARGUMENT, required.hint);
    }
    if (!IsValid())
        return;
    for (int i = 0; i < analyser.GetCount(); ++i)
    {
        const vekToken& token = *analyser.GetAt(i);
        switch (token.GetCategory())
        {
        case CATEGORY_CLOSED:
            m_closed = false;
            GetValue(token, 0).GetAsBool(m_closed); // an empty Closed() is not closed
            break;
        case CATEGORY_FORMAT:
            ParseFormat(GetValue(token, 0));
            break;
        case CATEGORY_DATA:
            m_dataText = GetValue(token, 0);
            // A format that failed to parse or lacks an item has made the command invalid by now;
            // the points could not be read by it, so only their text is kept.
            if (IsValid())
                ParseDataArgument();
            break;
        default:
            GetUnmatchedArguments().Add(token.GetText());
            break;
        }
    }
    ReportUnmatchedArguments();
}

void vekIPPCxScanOnCurve::ParseFormat(const vekString& text)
{
    vekProfileFormatParser parser;
    parser.SetTarget(&m_format);
    const vekError error = parser.Parse(text.GetString());
    if (error.IsError())
    {
        ReportError(error);
        return;
    }
    ValidateFormat();
}

void vekIPPCxScanOnCurve::ValidateFormat()
{
    static const Required coordinates[] = {{CATEGORY_X, "X() argument is missing"},
                                           {CATEGORY_Y, "Y() argument is missing"},
                                           {CATEGORY_Z, "Z() argument is missing"}};
    // The checks go on after a failure, so the client learns of all the missing items at once.
    for (const Required& required : coordinates)
    {
        if (!m_format.HasCategory(required.category))
            ReportError(ERROR_MISSING_ARGUMENT, required.hint);
    }
    if (!m_format.Contains("tag"))
        ReportError(ERROR_MISSING_ARGUMENT, "tag argument is missing");
    if (!m_format.HasCategory(CATEGORY_IJK))
        ReportError(ERROR_MISSING_ARGUMENT, "IJK() argument is missing");

    static const RequiredWord primary[] = {{"pj", "pj argument is missing"}, {"pk", "pk argument is missing"}};
    static const RequiredWord secondary[] = {{"sj", "sj argument is missing"},
                                             {"sk", "sk argument is missing"},
                                             {"pi", "pi argument is missing"},
                                             {"pj", "pj argument is missing"},
                                             {"pk", "pk argument is missing"}};
    // Reports each listed word the format lacks. A format with si but none of the other vector
    // words gets five errors: sj, sk, pi, pj and pk. Without pi and si neither list is checked,
    // and the points keep the default vectors.
    auto check = [this](const RequiredWord* words, int count) {
        for (int i = 0; i < count; ++i)
        {
            if (!m_format.Contains(words[i].word))
                ReportError(ERROR_MISSING_ARGUMENT, words[i].hint);
        }
    };
    if (m_format.Contains("pi"))
        check(primary, 2);
    if (m_format.Contains("si"))
        check(secondary, 5);
}

void vekIPPCxScanOnCurve::ParseDataArgument()
{
    // The parser is given plain pointers to the calculator, the validator, the format and the
    // profile. The two locals have to stay alive until ParseData returns.
    const std::unique_ptr<vekHeadAngleCalculator> calculator = BuildHeadAngleCalculator();
    vekProfileDataParser parser(&m_format, calculator.get(), vekHeadOrientation(), vekVector(0.0, 0.0, -1.0),
                                vekCoordinateSystem(), 0);
    vekIPPCxSPValidator validator;
    parser.SetValidator(&validator);
    parser.SetDefaults(MakeDefaultProfileParams());
    parser.SetProfile(&m_profile);
    ReportError(parser.ParseData(m_dataText.GetString()));
    if (IsValid())
        MakeNominals();
}

// Walks the profile in order and stops at the first tag that is neither 1 nor -1. With tags 1, -1,
// 1, 3 two nominals are added, then 3 is reported; the two already added stay in the measurement.
void vekIPPCxScanOnCurve::MakeNominals()
{
    if (!HasMeasurement())
        return;
    vekVPointCO& nominals = GetMeasurement()->GetNominals();
    for (int i = 0; i < m_profile.GetCount(); ++i)
    {
        const vekSurfaceProfileSection& section = *m_profile.GetAt(i);
        if (section.GetTag() == vekSurfaceProfileSection::OFF_SURFACE)
            continue;
        if (section.GetTag() != vekSurfaceProfileSection::ON_SURFACE)
        {
            vekString hint;
            hint.Format("%d is an invalid tag value", section.GetTag());
            ReportError(ERROR_MEASURED_DATA, hint);
            return;
        }
        nominals.Add(vekVPoint(section.GetPosition(), section.GetVector()));
    }
}

// EnsureStepW and SetProfilePitch have to come first: the format text and the data text are both
// built from what they change. If the StepW item were added between the two texts, the format
// would no longer describe the data. Without an output handler nothing is written, but the result
// is still true.
bool vekIPPCxScanOnCurve::SendServerCommand()
{
    EnsureStepW();
    SetProfilePitch();
    vekString line("ScanOnCurve(Closed(");
    line += m_closed ? "1" : "0";
    line += "),Format(";
    line += GetFormatText();
    line += "),Data(";
    line += GetDataForServer();
    line += "))";
    if (GetOutputHandler() != nullptr)
        GetOutputHandler()->WriteResponse(GetTagText(), line);
    return true;
}

// An item the client already gave keeps its place, and a second call adds nothing, so sending
// twice does not repeat StepW.
void vekIPPCxScanOnCurve::EnsureStepW()
{
    if (!m_format.Contains("StepW"))
        m_format.Add(new vekToken("StepW", vekProfileFormatParser::FIELD_WORD));
}

void vekIPPCxScanOnCurve::SetProfilePitch()
{
    for (int i = 0; i < m_profile.GetCount(); ++i)
        m_profile.GetAtRef(i)->SetPointPitch(SERVER_POINT_PITCH);
}

// The items X(), Y() and tag give "X(),Y(),tag"; an empty format gives an empty text.
vekString vekIPPCxScanOnCurve::GetFormatText() const
{
    vekString text;
    for (int i = 0; i < m_format.GetCount(); ++i)
    {
        if (i > 0)
            text += ",";
        text += m_format.GetAt(i)->GetText();
    }
    return text;
}

// One default coordinate system goes both to the output handler, with a rotary value of 0, and to
// the maker, so the two work from the same system.
vekString vekIPPCxScanOnCurve::GetDataForServer()
{
    const vekCoordinateSystem csy;
    if (GetOutputHandler() != nullptr)
        GetOutputHandler()->OnRotaryValue(0.0, &csy);
    vekProfileDataMaker maker(&m_format, csy);
    ReportError(maker.MakeData(m_profile));
    return maker.GetData();
}

// The caller owns the result. The angles and limits are fixed here and do not depend on the
// client's arguments.
std::unique_ptr<vekHeadAngleCalculator> vekIPPCxScanOnCurve::BuildHeadAngleCalculator()
{
    vekHeadAngleInfo info(true);
    info.SetA(0.0, 120.0, 0.001, 0.0, "A");
    info.SetB(-180.0, 180.0, 0.001, 0.0, "B");
    const vekMeasMethodParamsPTR params(
        new vekMeasMethodParams(false, 3.0, vekAngle(0, 2.0), vekAngle(0, 30.0), vekAngle(0, 5.0))); // owned by params
    return std::make_unique<vekHeadAngleCalculator>(vekHeadGeometry(info, 250.0), params);
}

// Only the vector components that differ from 0 are set. The speed of 10 lies outside the range 0
// to 0 that vekIPPCxSPValidator hands its base, but that class checks a copy with speed 0, so the
// default is not refused.
vekSurfaceProfileParams vekIPPCxScanOnCurve::MakeDefaultProfileParams()
{
    vekSurfaceProfileParams params;
    params.SetPrimaryK(1.0);
    params.SetStepW(0.01);
    params.SetSecondaryJ(-1.0);
    params.SetSpeed(10.0);
    return params;
}
