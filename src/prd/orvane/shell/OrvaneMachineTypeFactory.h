#pragma once
// The machine types this build has, and the machine interface each one makes. A type is
// one row of the table in OrvaneMachineTypeFactory.cpp; its name is compared ignoring case.

#include "vekString.h"

#include <memory>

class OrvaneInterface;
class vekIPServer;
class vekProgressBar;

class OrvaneMachineTypeFactory
{
public:
    // What an interface may be given besides its name and manual flag.
    struct Parts
    {
        vekIPServer* server = nullptr;     // the frame's TCP server (proxy types, Mill)
        vekProgressBar* progress = nullptr; // the frame's progress bar (Mill)
    };

    OrvaneMachineTypeFactory() = delete;

    // The interface of the type named `type` (the text as configured, also its name);
    // null when this build has no such type.
    static std::unique_ptr<OrvaneInterface> Create(const vekString& type, int manual, const Parts& parts);
    static bool HasType(const vekString& type);
    // The types of this build in table order, separated by ", ".
    static vekString GetTypeNames();
    // "IPP" or "I++", ignoring case ("Gage" counts apart where it matters).
    static bool IsProxyType(const vekString& type);
};
