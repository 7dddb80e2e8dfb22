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
    // The pieces are read where they stand in the reply, without a text of their own.
    auto pieceEnd = [&pieces] { return pieces.GetTokenStart() + pieces.GetTokenLength(); };
    consumed = 0;
    if (IsBlankPiece(pieces.GetTokenStart(), pieceEnd()))
        return vekError(); // the line end after the last value
    consumed = 1;
    BeginField(fieldIndex);
    const vekToken* token = GetFormat()->GetAt(fieldIndex);
    const int category = token->GetCategory();
    if (category != FIELD_IJK && category != FIELD_ROTATIONAL_CORRECTIONS)
        return ReadField(category, token->GetText(), pieces.GetTokenStart(), pieceEnd());

    // Each value is read from its own piece as it comes: no joined text to split again. The
    // first value that is no number decides the error, as it would for the joined text.
    double values[3] = {0.0, 0.0, 0.0};
    vekError error = ReadNumber(pieces.GetTokenStart(), pieceEnd(), values[0]);
    while (consumed < 3 && pieces.Next())
    {
        vekError next = ReadNumber(pieces.GetTokenStart(), pieceEnd(), values[consumed]);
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
