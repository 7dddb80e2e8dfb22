/*
 * Opens a command group on construction and ends it, plain or motion alike, on destruction.
 */
#include "zolGroupGuard.h"

#include "zolServerInterface.h"

zolGroupGuard::zolGroupGuard(zolServerInterface& server, Kind kind) : m_server(server)
{
    if (kind == Kind::Motion)
        m_server.BeginMotionGroup();
    else
        m_server.BeginGroup();
}

zolGroupGuard::~zolGroupGuard()
{
    m_server.EndGroup();
}
