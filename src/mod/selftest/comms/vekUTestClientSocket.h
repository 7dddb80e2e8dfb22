#pragma once
// Test double of a server-side client socket: never opened, described as "Connection "
// and its id, and what is sent through it is recorded by its owner as
// "Connection <id>: <text>".

#include "vekClientSocket.h"

class vekUTestIPClient;

class vekUTestClientSocket : public vekClientSocket
{
public:
    // No server, the name "TestSocket", type 1. The owner may be null: sends are then
    // answered without being recorded.
    vekUTestClientSocket(int id, vekUTestIPClient* owner);
    ~vekUTestClientSocket() override;

    vekString Describe() const override;
    int SendText(const vekString& text, int& error) override;

    int GetId() const { return m_id; }

private:
    int m_id;
    vekUTestIPClient* m_owner;
};
