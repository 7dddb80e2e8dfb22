#pragma once
// The shared scenarios of the filters that pair equal lists point for point (the master
// and the calibration filter): pairing blocks, the vectors the paired items carry, and
// equal counts paired by position whatever the positions.

#include "vekCMPScanFilterUTest.h"

class vekCMPPairingFilterUTest : public vekCMPScanFilterUTest
{
public:
    bool Run() override;

protected:
    // Whether the attack vector (approach to touch) of paired items 1, 2 and 3 should point
    // up (else down) when the
    // measured points of the vector scenario carry normals: set 0 all up, set 1 all down,
    // set 2 those of the nearby nominal. The nominals' vectors alternate up and down
    // starting up.
    virtual bool ExpectsUpAttack(int set, int item) const = 0;

private:
    void TestPairing();
    void TestVectors();
    void TestEqualCounts();
};
