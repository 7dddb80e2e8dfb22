/*
 * Splits an argument list in one scan from left to right and appends each token to the analyser
 * itself. The patterns must be registered through AddTokenType first, because Analyse asks
 * m_typeGetter for the category of each token as it is cut. CheckUnique runs only after a scan
 * that met no empty item.
 */
#include "vekLexicalAnalyser.h"

#include "vekPattern.h"
#include "vekString.h"
#include "vekToken.h"

#include <memory>

vekLexicalAnalyser::vekLexicalAnalyser() = default;

vekLexicalAnalyser::~vekLexicalAnalyser() = default;

bool vekLexicalAnalyser::AddTokenType(const char* pattern, int category, bool unique)
{
    if (!m_typeGetter.AddType(pattern, category))
        return false;
    if (unique)
        m_uniqueCategories.Add(new vekToken("", category));
    return true;
}

int vekLexicalAnalyser::Analyse(const vekString& text)
{
    Reset();
    const char* data = text.GetString();
    const int length = text.Length();
    int result = RESULT_OK;
    int at = 0;
    while (at < length)
    {
        int depth = 0;
        int end = at;
        for (; end < length; ++end)
        {
            const char c = data[end];
            if (c == '(')
                ++depth;
            else if (c == ')')
                depth = depth > 0 ? depth - 1 : 0;
            else if (c == ',' && depth == 0)
                break;
        }
        // In "X(1),,Y(2)" the scan resumes at offset 5, which is again a comma, so the item has no
        // length. A trailing comma never gets here, as it leaves at equal to length.
        if (end == at)
        {
            result = RESULT_EMPTY_ITEM;
            break;
        }
        std::unique_ptr<vekToken> token = std::make_unique<vekToken>();
        static_cast<vekString&>(*token) = vekString(data + at, end - at);
        token->SetCategory(m_typeGetter.GetType(*token));
        // Has to follow GetType, since it reads the registers of the pattern matched by that call.
        if (const vekPattern* pattern = m_typeGetter.GetLastPattern())
            pattern->GetRegisters(token->GetKeys());
        Add(token.release());

        at = end;
        if (at < length && data[at] == ',')
            ++at;
        while (at < length && (data[at] == ' ' || data[at] == '\t'))
            ++at;
    }
    if (result == RESULT_OK)
    {
        if (GetCount() == 0)
            Add(new vekToken("", CATEGORY_EMPTY));
        else if (GetCount() > 1)
            result = CheckUnique();
    }
    return result;
}

int vekLexicalAnalyser::CheckUnique()
{
    const int uniqueCount = m_uniqueCategories.GetCount();
    if (uniqueCount == 0)
        return RESULT_OK;
    // The marks outlast an analysis; without this, categories of the previous text would count as
    // repeats.
    for (int u = 0; u < uniqueCount; ++u)
        m_uniqueCategories.GetAt(u)->Deactivate();
    for (int i = 0; i < GetCount(); ++i)
    {
        const int category = GetAt(i)->GetCategory();
        for (int u = 0; u < uniqueCount; ++u)
        {
            vekToken* unique = m_uniqueCategories.GetAt(u);
            // The loop goes on after a match, so a category registered as unique under two
            // patterns has both its marks set by the first token.
            if (unique->GetCategory() != category)
                continue;
            if (unique->IsActive())
                return RESULT_REPEATED_ITEM;
            unique->Activate();
        }
    }
    return RESULT_OK;
}
