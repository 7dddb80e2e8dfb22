#pragma once
// "ScanOnHelix": 13 numbers (those of the circle scan, then the rise per turn); the nominal
// points on the helix at the client's step, and the line rewritten for the server
// with the dense step 0.0001 (see the base).

#include "vekIPPCxScanOnCylinderBase.h"

class vekIPPCxScanOnHelix : public vekIPPCxScanOnCylinderBase
{
public:
    vekIPPCxScanOnHelix(int tag, const char* arguments, vekOutputHDLRBase* outputHandler,
                         vekInputHDLRBase* inputHandler);
    ~vekIPPCxScanOnHelix() override;

    // A count other than 13 is 2001 "13 values needed, Got <count>" (with the words that are
    // no numbers reported after it).
    void ParseArguments() override;
    // Queues the rewritten line for the tag; true.
    bool SendServerCommand() override;
};
