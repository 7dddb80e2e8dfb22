/*
 * Collects what a data handler or parser under test writes, so that a test can compare the lines
 * afterwards. Data and responses take the same path through WriteData into one list, in the order
 * of the calls, and errors join that list. The two formats start out alike but are separate
 * objects, and the filter handed out depends on what the matching format holds at that moment.
 */
#include "vekIPPOutputHDLRTester.h"

#include "vekError.h"
#include "vekIPPDataParser.h"
#include "vekString.h"
#include "vekToken.h"

vekIPPOutputHDLRTester::vekIPPOutputHDLRTester()
{
    FillFormat(m_pointFormat);
    FillFormat(m_scanFormat);
}

vekIPPOutputHDLRTester::~vekIPPOutputHDLRTester() = default;

void vekIPPOutputHDLRTester::FillFormat(vekTokenCO& format)
{
    struct Field
    {
        const char* text;
        int category;
    };
    static const Field fields[] = {
        {"X()", vekIPPDataParser::FIELD_X},
        {"Y()", vekIPPDataParser::FIELD_Y},
        {"Z()", vekIPPDataParser::FIELD_Z},
        {"IJK()", vekIPPDataParser::FIELD_IJK},
        {"ER()", vekIPPDataParser::FIELD_ER},
        {"Q()", vekIPPDataParser::FIELD_Q},
        {"IJKAct()", vekIPPDataParser::FIELD_IJKACT},
        {"R()", vekIPPDataParser::FIELD_R},
        {"Tool.A()", vekIPPDataParser::FIELD_TOOL},
        {"Tool.B()", vekIPPDataParser::FIELD_TOOL},
        {"Tool.C()", vekIPPDataParser::FIELD_TOOL},
        {"RotationalCorrections()", vekIPPDataParser::FIELD_ROTATIONAL_CORRECTIONS},
    };
    // Emptying first lets a test restore a format it has changed; otherwise the twelve fields
    // would be added to those already there.
    format.Reset();
    for (const Field& field : fields)
    {
        vekToken* token = new vekToken(field.text, field.category); // owned by the format
        if (field.category == vekIPPDataParser::FIELD_TOOL)
        {
            // The three tool fields share one category, so the keys tell them apart. Skipping the
            // five characters of "Tool." and taking one gives "B" for "Tool.B()".
            token->GetKeys().Add("Tool");
            token->GetKeys().Add(vekString(field.text + 5, 1));
        }
        format.Add(token);
    }
}

void vekIPPOutputHDLRTester::WriteData(const vekString& tag, const vekString& text)
{
    vekString line;
    line.Format("%s %s", tag.GetString(), text.GetString());
    m_responses.Add(line);
}

// Only the code is kept, so an error of code 3001 becomes "Error(3001)"; a test cannot see the tag
// or the hint here.
void vekIPPOutputHDLRTester::WriteError(const vekString&, const vekError& error)
{
    vekString line;
    line.Format("Error(%d)", error.GetCode());
    m_responses.Add(line);
}

void vekIPPOutputHDLRTester::WriteResponse(const vekString& tag, const vekString& text)
{
    WriteData(tag, text);
}

// The result points to a member, so it is valid only as long as this object and must not be
// deleted. A filter fetched before a format change is not replaced by it.
vekDataFilter* vekIPPOutputHDLRTester::FilterFor(const vekTokenCO& format)
{
    if (format.HasCategory(vekIPPDataParser::FIELD_Q))
        return &m_acceptAll;
    return &m_invalidData;
}

vekDataFilter* vekIPPOutputHDLRTester::GetFilter1()
{
    return FilterFor(m_scanFormat);
}

vekDataFilter* vekIPPOutputHDLRTester::GetFilter2()
{
    return FilterFor(m_pointFormat);
}

void vekIPPOutputHDLRTester::ClearResponses()
{
    m_responses.Reset();
}
