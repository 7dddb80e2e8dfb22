#pragma once
// "ScanOnCircle": 12 numbers (centre, start point, axis, Delta, Sfa, StepW); the nominal
// points on the circle at the client's step, and the line rewritten for the server
// with the dense step 0.0001 (see the base).

#include "vekIPPCxScanOnCylinderBase.h"

class vekIPPCxScanOnCircle : public vekIPPCxScanOnCylinderBase
{
public:
    vekIPPCxScanOnCircle(int tag, const char* arguments, vekOutputHDLRBase* outputHandler,
                         vekInputHDLRBase* inputHandler);
    ~vekIPPCxScanOnCircle() override;

    // A count other than 12 is 2001 "12 values needed, Got <count>" (with the words that are
    // no numbers reported after it).
    void ParseArguments() override;
    // Queues the rewritten line for the tag; true.
    bool SendServerCommand() override;
};
