#include "vekIPPScanDataParser.h"

#include "vekError.h"
#include "vekStringTokenIT.h"
#include "vekToken.h"
#include "vekTokenCO.h"

vekIPPScanDataParser::vekIPPScanDataParser(const vekTokenCO* format, vekMeasuredPointCO* points)
    : vekIPPDataToMPParser(format, points, ",")
{
}

vekIPPScanDataParser::~vekIPPScanDataParser() = default;

vekError vekIPPScanDataParser::ParseField(int fieldIndex, vekStringTokenIT& pieces, int& consumed)
{
    consumed = 0;
    if (IsBlankPiece(pieces.GetToken()))
        return vekError(); // the line end after the last value
    consumed = 1;
    BeginField(fieldIndex);
    const vekToken* token = GetFormat()->GetAt(fieldIndex);
    const int category = token->GetCategory();
    if (category != FIELD_IJK && category != FIELD_ROTATIONAL_CORRECTIONS)
        return ReadField(category, token->GetText(), pieces.GetToken());

    // Each value is read from its own piece as it comes: no joined text to split again. The
    // first value that is no number decides the error, as it would for the joined text.
    double values[3] = {0.0, 0.0, 0.0};
    vekError error = ReadNumber(pieces.GetToken(), values[0]);
    while (consumed < 3 && pieces.Next())
    {
        vekError next = ReadNumber(pieces.GetToken(), values[consumed]);
        if (error.IsOk())
            error = next;
        ++consumed;
    }
    if (consumed < 3)
        return vekError(); // the text ends inside the triple: the count check reports it
    if (error.IsError())
        return error;
    if (category == FIELD_IJK)
        StoreIJK(values);
    else
        StoreRotationalCorrections(values);
    return error;
}
