#pragma once
// Ports for network tests, chosen free at run time on this machine.

class vekUTestPorts
{
public:
    vekUTestPorts() = delete;

    // Fills `ports` with `count` different ports that were free a moment ago (0 for any
    // that could not be found); answers whether all were found.
    static bool FindFree(int* ports, int count);
    static int FindFree();
};
