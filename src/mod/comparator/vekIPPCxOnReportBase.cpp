/*
 * Turns the argument list of a report command into a checked list of tokens and can write such a
 * list back as a command line. Parsing matches the text against the patterns, checks the tokens
 * against the allowed items and stores them only while the command is valid. BuildAllowedItems
 * must run before that, or every item would be refused.
 */
#include "vekIPPCxOnReportBase.h"

#include "vekLexicalAnalyser.h"
#include "vekOutputHDLRBase.h"
#include "vekToken.h"

namespace
{
constexpr int CATEGORY_TOOL = 25;

struct Item
{
    const char* text;
    int category;
};

constexpr Item ALLOWED[] = {
    {"X()", 10},      {"Y()", 11},      {"Z()", 12},      {"IJK()", 14},
    {"ER()", 23},     {"IJKAct()", 52}, {"Q()", 13},      {"Tool.A()", CATEGORY_TOOL},
    {"Tool.B()", CATEGORY_TOOL},        {"Tool.C()", CATEGORY_TOOL}, {"Tool.Alignment()", CATEGORY_TOOL},
    {"R()", 48},
};

struct Rule
{
    const char* pattern;
    int category;
    bool unique;
};

// The dotted pattern accepts other names than the four tool items, leaving the refusal to
// CheckParameters. It is not unique, so Tool.A() and Tool.B() can stand in one list.
constexpr Rule RULES[] = {
    {"^X()$", 10, true},     {"^Y()$", 11, true},  {"^Z()$", 12, true},
    {"^IJK()$", 14, true},   {"^IJKAct()$", 52, true}, {"^ER()$", 23, true},
    {"^Q()$", 13, true},     {"^[A-Za-z][A-Za-z0-9]*\\.[A-Za-z][A-Za-z0-9]*()$", CATEGORY_TOOL, false},
    {"^R()$", 48, true},
};
} // namespace

vekIPPCxOnReportBase::vekIPPCxOnReportBase(int tag, const char* arguments, vekOutputHDLRBase* outputHandler)
    : vekIPPCxBase(tag, arguments, outputHandler)
{
}

vekIPPCxOnReportBase::~vekIPPCxOnReportBase() = default;

void vekIPPCxOnReportBase::BuildAllowedItems()
{
    // Emptied first, so that a repeated call does not double the items.
    m_allowedItems.Reset();
    for (const Item& item : ALLOWED)
        m_allowedItems.Add(new vekToken(item.text, item.category));
}

void vekIPPCxOnReportBase::ParseArguments()
{
    vekLexicalAnalyser analyser;
    for (const Rule& rule : RULES)
        analyser.AddTokenType(rule.pattern, rule.category, rule.unique);
    Analyse(analyser, HINT_SYNTAX);
    if (!CheckParameters(analyser))
        return;
    ReportUnmatchedArguments();
    if (IsValid())
        m_reportFormat.Assign(analyser);
}

bool vekIPPCxOnReportBase::CheckParameters(const vekTokenCO& tokens)
{
    for (int i = 0; i < tokens.GetCount(); ++i)
    {
        const vekToken& token = *tokens.GetAt(i);
        // Tool items share one category, so only their text tells them apart: Tool.D() matches
        // category 25 but is not in the list and is refused.
        const bool allowed = token.GetCategory() == CATEGORY_TOOL ? m_allowedItems.Contains(token.GetText().GetString())
                                                                  : m_allowedItems.HasCategory(token.GetCategory());
        if (allowed)
            continue;
        vekString hint;
        hint.Format("Invalid Parameter '%s'", token.GetText().GetString());
        ReportError(ERROR_REPORT_FORMAT, hint);
        return false;
    }
    return true;
}

vekCMPAnswer vekIPPCxOnReportBase::SendToServer(const vekTokenCO& items)
{
    vekString line(GetCommandName());
    line += "(";
    // The items X() and Y() give "OnScanReport(X(),Y())" for a scan report; an empty list gives
    // "OnScanReport()".
    for (int i = 0; i < items.GetCount(); ++i)
    {
        if (i > 0)
            line += ",";
        line += items.GetAt(i)->GetText();
    }
    line += ")";
    if (GetOutputHandler() != nullptr)
        GetOutputHandler()->WriteResponse(GetTagText(), line);
    return vekCMPAnswer::Captured;
}
