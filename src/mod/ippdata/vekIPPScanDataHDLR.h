#pragma once
// Writes I++ scan data: up to 200 points per line, bare values in the order of the output
// handler's scan report format, as "1.00000,2.00000,3.00000,0.00000000,0.00000000,1.00000000",
// through its scan filter.

#include "vekIPPDataHDLR.h"
#include "vekIPPRecordText.h"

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
    void AppendField(vekIPPRecordText& record, const vekToken& token, vekScanData& data, const vekCoordinate& point,
                     const vekVector& direction) override;

private:
    // The numeric fields of a record, each with the text of its last values.
    enum FieldSlot
    {
        SLOT_X,
        SLOT_Y,
        SLOT_Z,
        SLOT_IJK,
        SLOT_ER,
        SLOT_R,
        SLOT_ROTATIONAL_CORRECTIONS,
        SLOT_COUNT
    };
    static constexpr int MAX_VALUES = 3;
    struct LastField
    {
        uint64_t bits[MAX_VALUES] = {};
        int decimals = -1; // -1: nothing kept
        int length = 0;
        char text[vekIPPRecordText::SHORT_TEXT] = {};
    };
    LastField m_last[SLOT_COUNT];

    // Appends the field's count values (1 or 3, comma-separated) with the decimals, from the
    // slot's kept text when they are the same.
    void AppendValues(vekIPPRecordText& record, FieldSlot slot, const double* values, int count, int decimals);
    // Converts the values into the slot's text and keeps it; false, nothing kept, when a
    // value has no short text (see vekIPPNumber::WriteShortFixed).
    static bool KeepShortText(LastField& last, const double* values, int count, int decimals);
    // Appends the values' full conversion, and keeps its text when the values are finite and
    // it fits the slot.
    static void WriteValues(vekIPPRecordText& record, LastField& last, const double* values, int count, int decimals);
};
