/*
 * Handles the measuring of one point: the arguments give a nominal position and surface normal,
 * and the server's reply gives the measured point. Parsing on construction stores the nominal in
 * the measurement, and ParseData adds the measured point when a reply arrives. CalculateErrors
 * pairs the two, provided there is exactly one of each. The point format, parser and report
 * handler replace the scan versions of the base.
 */
#include "vekIPPCxPtMeas.h"

#include "vekCMPMeasData.h"
#include "vekError.h"
#include "vekIPPPointDataHDLR.h"
#include "vekIPPPointDataParser.h"
#include "vekInputHDLRBase.h"
#include "vekLexicalAnalyser.h"
#include "vekMeasurement.h"
#include "vekToken.h"
#include "vekVPoint.h"
#include "vekVector.h"

namespace
{
constexpr int CATEGORY_X = 16;
constexpr int CATEGORY_Y = 17;
constexpr int CATEGORY_Z = 18;
constexpr int CATEGORY_IJK = 19;

// In these patterns an escaped parenthesis opens or closes a group, while a bare one stands for
// itself. In the X rule the outer pair is thus literal and the inner pair encloses the number, as
// in X(1.5e2).
#define VEK_PTMEAS_NUMBER " *[-+]?[0-9]*[\\.]?[0-9]*\\([eE][-+]?[0-9][0-9]*\\)? *"

struct IPPCxPtMeasRule
{
    const char* pattern;
    int category;
};

constexpr IPPCxPtMeasRule IPPCX_PT_MEAS_RULES[] = {
    {"^X(\\(" VEK_PTMEAS_NUMBER "\\))$", CATEGORY_X},
    {"^Y(\\(" VEK_PTMEAS_NUMBER "\\))$", CATEGORY_Y},
    {"^Z(\\(" VEK_PTMEAS_NUMBER "\\))$", CATEGORY_Z},
    {"^IJK(\\(" VEK_PTMEAS_NUMBER "\\),\\(" VEK_PTMEAS_NUMBER "\\),\\(" VEK_PTMEAS_NUMBER "\\))$", CATEGORY_IJK},
};

#undef VEK_PTMEAS_NUMBER

struct Required
{
    int category;
    const char* hint;
};

// All four are checked, so a command with only X() and Y() reports IJK() and then Z() as missing.
constexpr Required REQUIRED[] = {
    {CATEGORY_IJK, "IJK() argument is missing"},
    {CATEGORY_X, "X() argument is missing"},
    {CATEGORY_Y, "Y() argument is missing"},
    {CATEGORY_Z, "Z() argument is missing"},
};
} // namespace

vekIPPCxPtMeas::vekIPPCxPtMeas(int tag, const char* arguments, vekOutputHDLRBase* outputHandler,
                               vekInputHDLRBase* inputHandler)
    : vekIPPCxDataCmdBase(tag, arguments, outputHandler, inputHandler)
{
    // During construction this call reaches the version of this class, even if a further derived
    // class overrides it.
    ParseArguments();
}

vekIPPCxPtMeas::~vekIPPCxPtMeas() = default;

void vekIPPCxPtMeas::ParseArguments()
{
    vekLexicalAnalyser analyser;
    for (const IPPCxPtMeasRule& rule : IPPCX_PT_MEAS_RULES)
        analyser.AddTokenType(rule.pattern, rule.category, true);
    if (!Analyse(analyser, HINT_SYNTAX))
        return;

    for (const Required& required : REQUIRED)
    {
        if (!analyser.HasCategory(required.category))
            ReportError(ERROR_MISSING_ARGUMENT, required.hint);
    }
    vekVPoint nominal(vekVector(0.0, 0.0, 0.0));
    for (int i = 0; i < analyser.GetCount(); ++i)
    {
        const vekToken& token = *analyser.GetAt(i);
        // Sized for the three numbers of IJK(); the X, Y and Z cases use only the first.
        double values[3];
        GetNumbers(token, values, 3);
        switch (token.GetCategory())
        {
        case CATEGORY_X:
            nominal.GetPointRef().SetX(values[0]);
            break;
        case CATEGORY_Y:
            nominal.GetPointRef().SetY(values[0]);
            break;
        case CATEGORY_Z:
            nominal.GetPointRef().SetZ(values[0]);
            break;
        case CATEGORY_IJK:
            nominal.GetVectorRef().Set(values[0], values[1], values[2]); // as given, not normalised
            break;
        default:
            GetUnmatchedArguments().Add(token.GetText());
            break;
        }
    }
    ReportUnmatchedArguments();
    // A point without a direction has no surface to be compared on: every error along it
    // would be no number.
    if (analyser.HasCategory(CATEGORY_IJK) && !nominal.GetVector().IsValid())
        ReportError(ERROR_ARGUMENTS, "Surface Normal is invalid");
    // Added even after an error above, with 0 for a missing coordinate; an invalid command returns
    // early from CalculateErrors, so that nominal is not compared.
    if (HasMeasurement())
        GetMeasurement()->GetNominals().Add(nominal);
}

vekError vekIPPCxPtMeas::CalculateErrors()
{
    if (!IsValid() || !HasMeasurement())
        return vekError();
    vekMeasurement& measurement = *GetMeasurement();
    vekError error;
    if (measurement.GetMeasured().GetCount() != 1)
        error = vekError(ERROR_MEASURED_DATA, vekString("Number of measured points does not equal 1."));
    // When both counts are wrong, this error replaces the one about the measured points, so a
    // single error is answered.
    if (measurement.GetNominals().GetCount() != 1)
        error = vekError(ERROR_MEASURED_DATA, vekString("Number of nominal points does not equal 1."));
    if (error.IsOk())
        measurement.GetAtNominal().AddClone(
            vekCMPMeasData(*measurement.GetMeasured().GetPointAt(0), measurement.GetNominals().Get(0)));
    return error;
}

const vekTokenCO* vekIPPCxPtMeas::GetServerReportFormat()
{
    vekInputHDLRBase* input = GetInputHandler();
    // Single points have a report format of their own, so reading them by the scan format could
    // assign the values to the wrong items.
    return input != nullptr ? &input->GetPtMeasReportFormat() : nullptr;
}

vekError vekIPPCxPtMeas::ParseData(const vekString& text)
{
    if (!HasMeasurement())
        return vekIPPCxDataCmdBase::ParseData(text);
    // Parsed into a scratch list first, so a point of a reply that failed its check is
    // never taken as measured.
    vekMeasuredPointCO parsed;
    vekIPPPointDataParser parser(GetServerReportFormat(), &parsed);
    const vekError error = parser.ParseData(text.GetString());
    if (error.IsOk())
        GetMeasurement()->GetMeasured().AddCopies(parsed);
    return error;
}

std::unique_ptr<vekIPPDataHDLR> vekIPPCxPtMeas::MakeReportHandler()
{
    return std::make_unique<vekIPPPointDataHDLR>(GetTagText(), GetOutputHandler());
}
