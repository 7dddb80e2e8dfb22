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

    vekString triple(pieces.GetToken());
    while (consumed < 3 && pieces.Next())
    {
        triple += ",";
        triple += pieces.GetToken();
        ++consumed;
    }
    if (consumed < 3)
        return vekError(); // the text ends inside the triple: the count check reports it
    return ReadField(category, token->GetText(), triple);
}
