#pragma once
// Test double of a client object: records what test sockets send through it, what it
// would read, and disconnections, each in a list of its own. Never connects.

#include "vekIPClient.h"
#include "vekStringArray.h"

class vekUTestIPClient : public vekIPClient
{
public:
    explicit vekUTestIPClient(const vekString& name);
    ~vekUTestIPClient() override;

    // Records the socket's description followed by "Has Read Data" as data from the server.
    const vekString& OnReceive(vekSocket* socket) override;
    // Records the last text read, when not blank, as data from the client.
    void OnData() override;
    virtual void RecordDisconnection(const vekString& text);

    vekStringArray& GetDisconnections() { return m_disconnections; }
    vekStringArray& GetClientData() { return m_clientData; }
    vekStringArray& GetServerData() { return m_serverData; }

private:
    vekStringArray m_disconnections;
    vekStringArray m_clientData;
    vekStringArray m_serverData;
    vekString m_lastRead;
};
