#pragma once
// Shared pieces of the panel tests: a router standing in for the frame's event router (it
// records each request and answers as told, or passes it to a machine interface), and
// command-log rows as the machine interfaces make them.

#include "OrvaneInterface.h"
#include "vekCommandWindowEntry.h"
#include "vekDlgCallbackInfo.h"
#include "vekFileName.h"
#include "vekListener.h"

#include <functional>
#include <string>
#include <vector>

namespace OrvanePanelsTestKit {

struct Request
{
    int code;
    void* data;
    std::string text;
    // The file name a master request carries (163, 165), copied while it is alive.
    std::string file;
};

class Router : public vekListener
{
public:
    std::vector<Request> requests;
    int answer = 1;
    // When set, every request goes to the interface and its answer is returned.
    OrvaneInterface* machine = nullptr;

    void OnNotify(vekCallbackInfo& info) override
    {
        const bool carriesFile = (info.GetId() == 163 || info.GetId() == 165) && info.GetData() != nullptr;
        requests.push_back(Request{info.GetId(), info.GetData(), std::string(info.GetText().GetString()),
                                   carriesFile ? std::string(static_cast<const vekFileName*>(info.GetData())->GetString())
                                               : std::string()});
        const int result = machine != nullptr ? (machine->OnEvent(info.GetId(), info.GetData()) ? 1 : 0) : answer;
        vekString text;
        text.Format("%d", result);
        if (auto* request = dynamic_cast<vekDlgCallbackInfo*>(&info))
            request->SetReturn(text);
    }
};

inline vekCommandWindowEntry Row(std::initializer_list<const char*> columns)
{
    vekCommandWindowEntry entry(true);
    for (const char* column : columns)
        entry.Add(vekString(column));
    return entry;
}

} // namespace OrvanePanelsTestKit
