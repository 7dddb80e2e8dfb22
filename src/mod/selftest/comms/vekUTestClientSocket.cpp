/*
 * Sends end up in the owner's server data list and not on a network, each prefixed with the text
 * Describe builds from the id. SendText reports no error and the full length, with or without an
 * owner.
 */
#include "vekUTestClientSocket.h"

#include "vekUTestIPClient.h"

vekUTestClientSocket::vekUTestClientSocket(int id, vekUTestIPClient* owner)
    : vekClientSocket(nullptr, vekString("TestSocket"), 1)
    , m_id(id)
    , m_owner(owner)
{
}

vekUTestClientSocket::~vekUTestClientSocket() = default;

vekString vekUTestClientSocket::Describe() const
{
    vekString text("Connection ");
    text.AppendInt(m_id);
    return text;
}

int vekUTestClientSocket::SendText(const vekString& text, int& error)
{
    error = 0;
    if (m_owner != nullptr)
        m_owner->GetServerData().Add(Describe() + ": " + text);
    return text.Length();
}
