#pragma once
// Ports for network tests, chosen free at run time on this machine. A port the system hands
// out for listening on port 0 lies in its range for the local ends of outgoing connections,
// where another test's client could take it between the pick and the listen; so ports come
// from below that range, each held by this process until it ends (vekUTestReservation) and
// free when picked. Where the range leaves no room below it, ports are picked as the system
// hands them out.

class vekUTestPorts
{
public:
    vekUTestPorts() = delete;

    // Fills `ports` with `count` different free ports (0 for any that could not be found);
    // answers whether all were found.
    static bool FindFree(int* ports, int count);
    static int FindFree();
};
