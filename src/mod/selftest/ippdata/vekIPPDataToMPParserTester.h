#pragma once
// The smallest concrete measured-point parser: its field step reads nothing, so the value
// readers, the record step and the accessors of the base can be driven directly.

#include "vekIPPDataToMPParser.h"

class vekIPPDataToMPParserTester : public vekIPPDataToMPParser
{
public:
    vekIPPDataToMPParserTester(const vekTokenCO* format, vekMeasuredPointCO* points, const char* separator);

    vekError ParseField(int fieldIndex, vekStringTokenIT& pieces, int& consumed) override;

    vekMeasuredPointCO* GetCollection() const { return GetPointCO(); }
};
