/*
 * Turns a caller's parameter list into the name and value array libxslt takes. The constructor
 * copies the list, rewrites each value through MakeLiteral, and only then gathers the text
 * pointers, because replacing a value could leave a pointer taken earlier stale.
 */
#include "vekXMLParamList.h"

#include "vekProperty.h"

#include <cstddef>

vekXMLParamList::vekXMLParamList(const vekParameterList& parameters)
    : vekParameterList(parameters)
{
    SetCallback(nullptr, nullptr);
    SetDelimiter(""); // the literals below are stored as they are
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        SetValueAt(i, MakeLiteral(GetValueAt(i)));
    // Two entries a parameter and the closing null: 3 parameters take 7.
    m_parameters.reserve(static_cast<std::size_t>(2 * count + 1));
    for (int i = 0; i < count; ++i)
    {
        const vekProperty* property = GetProperty(i);
        m_parameters.push_back(property->GetName().GetString());
        m_parameters.push_back(property->GetString().GetString());
    }
    m_parameters.push_back(nullptr);
}

vekXMLParamList::~vekXMLParamList() = default;

vekString vekXMLParamList::MakeLiteral(const vekString& text)
{
    const int apostrophes = text.CountChar('\'');
    const int length = text.Length();
    // Exactly two apostrophes, both at the ends, leave none inside to end the literal early; 'a'b'
    // has three and is quoted again.
    if (apostrophes == 2 && length >= 2 && text.GetAt(0) == '\'' && text.GetAt(length - 1) == '\'')
        return text; // one literal already
    vekString literal;
    if (apostrophes == 0)
    {
        literal = "'";
        literal += text;
        literal += "'";
        return literal;
    }
    if (text.FindChar('"') < 0)
    {
        literal = "\"";
        literal += text;
        literal += "\"";
        return literal;
    }
    // Both kinds of quote: the pieces between apostrophes joined with apostrophes.
    literal = "concat('";
    const char* data = text.GetString();
    for (int i = 0; i < length; ++i)
    {
        // The apostrophe goes in as a double-quoted piece of its own: a'b"c becomes concat('a',
        // "'", 'b"c').
        if (data[i] == '\'')
            literal += "', \"'\", '";
        else
            literal.AppendChar(data[i]);
    }
    literal += "')";
    return literal;
}
