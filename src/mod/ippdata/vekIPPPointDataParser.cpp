/*
 * Reads point data whose fields carry names, checking each name against the format token at the
 * same index before its value is read. ParseField takes one piece of text, compares its name, and
 * passes the value on to ReadField or, for tool fields, ReadToolField. The format also sets how
 * many fields make a record, which CheckFieldCount uses to report an incomplete one.
 */
#include "vekIPPPointDataParser.h"

#include "vekError.h"
#include "vekIPPUtilsError.h"
#include "vekStringTokenIT.h"
#include "vekToken.h"
#include "vekTokenCO.h"

#include <cstring>

namespace
{
bool IsSkipped(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n';
}

// The name part of a token's text: what comes before "(", or all of it.
int NameLength(const vekString& text)
{
    const int bracket = text.FindChar('(');
    return bracket < 0 ? text.Length() : bracket;
}
} // namespace

// Splitting at ")" rather than at commas keeps "IJK(0,0,1" in one piece.
vekIPPPointDataParser::vekIPPPointDataParser(const vekTokenCO* format, vekMeasuredPointCO* points)
    : vekIPPDataToMPParser(format, points, ")")
{
}

vekIPPPointDataParser::~vekIPPPointDataParser() = default;

int vekIPPPointDataParser::GetFieldsPerRecord() const
{
    return GetFormat() != nullptr ? GetFormat()->GetCount() : 0;
}

// With the format X, Y, Z and 7 values read, one is left over, and the hint ends "(+Y Z or -X
// needed)".
vekError vekIPPPointDataParser::CheckFieldCount(int valuesRead, int valuesPerRecord) const
{
    // A count of 0, which GetFieldsPerRecord answers without a format, would divide by zero below.
    if (valuesPerRecord <= 0)
        return vekError();
    const int read = valuesRead % valuesPerRecord;
    if (read == 0)
        return vekError();
    vekString hint("Incorrect number of fields in Data (+");
    for (int i = read; i < valuesPerRecord; ++i)
    {
        hint += GetFormat()->GetAt(i)->GetText();
        hint += " ";
    }
    hint += "or -";
    for (int i = 0; i < read; ++i)
    {
        hint += GetFormat()->GetAt(i)->GetText();
        hint += " ";
    }
    hint += "needed)";
    return vekError(vekIPPUTILS_INVALID_DATA, hint);
}

// Needs a format and a valid fieldIndex. A blank piece consumes nothing; any other counts as 1,
// even when it is refused.
vekError vekIPPPointDataParser::ParseField(int fieldIndex, vekStringTokenIT& pieces, int& consumed)
{
    const char* piece = pieces.GetToken().GetString();
    while (IsSkipped(*piece))
        ++piece;
    consumed = 0;
    if (*piece == 0)
        return vekError(); // what follows the last field of a line
    consumed = 1;
    BeginField(fieldIndex);

    const vekToken* token = GetFormat()->GetAt(fieldIndex);
    const vekString& tokenText = token->GetText();
    const char* bracket = std::strchr(piece, '(');
    const int nameLength = bracket != nullptr ? static_cast<int>(bracket - piece) : static_cast<int>(std::strlen(piece));
    const vekString name(piece, nameLength);
    // Comparing lengths first keeps a name from matching a longer one that merely starts with it.
    const bool sameName = nameLength == NameLength(tokenText) &&
                          std::strncmp(piece, tokenText.GetString(), static_cast<size_t>(nameLength)) == 0;
    // The test against 0 keeps two names without a tool letter from counting as equal.
    const bool sameTool = token->GetCategory() == FIELD_TOOL && ToolLetter(name) != 0 &&
                          ToolLetter(name) == ToolLetter(tokenText);
    if (bracket == nullptr || nameLength == 0 || !(sameName || sameTool))
    {
        vekString hint("Expected ");
        hint += tokenText;
        hint += " data but got ";
        hint += bracket != nullptr ? name : vekString(piece);
        return vekError(vekIPPUTILS_INVALID_DATA, hint);
    }
    if (token->GetCategory() == FIELD_TOOL)
        return ReadToolField(vekString(piece));
    return ReadField(token->GetCategory(), tokenText, vekString(bracket + 1));
}

// "Tool.A(12.5" is split into "Tool.A" and "12.5", as ReadTool needs the name too.
vekError vekIPPPointDataParser::ReadToolField(const vekString& field)
{
    const int bracket = field.FindChar('(');
    return ReadTool(vekString(field.GetString(), bracket < 0 ? field.Length() : bracket),
                    vekString(bracket < 0 ? "" : field.GetString() + bracket + 1));
}
