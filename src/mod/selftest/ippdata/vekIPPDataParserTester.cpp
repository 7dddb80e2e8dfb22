/*
 * Walks the fields of a record without reading them: the first piece is already taken when
 * ParseField is called, so it fetches at most two more for a three-value category and reports the
 * number taken through consumed.
 */
#include "vekIPPDataParserTester.h"

#include "vekError.h"
#include "vekStringTokenIT.h"
#include "vekToken.h"
#include "vekTokenCO.h"

vekIPPDataParserTester::vekIPPDataParserTester(const vekTokenCO* format) : vekIPPDataParser(format, ",")
{
}

vekError vekIPPDataParserTester::OnRecordComplete()
{
    ++m_recordCount;
    return vekError();
}

vekError vekIPPDataParserTester::ParseField(int fieldIndex, vekStringTokenIT& pieces, int& consumed)
{
    consumed = 1;
    const int category = GetFormat()->GetAt(fieldIndex)->GetCategory();
    if (ValuesOf(category) == 3)
        for (int more = 0; more < 2 && pieces.Next(); ++more)
            ++consumed;
    return vekError();
}
