/*
 * Fixes the shared cylinder scan at 12 values, parsed during construction; with no thirteenth
 * value the helical pitch stays 0 and is left out of the server line.
 */
#include "vekIPPCxScanOnCircle.h"

vekIPPCxScanOnCircle::vekIPPCxScanOnCircle(int tag, const char* arguments, vekOutputHDLRBase* outputHandler,
                                           vekInputHDLRBase* inputHandler)
    : vekIPPCxScanOnCylinderBase(tag, arguments, outputHandler, inputHandler)
{
    ParseArguments();
}

vekIPPCxScanOnCircle::~vekIPPCxScanOnCircle() = default;

void vekIPPCxScanOnCircle::ParseArguments()
{
    ParseScan(12);
}

bool vekIPPCxScanOnCircle::SendServerCommand()
{
    return SendScanCommand("ScanOnCircle", false);
}
