#include "OrvaneMachineTypeFactory.h"

#include "OrvaneIPPGageInterface.h"
#include "OrvaneIPPInterface.h"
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

struct MachineType
{
    const char* name;
    Maker make;
};

// The first row whose name matches wins. A new machine type is one more row here; "Mill"
// takes the frame's progress bar and server: {"Mill", MakeMill} with a maker that passes
// (name, manual, parts.progress, parts.server) to OrvaneMillInterface.
const MachineType kTypes[] = {
    {"Siemens840d", &MakeLink<OrvaneSiemens840dInterface>},
    {"Fanuc16i", &MakeLink<vekFanucInterface>},
    {"Serial", &MakeLink<OrvaneSerialInterface>},
    {"IPP", &MakeServed<OrvaneIPPInterface>},
    {"I++", &MakeServed<OrvaneIPPInterface>},
    {"Gage", &MakeServed<OrvaneIPPGageInterface>},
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
