/*
 * Refuses to prepare plain records, so the base parser reads each text field by field.
 */
#include "vekIPPScanDataParserTester.h"

vekIPPScanDataParserTester::vekIPPScanDataParserTester(const vekTokenCO* format, vekMeasuredPointCO* points)
    : vekIPPScanDataParser(format, points)
{
}

bool vekIPPScanDataParserTester::PreparePlainRecords()
{
    return false;
}
