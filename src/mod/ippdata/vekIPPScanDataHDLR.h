#pragma once
// Writes I++ scan data: up to 200 points per line, bare values in the order of the output
// handler's scan report format, as "1.00000,2.00000,3.00000,0.00000000,0.00000000,1.00000000",
// through its scan filter.

#include "vekIPPDataHDLR.h"

#include <cstdint>

class vekIPPScanDataHDLR : public vekIPPDataHDLR
{
public:
    vekIPPScanDataHDLR(const vekString& tag, vekOutputHDLRBase* outputHandler);
    ~vekIPPScanDataHDLR() override;

    int GetPointsPerLine() override { return 200; }
    const vekTokenCO& GetFormat() override;

    vekString FormatX(double x) override;
    vekString FormatY(double y) override;
    vekString FormatZ(double z) override;
    vekString FormatIJK(const vekVector& ijk) override;
    vekString FormatER(double radius) override;
    vekString FormatQ(short q) override;
    vekString FormatIJKAct(int ijkAct) override;
    vekString FormatR(double r) override;
    // The head angle with two decimals; -1000000000.00 for a letter other than A, B and C.
    vekString FormatTool(const vekToken& token, vekScanData& data) override;
    vekString FormatRotationalCorrections(double a, double b, double c) override;
    // Writes the numeric fields straight into the record, the same text as the Format calls
    // (a scan reply holds thousands of them: no text per field). A value the same, to the
    // bit, as the last one of its field is written again from the text kept of it: a scan's
    // tip radius and often its direction and a coordinate repeat from point to point.
    void AppendField(vekString& record, const vekToken& token, vekScanData& data, const vekCoordinate& point,
                     const vekVector& direction) override;

private:
    // The numeric fields of a record, each with the text of its last value.
    enum NumberSlot
    {
        SLOT_X,
        SLOT_Y,
        SLOT_Z,
        SLOT_I,
        SLOT_J,
        SLOT_K,
        SLOT_ER,
        SLOT_R,
        SLOT_ROTATION_A,
        SLOT_ROTATION_B,
        SLOT_ROTATION_C,
        SLOT_COUNT
    };
    struct LastNumber
    {
        uint64_t bits = 0;
        int decimals = -1; // -1: nothing kept
        int length = 0;
        char text[32];
    };
    LastNumber m_last[SLOT_COUNT];

    // Appends the value with the decimals, from the slot's kept text when it is the same.
    void AppendNumber(vekString& record, NumberSlot slot, double value, int decimals);
    // Converts the value and keeps its text in the slot.
    void WriteNumber(vekString& record, LastNumber& last, double value, int decimals);
    void AppendNumbers(vekString& record, NumberSlot first, double a, double b, double c, int decimals);
};
