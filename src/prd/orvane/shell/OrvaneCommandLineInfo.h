#pragma once
// The main program's command line: the framework's switches and the test words, plus
// "-offline" (the FANUC link runs against its simulator).

#include "vekTestCommandLineInfo.h"

class OrvaneCommandLineInfo : public vekTestCommandLineInfo
{
public:
    explicit OrvaneCommandLineInfo(vekUTestRegister* controller);

    // "-offline" (case ignored) sets the offline flag and is consumed.
    bool ParseExtraSwitch(char** argv, int argc, int& index) override;
    bool IsOffline() const { return m_offline; }

private:
    bool m_offline = false;
};
