/*
 * Builds the XPath text of one catalogue search term and caches it in m_xpath. The setters and
 * Assign empty that cache, and GetXPath rebuilds it from the current fields at the next request. A
 * new way of changing a field must also reset m_xpath, or GetXPath would go on returning the old
 * query.
 */
#include "vekXMLSearchTerm.h"

#include <cstring>

namespace
{
const char* const CONDITIONALS[] = {"=", "!=", "&lt;", ">", "&lt;=", ">="};
}

vekXMLSearchTerm::vekXMLSearchTerm()
    : m_return("ancestor::Part")
{
}

vekXMLSearchTerm::vekXMLSearchTerm(const char* name, int conditional, const char* value, const char* returnStep)
    : m_conditional(conditional), m_value(value), m_return(returnStep)
{
    SetName(name);
}

vekXMLSearchTerm::vekXMLSearchTerm(const vekXMLSearchTerm& other)
{
    // The fields already hold their defaults here, so Assign only has to overwrite them.
    Assign(other);
}

vekXMLSearchTerm& vekXMLSearchTerm::operator=(const vekXMLSearchTerm& other)
{
    Assign(other);
    return *this;
}

bool vekXMLSearchTerm::SetName(const char* name)
{
    if (vekString(name).IsBlank())
        return false;
    m_name = name;
    m_xpath.Reset();
    return true;
}

bool vekXMLSearchTerm::SetConditional(int conditional)
{
    m_conditional = conditional;
    m_xpath.Reset();
    return true;
}

bool vekXMLSearchTerm::SetValue(const char* value)
{
    m_value = value;
    m_xpath.Reset();
    return true;
}

bool vekXMLSearchTerm::SetReturn(const char* returnStep)
{
    m_return = returnStep;
    m_xpath.Reset();
    return true;
}

void vekXMLSearchTerm::Assign(const vekXMLSearchTerm& other)
{
    if (&other == this)
        return;
    m_name = other.m_name;
    m_conditional = other.m_conditional;
    m_value = other.m_value;
    m_return = other.m_return;
    // The copy builds its own text when first asked, even if the source had one ready.
    m_xpath.Reset();
}

const char* vekXMLSearchTerm::GetConditionalString() const
{
    if (m_conditional < 0 || m_conditional >= static_cast<int>(sizeof CONDITIONALS / sizeof CONDITIONALS[0]))
        return "";
    return CONDITIONALS[m_conditional];
}

const vekString& vekXMLSearchTerm::GetXPath()
{
    if (!m_xpath.IsEmpty())
        return m_xpath;
    m_xpath = "/*/*/*/";
    if (!m_name.IsBlank())
        m_xpath += m_name;
    m_xpath += "[text()";
    m_xpath += GetConditionalString();
    m_xpath += "\"";
    if (!m_value.IsBlank())
        m_xpath += m_value;
    m_xpath += "\"]/";
    if (!m_return.IsBlank())
        m_xpath += m_return;
    return m_xpath;
}

int vekXMLSearchTerm::GetLength() const
{
    // The fixed parts of the XPath are not counted: the term Name = A with return ancestor::Part
    // gives 4 + 1 + 1 + 14 = 20.
    return m_name.Length() + static_cast<int>(std::strlen(GetConditionalString())) + m_value.Length() + m_return.Length();
}
