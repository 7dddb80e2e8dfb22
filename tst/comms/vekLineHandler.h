#pragma once
// The product's per-client line handler with a record of what it handed on: the lines in
// order, the unfinished rests of clients that left, and how many clients were dropped.

#include "vekIPClientLineHDLR.h"
#include "vekIPClientLineOwner.h"
#include "vekIPServer.h"
#include "vekSocket.h"
#include "vekString.h"

#include <functional>
#include <string>
#include <vector>

class vekLineHandler : public vekIPClientLineHDLR, public vekIPClientLineOwner
{
public:
    explicit vekLineHandler(vekIPServer& server, int maxLine = vekIPCommandBuilder::DEFAULT_MAX_LINE_LENGTH)
        : vekIPClientLineHDLR(&server, this, READ_SIZE, maxLine)
    {
    }

    std::vector<std::string> lines;
    std::vector<std::string> rests; // unfinished text of clients that left
    int dropped = 0;
    std::vector<int> faults; // the errors of failed receives
    long long bytes = 0;
    std::function<void(const vekString&)> onLine;

    const vekString& OnReceive(vekSocket* socket) override
    {
        const vekString& text = vekIPClientLineHDLR::OnReceive(socket);
        bytes += text.Length();
        return text;
    }

    // The server removed a client: what it left unfinished is recorded, its assembler goes.
    void OnRemoved(const std::string&)
    {
        const int before = GetClientCount();
        const vekString rest = ForgetGoneClients();
        if (GetClientCount() < before)
            rests.emplace_back(rest.GetString());
    }

    void OnClientLine(vekSocket*, const vekString& line) override
    {
        if (onLine)
            onLine(line);
        else
            lines.emplace_back(line.GetString(), static_cast<size_t>(line.Length()));
    }
    void OnClientOverflow(vekSocket*) override { ++dropped; }
    void OnClientReceiveFault(vekSocket*, int error) override { faults.push_back(error); }
    void OnClientBatch(bool) override {}
};
