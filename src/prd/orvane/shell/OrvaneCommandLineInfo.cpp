/*
 * Checks the index before comparing the argument, and returns false for whatever is not its one
 * switch.
 */
#include "OrvaneCommandLineInfo.h"

OrvaneCommandLineInfo::OrvaneCommandLineInfo(vekUTestRegister* controller) : vekTestCommandLineInfo(controller)
{
}

bool OrvaneCommandLineInfo::ParseExtraSwitch(char** argv, int argc, int& index)
{
    if (index < 0 || index >= argc || !(vekString(argv[index]) == "-offline"))
        return false;
    m_offline = true;
    return true;
}
