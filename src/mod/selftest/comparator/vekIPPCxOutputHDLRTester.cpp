/*
 * Keeps what a command writes in memory so that a test can count it and read it back: data and
 * response lines share one list in the order they arrive, and errors go into another. The
 * constructor copies one token list into both formats, which can then change independently.
 */
#include "vekIPPCxOutputHDLRTester.h"

#include "vekError.h"
#include "vekToken.h"

namespace
{
constexpr int CATEGORY_Q = 13;
}

vekIPPCxOutputHDLRTester::vekIPPCxOutputHDLRTester(const vekTokenCO* format)
{
    if (format == nullptr)
        return;
    m_scanFormat.Assign(*format);
    m_ptMeasFormat.Assign(*format);
}

vekIPPCxOutputHDLRTester::~vekIPPCxOutputHDLRTester() = default;

void vekIPPCxOutputHDLRTester::WriteData(const vekString& tag, const vekString& text)
{
    m_lines.Add(tag + " " + text);
}

void vekIPPCxOutputHDLRTester::WriteError(const vekString&, const vekError& error)
{
    m_errors.Add(error);
}

void vekIPPCxOutputHDLRTester::WriteResponse(const vekString& tag, const vekString& text)
{
    m_lines.Add(tag + " " + text);
}

vekDataFilter* vekIPPCxOutputHDLRTester::GetFilter1()
{
    // The choice is made again on each call, so a Q() added to the list later takes effect.
    return m_scanFormat.HasCategory(CATEGORY_Q) ? &m_plainFilter : &m_invalidFilter;
}

vekDataFilter* vekIPPCxOutputHDLRTester::GetFilter2()
{
    return m_ptMeasFormat.HasCategory(CATEGORY_Q) ? &m_plainFilter : &m_invalidFilter;
}

void vekIPPCxOutputHDLRTester::AddStandardFormat(vekTokenCO& tokens)
{
    tokens.Add(new vekToken("X()", 10));
    tokens.Add(new vekToken("Y()", 11));
    tokens.Add(new vekToken("Z()", 12));
    tokens.Add(new vekToken("IJK()", 14));
    tokens.Add(new vekToken("ER()", 23));
}
