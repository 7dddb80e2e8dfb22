/*
 * Strips an optional Format(...) wrapper, has the lexical analyser split the list into category
 * tokens and hands them to the target. The constructor registers the item patterns once; the
 * stages of Parse share one hint, and a hint that is not empty means failure.
 */
#include "vekProfileFormatParser.h"

#include "vekError.h"
#include "vekIPPUtilsError.h"
#include "vekToken.h"

#include <cstring>

vekProfileFormatParser::vekProfileFormatParser()
{
    m_analyser.AddTokenType("^[A-Za-z_][A-Za-z_]*$", FIELD_WORD, false);
    m_analyser.AddTokenType("^IJK()$", 14, true);
    m_analyser.AddTokenType("^X()$", 10, true);
    m_analyser.AddTokenType("^Y()$", 11, true);
    m_analyser.AddTokenType("^Z()$", 12, true);
}

vekError vekProfileFormatParser::Parse(const char* format)
{
    vekString list(format != nullptr ? format : "");
    static const char PREFIX[] = "Format(";
    const int prefixLength = static_cast<int>(sizeof PREFIX) - 1;
    // "Format(X(),Y())" has 15 characters; dropping the 7 of the prefix and the closing one leaves
    // the 7 of "X(),Y()".
    if (list.Length() > prefixLength && std::strncmp(list.GetString(), PREFIX, prefixLength) == 0 &&
        list.GetString()[list.Length() - 1] == ')')
        list = vekString(list.GetString() + prefixLength, list.Length() - prefixLength - 1);
    const int result = m_analyser.Analyse(list);
    vekString hint;
    if (result != vekLexicalAnalyser::RESULT_OK)
        hint.Format("\"%s\" has an empty or repeated item", list.GetString());
    for (int i = 0; hint.IsEmpty() && i < m_analyser.GetCount(); ++i)
    {
        const vekToken* token = m_analyser.GetAt(i);
        if (token->GetCategory() != FIELD_WORD && (token->GetCategory() < 10 || token->GetCategory() > 14))
            hint.Format("\"%s\" is no field of Format()", token->GetText().GetString());
    }
    // Has to come before the assignment, so that a failed parse cannot touch the target.
    if (!hint.IsEmpty())
        return vekError(vekIPPUTILS_INVALID_FORMAT, hint);
    if (m_target != nullptr)
        m_target->Assign(m_analyser.GetTokens());
    return vekError();
}
