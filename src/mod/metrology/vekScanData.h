#pragma once
// One scanned or measured item as the scan-data handlers and the I++ formatters read it:
// the point, the direction, the tip radius, the quality, the rotary W position, the head
// angles and the rotational corrections.

class vekScanData
{
public:
    vekScanData() = default;
    vekScanData(const vekScanData&) = default;
    vekScanData& operator=(const vekScanData&) = default;

    virtual double GetX() = 0;
    virtual double GetY() = 0;
    virtual double GetZ() = 0;
    virtual double GetI() = 0;
    virtual double GetJ() = 0;
    virtual double GetK() = 0;
    // Whether the direction is the actual one.
    virtual int GetIJKAct() = 0;
    virtual double GetTipRadius() = 0;
    virtual int GetQ() = 0;
    virtual double GetW() = 0;
    virtual double GetToolA() = 0;
    virtual double GetToolB() = 0;
    virtual double GetToolC() = 0;
    virtual double GetRotCorrA() = 0;
    virtual double GetRotCorrB() = 0;
    virtual double GetRotCorrC() = 0;
    virtual ~vekScanData();
};
