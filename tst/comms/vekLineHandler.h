#pragma once
// A packet handler as the proxies read their clients: at most 2047 bytes per receive,
// one line assembler per client, each complete line handed on once. A client that sends
// an overlong line is dropped. Lines and unfinished rests are recorded in order.

#include "vekIPCommandBuilder.h"
#include "vekIPPacketHDLR.h"
#include "vekIPServer.h"
#include "vekSocket.h"
#include "vekString.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class vekLineHandler : public vekIPPacketHDLR
{
public:
    static constexpr int READ_SIZE = 2047;

    explicit vekLineHandler(vekIPServer& server, int maxLine = vekIPCommandBuilder::DEFAULT_MAX_LINE_LENGTH)
        : m_server(server), m_maxLine(maxLine)
    {
    }

    std::vector<std::string> lines;
    std::vector<std::string> rests; // unfinished text of clients that left
    int dropped = 0;
    long long bytes = 0;
    std::function<void(const vekString&)> onLine;

    const vekString& OnReceive(vekSocket* socket) override
    {
        char buffer[READ_SIZE + 1];
        const int count = socket->Receive(buffer, READ_SIZE);
        m_last.Clear();
        if (count <= 0)
            return m_last;
        bytes += count;
        m_last.Append(buffer, count);
        const std::string key = socket->Describe().GetString();
        std::unique_ptr<vekIPCommandBuilder>& builder = m_builders[key];
        if (!builder)
            builder = std::make_unique<vekIPCommandBuilder>(m_maxLine);
        builder->Add(m_last);
        while (builder->GetLineCount() > 0)
        {
            const vekString line = builder->GetLine();
            if (onLine)
                onLine(line);
            else
                lines.emplace_back(line.GetString(), static_cast<size_t>(line.Length()));
        }
        if (builder->HasOverflowed())
        {
            ++dropped;
            m_builders.erase(key);
            m_server.DropClient(socket, vekString("A client sent a line without end; it was dropped"));
        }
        return m_last;
    }

    void OnData() override {}

    // The server removed a client: what it left unfinished is recorded, its assembler goes.
    void OnRemoved(const std::string& description)
    {
        auto found = m_builders.find(description);
        if (found == m_builders.end())
            return;
        rests.emplace_back(found->second->GetRest().GetString());
        m_builders.erase(found);
    }

    size_t GetPendingBytes() const
    {
        size_t total = 0;
        for (const auto& entry : m_builders)
            total += static_cast<size_t>(entry.second->GetRest().Length());
        return total;
    }

private:
    vekIPServer& m_server;
    int m_maxLine;
    std::map<std::string, std::unique_ptr<vekIPCommandBuilder>> m_builders;
    vekString m_last;
};
