#pragma once
// Reads I++ scan data: bare values separated by ",", in the order of a report format, IJK
// and rotational corrections taking three values each. A text that ends inside such a
// triple counts only the values that are there, so the count check reports the short
// record; the partial triple is never completed from repeated values.

#include "vekIPPDataToMPParser.h"

class vekIPPScanDataParser : public vekIPPDataToMPParser
{
public:
    vekIPPScanDataParser(const vekTokenCO* format, vekMeasuredPointCO* points);
    ~vekIPPScanDataParser() override;

    vekError ParseField(int fieldIndex, vekStringTokenIT& pieces, int& consumed) override;
    // Bare values: records of plain numbers are taken whole where every field holds numbers.
    bool PreparePlainRecords() override;
};
