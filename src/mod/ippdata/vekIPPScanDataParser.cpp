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
    const char* begin = pieces.GetTokenStart();
    const char* end = begin + pieces.GetTokenLength();
    consumed = 0;
    if (IsBlankPiece(begin, end))
        return vekError(); // the line end after the last value
    consumed = 1;
    BeginField(fieldIndex);
    const vekToken* token = GetFormat()->GetAt(fieldIndex);
    const int category = token->GetCategory();
    if (ValuesOf(category) == 1)
        return ReadField(category, token->GetText(), begin, end);

    // Each value is read from its own piece as it comes: no joined text to split again. The
    // first value that is no number decides the error, as it would for the joined text; the
    // error is made only then.
    double values[3] = {0.0, 0.0, 0.0};
    const char* wrongBegin = nullptr;
    const char* wrongEnd = nullptr;
    if (!TryReadNumber(begin, end, values[0]))
    {
        wrongBegin = begin;
        wrongEnd = end;
    }
    while (consumed < 3 && pieces.Next())
    {
        begin = pieces.GetTokenStart();
        end = begin + pieces.GetTokenLength();
        if (!TryReadNumber(begin, end, values[consumed]) && wrongBegin == nullptr)
        {
            wrongBegin = begin;
            wrongEnd = end;
        }
        ++consumed;
    }
    if (consumed < 3)
        return vekError(); // the text ends inside the triple: the count check reports it
    if (wrongBegin != nullptr)
        return ReadNumber(wrongBegin, wrongEnd, values[0]);
    if (category == FIELD_IJK)
        StoreIJK(values);
    else
        StoreRotationalCorrections(values);
    return vekError();
}

bool vekIPPScanDataParser::PreparePlainRecords()
{
    return PrepareNumberFields();
}
