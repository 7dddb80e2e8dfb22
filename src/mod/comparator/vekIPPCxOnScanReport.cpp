/*
 * Fills the allowed items and then parses its arguments on construction, an order the check of the
 * items depends on.
 */
#include "vekIPPCxOnScanReport.h"

vekIPPCxOnScanReport::vekIPPCxOnScanReport(int tag, const char* arguments, vekOutputHDLRBase* outputHandler)
    : vekIPPCxOnReportBase(tag, arguments, outputHandler)
{
    BuildAllowedItems();
    ParseArguments();
}

vekIPPCxOnScanReport::~vekIPPCxOnScanReport() = default;

const char* vekIPPCxOnScanReport::GetCommandName() const
{
    return "OnScanReport";
}
