/*
 * Parses its arguments on construction; the allowed items must be filled first, because parsing
 * checks the requested items against them.
 */
#include "vekIPPCxOnPtMeasReport.h"

vekIPPCxOnPtMeasReport::vekIPPCxOnPtMeasReport(int tag, const char* arguments, vekOutputHDLRBase* outputHandler)
    : vekIPPCxOnReportBase(tag, arguments, outputHandler)
{
    BuildAllowedItems();
    ParseArguments();
}

vekIPPCxOnPtMeasReport::~vekIPPCxOnPtMeasReport() = default;

const char* vekIPPCxOnPtMeasReport::GetCommandName() const
{
    return "OnPtMeasReport";
}
