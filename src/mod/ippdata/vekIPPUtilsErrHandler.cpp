/*
 * Fills an error table with consecutive codes at construction and translates an error's code into
 * one of three I++ codes. The table and the translation both rest on the order of the error codes.
 */
#include "vekIPPUtilsErrHandler.h"

#include "vekError.h"
#include "vekErrorEntry.h"

namespace
{
constexpr int32_t SEVERITY = 2;
constexpr int32_t IPP_BAD_ARGUMENT = 10509;
constexpr int32_t IPP_BAD_PROPERTY = 10510;
constexpr int32_t IPP_MACHINE_ERROR = 11000;

const char* const TEXTS[] = {
    "No Error detected",
    "Invalid Data() input",
    "Invalid Format() input",
    "Point out of the Cross Section Plane",
    "Invalid Tag",
    "Speed out of Range of ScanPar.KSpeed",
    "Point pitch too low",
    "Invalid Vector",
    "Translational Anchor inbetween two Rotational Anchors",
    "Max Number of Rotational Anchors exceeded",
    "Max Number of Translational Anchors exceeded",
    "An Error occured in the Fitting procedure",
};
} // namespace

const char* const vekIPPUtilsErrHandler::UNRECOGNISED_TEXT = "An Error was encountered but it did not match the Error Format";

vekIPPUtilsErrHandler::vekIPPUtilsErrHandler()
{
    m_lowestCode = vekIPPUTILS_NO_ERROR;
    // The range claimed is far wider than the twelve entries added below.
    m_highestCode = 3999;
    int32_t code = vekIPPUTILS_NO_ERROR;
    // A text gets its code from its place alone: "Invalid Vector", at index 7, gets the first code
    // plus 7. Inserting a text shifts all later ones.
    for (const char* text : TEXTS)
        Add(vekErrorEntry(code++, SEVERITY, text));
}

vekIPPUtilsErrHandler::~vekIPPUtilsErrHandler() = default;

int32_t vekIPPUtilsErrHandler::GetIPPCode(const vekError& error)
{
    const int32_t code = error.GetCode();
    // These two codes are tested first because they lie inside the range below.
    if (code == vekIPPUTILS_SPEED_OUT_OF_RANGE || code == vekIPPUTILS_PITCH_TOO_LOW)
        return IPP_BAD_PROPERTY;
    if (code >= vekIPPUTILS_INVALID_DATA && code <= vekIPPUTILS_TOO_MANY_TRANSLATIONAL)
        return IPP_BAD_ARGUMENT;
    return IPP_MACHINE_ERROR;
}
