/*
 * Passes the words and the caller's index straight to the controller; without one, the index stays
 * where it was.
 */
#include "vekTestCommandLineInfo.h"

#include "vekUTestRegister.h"

vekTestCommandLineInfo::vekTestCommandLineInfo(vekUTestRegister* controller) : m_controller(controller)
{
}

void vekTestCommandLineInfo::ParseTestWords(char** argv, int argc, int& index, const vekString& baseFolder)
{
    if (m_controller != nullptr)
        m_controller->ParseCommandWords(argv, argc, index, baseFolder.GetString());
}
