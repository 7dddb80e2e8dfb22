#pragma once
// The main program's main window.

#include "vekToolbarFrame.h"

class OrvaneFrame : public vekToolbarFrame
{
public:
    // The menu and help id of the main window.
    static constexpr int RESOURCE_ID = 128;

    OrvaneFrame();
    ~OrvaneFrame() override;

    bool ArePanesReady() override { return false; }
};
