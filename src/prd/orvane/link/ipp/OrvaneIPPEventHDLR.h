#pragma once
// The proxy interfaces' event handler: a document file that the frame is about to open
// (CODE_OPEN_FILE, its name in the text) is refused by clearing the text, as the proxy types open
// no documents.

#include "vekEventHDLR.h"

class OrvaneIPPEventHDLR : public vekEventHDLR
{
public:
    static constexpr int CODE_OPEN_FILE = 49;

    OrvaneIPPEventHDLR();
    ~OrvaneIPPEventHDLR() override;
    // Always 0.
    int HandleEvent(vekCallbackInfo& info) override;
};
