#pragma once
// Receives what a path calculation produces: single calculated moves, and runs of scan
// moves each opened and closed by a call. Every operation of this base does nothing.

class vekMove;
class vekSurfaceProfileSection;
class vekVPoint;

class vekPositionHandler
{
public:
    vekPositionHandler() = default;
    virtual void BeginScan() {}
    virtual void OnItem(void*) {}
    virtual void AddMove(const vekMove&) {}
    virtual void AddScanMove(const vekSurfaceProfileSection&) {}
    virtual void EndScan() {}
    // False.
    virtual bool Check() { return false; }
    // One shared default point with vector.
    virtual const vekVPoint& GetDefaultPoint();
    virtual ~vekPositionHandler();
};
