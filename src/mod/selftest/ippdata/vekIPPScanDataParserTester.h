#pragma once
// The scan-data parser reading every record field by field, as it reads a record that is not
// plain: what taking records of plain values whole must match.

#include "vekIPPScanDataParser.h"

class vekIPPScanDataParserTester : public vekIPPScanDataParser
{
public:
    vekIPPScanDataParserTester(const vekTokenCO* format, vekMeasuredPointCO* points);

    bool PreparePlainRecords() override;
};
