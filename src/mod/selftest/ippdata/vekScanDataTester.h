/*
 * Provides a scan data item whose getters return stored numbers, so a test knows in advance what
 * code reading a vekScanData will see. The doubles share one array, in which each getter has a
 * fixed slot, and the two integers are kept apart.
 */
#pragma once
// A data item with fixed values: X 1, Y 2, Z 3, I 4, J 5, K 6, IJKAct 1, ER 7, Q 8, R 9, head
// angles 10, 11, 12, rotational corrections 13, 14, 15. A test may change any of them.

#include "vekScanData.h"

class vekScanDataTester : public vekScanData
{
public:
    vekScanDataTester() = default;
    ~vekScanDataTester() override;

    double GetX() override { return m_values[0]; }
    double GetY() override { return m_values[1]; }
    double GetZ() override { return m_values[2]; }
    double GetI() override { return m_values[3]; }
    double GetJ() override { return m_values[4]; }
    double GetK() override { return m_values[5]; }
    int GetIJKAct() override { return m_ijkAct; }
    double GetTipRadius() override { return m_values[6]; }
    int GetQ() override { return m_q; }
    // The integer 8 is not in the array, so from here on the slot is two below the initial value:
    // slot 7 holds 9.
    double GetW() override { return m_values[7]; }
    double GetToolA() override { return m_values[8]; }
    double GetToolB() override { return m_values[9]; }
    double GetToolC() override { return m_values[10]; }
    double GetRotCorrA() override { return m_values[11]; }
    double GetRotCorrB() override { return m_values[12]; }
    double GetRotCorrC() override { return m_values[13]; }

    void SetPoint(double x, double y, double z)
    {
        m_values[0] = x;
        m_values[1] = y;
        m_values[2] = z;
    }
    void SetDirection(double i, double j, double k)
    {
        m_values[3] = i;
        m_values[4] = j;
        m_values[5] = k;
    }
    void SetTipRadius(double radius) { m_values[6] = radius; }
    void SetQ(int q) { m_q = q; }

private:
    // The order must match the indices written in the getters and setters; inserting a value in
    // the middle would shift the getters behind it.
    double m_values[14] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 9.0, 10.0, 11.0, 12.0, 13.0, 14.0, 15.0};
    int m_ijkAct = 1;
    int m_q = 8;
};
