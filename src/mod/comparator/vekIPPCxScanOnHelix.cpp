/*
 * Fixes the shared cylinder scan at 13 values, parsed during construction, and has the helical
 * pitch written as the last value of the server line.
 */
#include "vekIPPCxScanOnHelix.h"

vekIPPCxScanOnHelix::vekIPPCxScanOnHelix(int tag, const char* arguments, vekOutputHDLRBase* outputHandler,
                                           vekInputHDLRBase* inputHandler)
    : vekIPPCxScanOnCylinderBase(tag, arguments, outputHandler, inputHandler)
{
    ParseArguments();
}

vekIPPCxScanOnHelix::~vekIPPCxScanOnHelix() = default;

void vekIPPCxScanOnHelix::ParseArguments()
{
    ParseScan(13);
}

bool vekIPPCxScanOnHelix::SendServerCommand()
{
    return SendScanCommand("ScanOnHelix", true);
}
