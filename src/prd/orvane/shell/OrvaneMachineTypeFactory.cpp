#include "OrvaneMachineTypeFactory.h"

#include "OrvaneIPPGageInterface.h"
#include "OrvaneIPPInterface.h"
#include "OrvaneMillInterface.h"
#include "vekProgressBar.h"
#include "OrvaneSerialInterface.h"
#include "OrvaneSiemens840dInterface.h"
#include "vekFanucInterface.h"

namespace {

using Maker = std::unique_ptr<OrvaneInterface> (*)(const char* name, int manual,
                                                    const OrvaneMachineTypeFactory::Parts& parts);

// An interface made from its name and manual flag.
template <class Interface>
std::unique_ptr<OrvaneInterface> MakeLink(const char* name, int manual, const OrvaneMachineTypeFactory::Parts&)
{
    return std::make_unique<Interface>(name, manual);
}

// An interface that also serves the frame's TCP server.
template <class Interface>
std::unique_ptr<OrvaneInterface> MakeServed(const char* name, int manual, const OrvaneMachineTypeFactory::Parts& parts)
{
    return std::make_unique<Interface>(name, manual, parts.server);
}

// The Mill link also shows its program runs on the frame's progress bar.
std::unique_ptr<OrvaneInterface> MakeMill(const char* name, int manual, const OrvaneMachineTypeFactory::Parts& parts)
{
    return std::make_unique<OrvaneMillInterface>(name, manual, parts.progress, parts.server);
}

struct MachineType
{
    const char* name;
    Maker make;
};

// The first row whose name matches wins. A new machine type is one more row here.
const MachineType kTypes[] = {
    {"Siemens840d", &MakeLink<OrvaneSiemens840dInterface>},
    {"Fanuc16i", &MakeLink<vekFanucInterface>},
    {"Serial", &MakeLink<OrvaneSerialInterface>},
    {"IPP", &MakeServed<OrvaneIPPInterface>},
    {"I++", &MakeServed<OrvaneIPPInterface>},
    {"Gage", &MakeServed<OrvaneIPPGageInterface>},
    {"Mill", &MakeMill},
};

const MachineType* Find(const vekString& type)
{
    for (const MachineType& row : kTypes) {
        if (type == row.name)
            return &row;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<OrvaneInterface> OrvaneMachineTypeFactory::Create(const vekString& type, int manual, const Parts& parts)
{
    const MachineType* row = Find(type);
    return row == nullptr ? nullptr : row->make(type.GetString(), manual, parts);
}

bool OrvaneMachineTypeFactory::HasType(const vekString& type)
{
    return Find(type) != nullptr;
}

vekString OrvaneMachineTypeFactory::GetTypeNames()
{
    vekString names;
    for (const MachineType& row : kTypes) {
        if (!names.IsEmpty())
            names += ", ";
        names += row.name;
    }
    return names;
}

bool OrvaneMachineTypeFactory::IsProxyType(const vekString& type)
{
    return type == "IPP" || type == "I++";
}
