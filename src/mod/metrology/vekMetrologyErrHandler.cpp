/*
 * Fills a table that gives each error code a text, and translates the codes into I++ error
 * numbers. The constructor sets the code range and adds the rows through the base class;
 * GetIPPCode does not consult those rows but decides from the number of the code alone, so a new
 * error has to be considered in both places.
 */
#include "vekMetrologyErrHandler.h"

#include "vekError.h"
#include "vekErrorEntry.h"

namespace {

// I++ error numbers of the module's errors.
constexpr int32_t IPP_TOOL_NOT_ALIGNABLE = 11507;
constexpr int32_t IPP_BAD_ARGUMENT = 10509;
constexpr int32_t IPP_MACHINE_IN_ERROR = 11000;

} // namespace

vekMetrologyErrHandler::vekMetrologyErrHandler()
{
    m_lowestCode = 7000;
    m_highestCode = 7999;
    struct Row
    {
        int32_t code;
        const char* text;
    };
    const Row rows[] = {
        {vekMETROLOGY_NO_ERROR, "No Error detected"},
        {vekMETROLOGY_HEAD_ORIENTATION, "Cannot move to specified head orientation"},
        {vekMETROLOGY_HEAD_CHANGE_IN_SCAN, "Changing head orientation during scan not supported with this probe"},
        {vekMETROLOGY_ZERO_WIDTH_SCAN_ONLY, "Only zero width scan supported with this probe type"},
        {vekMETROLOGY_TOO_FEW_SCAN_SECTIONS, "Need 2 or more consecutive On Surface Scan Sections"},
        {vekMETROLOGY_ZERO_LENGTH_SCAN, "Scan of zero length not allowed"},
        {vekMETROLOGY_BAD_SECONDARY_VECTOR, "Secondary vector invalid for this primary vector"},
    };
    for (const Row& row : rows)
        Add(vekErrorEntry(row.code, 2, row.text));
}

vekMetrologyErrHandler::~vekMetrologyErrHandler() = default;

int32_t vekMetrologyErrHandler::GetIPPCode(const vekError& error)
{
    const int32_t code = error.GetCode();
    if (code == vekMETROLOGY_HEAD_ORIENTATION)
        return IPP_TOOL_NOT_ALIGNABLE;
    // Relies on the enum values 7002 to 7006 being consecutive. 7005 lies between the two ends and
    // gives 10509, while 7007 lies beyond them and falls through to 11000.
    if (code >= vekMETROLOGY_HEAD_CHANGE_IN_SCAN && code <= vekMETROLOGY_BAD_SECONDARY_VECTOR)
        return IPP_BAD_ARGUMENT;
    return IPP_MACHINE_IN_ERROR;
}
