#pragma once
// The wait of the live server-interface tests: pumps messages while the interface's command
// manager is busy, for at most the given seconds.

class zolServerInterface;

// True when the interface is no longer busy.
bool WaitWhileBusy(zolServerInterface& serverInterface, double seconds);
