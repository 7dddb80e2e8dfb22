/*
 * Keeps the caller's format by pointer, so the format must outlive the handler, and falls back on
 * EmptyFormat() when given null; a tool field is answered with its token's text, the scan data
 * unread.
 */
#include "vekIPPDataHDLRTester.h"

#include "vekToken.h"

vekIPPDataHDLRTester::vekIPPDataHDLRTester(const vekString& tag, vekOutputHDLRBase* outputHandler,
                                           vekDataFilter* filter, const vekTokenCO* format)
    : vekIPPDataHDLR(tag, outputHandler, filter), m_format(format)
{
}

vekIPPDataHDLRTester::~vekIPPDataHDLRTester() = default;

const vekTokenCO& vekIPPDataHDLRTester::GetFormat()
{
    return m_format != nullptr ? *m_format : EmptyFormat();
}

vekString vekIPPDataHDLRTester::FormatTool(const vekToken& token, vekScanData&)
{
    return token.GetText();
}
