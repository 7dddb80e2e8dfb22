#pragma once
// Reads I++ point data, each field its name with its value in brackets ("X(1.5), Y(2),
// IJK(0,0,1)"), against a report format: the text is cut at ")", blanks, commas and line
// ends before a name are skipped, and every field, IJK and rotational corrections
// included, is one value of its record.
//
// The name before "(" must be the expected token's name (its text before "("); a tool
// field may also name its angle by the letter alone ("Tool.A" where "Tool.Alignment()" is
// expected). A piece without "(", an empty name, another name or a value the field cannot
// hold is error vekIPPUTILS_INVALID_DATA for that field; parsing stops there, and the points of
// the records completed before it stay in the collection.

#include "vekIPPDataToMPParser.h"

class vekIPPPointDataParser : public vekIPPDataToMPParser
{
public:
    vekIPPPointDataParser(const vekTokenCO* format, vekMeasuredPointCO* points);
    ~vekIPPPointDataParser() override;

    // The number of tokens of the format.
    int GetFieldsPerRecord() const override;
    // vekIPPUTILS_INVALID_DATA with the hint "Incorrect number of fields in Data (+<missing
    // tokens> or -<tokens read> needed)", each token text followed by a blank.
    vekError CheckFieldCount(int valuesRead, int valuesPerRecord) const override;
    vekError ParseField(int fieldIndex, vekStringTokenIT& pieces, int& consumed) override;
    // A tool field from its name on, "Tool.<letter>...(value".
    virtual vekError ReadToolField(const vekString& field);
};
