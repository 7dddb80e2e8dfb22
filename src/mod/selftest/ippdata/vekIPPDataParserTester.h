#pragma once
// A Data() parser that reads no value: it takes one piece per field (up to three, as far as
// the text goes, for IJK and rotational corrections) and counts the records it is told of.

#include "vekIPPDataParser.h"

class vekIPPDataParserTester : public vekIPPDataParser
{
public:
    explicit vekIPPDataParserTester(const vekTokenCO* format);

    vekError OnRecordComplete() override;
    vekError ParseField(int fieldIndex, vekStringTokenIT& pieces, int& consumed) override;

    int GetRecordCount() const { return m_recordCount; }

private:
    int m_recordCount = 0;
};
