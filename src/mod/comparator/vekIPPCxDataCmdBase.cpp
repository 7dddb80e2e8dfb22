/*
 * Takes a measuring command from the server's data replies to a comparison with its nominal
 * points. Replies that start with '#' are parsed into the measured points; completion filters
 * these against the nominals into the at-nominal data, which the report methods send on. Derived
 * commands can replace the format, the parser, the comparison and the report handler through
 * virtual methods. An invalid command, or one whose measurement was handed over, compares and
 * reports nothing.
 */
#include "vekIPPCxDataCmdBase.h"

#include "vekCMPDataFilter.h"
#include "vekDoubleArray.h"
#include "vekError.h"
#include "vekIPPCxScanData.h"
#include "vekIPPScanDataHDLR.h"
#include "vekIPPScanDataParser.h"
#include "vekInputHDLRBase.h"
#include "vekLexicalAnalyser.h"
#include "vekMeasSinglePt.h"
#include "vekMeasurement.h"
#include "vekIPPNumber.h"
#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekVPointCO.h"

namespace
{
struct RequiredItem
{
    int category;
    const char* hint;
};

// The numbers are the categories under which vekIPPCxOnReportBase files the same items, from 10
// for X() to 23 for ER().
constexpr RequiredItem REQUIRED_ITEMS[] = {
    {10, "Invalid OnReport Format, X() Missing"},   {11, "Invalid OnReport Format, Y() Missing"},
    {12, "Invalid OnReport Format, Z() Missing"},   {14, "Invalid OnReport Format, IJK() Missing"},
    {23, "Invalid OnReport Format, ER() Missing"},
};

// These bounds must enclose the categories that ParseValues registers for its number patterns; a
// token outside them is treated as unmatched.
constexpr int CATEGORY_FIRST_NUMBER = 5;
constexpr int CATEGORY_LAST_NUMBER = 8;

vekString IPPCxDataCmdBaseWithoutLineEnds(const vekString& line)
{
    vekString text(line);
    // The line feed goes first, because in a "\r\n" ending the carriage return is only trailing
    // once the feed is gone.
    text.RemoveTrailingChars('\n');
    text.RemoveTrailingChars('\r');
    return text;
}
} // namespace

vekIPPCxDataCmdBase::vekIPPCxDataCmdBase(int tag, const char* arguments, vekOutputHDLRBase* outputHandler,
                                         vekInputHDLRBase* inputHandler)
    : vekIPPCxBase(tag, arguments, outputHandler),
      m_measurement(std::make_unique<vekMeasurement>(GetTagText().GetString())), m_inputHandler(inputHandler)
{
}

vekIPPCxDataCmdBase::~vekIPPCxDataCmdBase() = default;

vekCMPAnswer vekIPPCxDataCmdBase::OnResponse(const vekString& line)
{
    if (line.GetAt(0) == '#')
        return OnData(IPPCxDataCmdBaseWithoutLineEnds(line));
    return vekIPPCxBase::OnResponse(line);
}

vekCMPAnswer vekIPPCxDataCmdBase::OnComplete()
{
    vekCMPAnswer result = vekCMPAnswer::Followed;
    if (IsValid())
    {
        const vekError error = CalculateErrors();
        ReportError(error);
        result = error.IsError() ? vekCMPAnswer::Error : vekCMPAnswer::Compared;
    }
    // Comes last, since it ends the command; its own answer is dropped in favour of the result
    // found above.
    vekIPPCxBase::OnComplete();
    return result;
}

bool vekIPPCxDataCmdBase::ValidateReportFormat()
{
    const vekTokenCO* format = GetServerReportFormat();
    bool complete = true;
    for (const RequiredItem& item : REQUIRED_ITEMS)
    {
        // Without a format each item counts as missing, so all five hints are reported rather than
        // only the first.
        if (format != nullptr && format->HasCategory(item.category))
            continue;
        ReportError(ERROR_REPORT_FORMAT, item.hint);
        complete = false;
    }
    return complete;
}

void vekIPPCxDataCmdBase::ReportMeasuredData()
{
    if (!IsValid() || !m_measurement)
        return;
    std::unique_ptr<vekIPPDataHDLR> handler = MakeReportHandler();
    vekIPPCxScanData data;
    vekMeasuredDataCO& atNominal = m_measurement->GetAtNominal();
    for (int i = 0; i < atNominal.GetCount(); ++i)
    {
        vekMeasSinglePt* item = atNominal.GetAt(i)->AsSinglePoint();
        // Entries that are not single points have no measured point to send and are passed over.
        if (item == nullptr)
            continue;
        data.SetPoint(&item->GetMeasuredPoint());
        handler->HandleData(data);
    }
}

void vekIPPCxDataCmdBase::ReportMeasuredPoints()
{
    if (!IsValid() || !m_measurement)
        return;
    std::unique_ptr<vekIPPDataHDLR> handler = MakeReportHandler();
    vekIPPCxScanData data;
    vekMeasuredPointCO& measured = m_measurement->GetMeasured();
    for (int i = 0; i < measured.GetCount(); ++i)
    {
        data.SetPoint(measured.GetPointAt(i));
        handler->HandleData(data);
    }
}

bool vekIPPCxDataCmdBase::SendServerCommand()
{
    return false;
}

vekError vekIPPCxDataCmdBase::CalculateErrors()
{
    if (!IsValid() || !m_measurement)
        return vekError();
    vekCMPDataFilter filter(m_measurement->GetAtNominal());
    // An end nominal is the scan's within half the client's step, the spacing of its nominals:
    // a scan that starts or stops a few micrometres off it keeps it.
    const vekVPointCO& nominals = m_measurement->GetNominals();
    const int n = nominals.GetCount();
    // Each end takes its own spacing: nominals 2.0 apart at the start and 1.0 apart at the end
    // give reaches of 1.0 and 0.5. Fewer than two nominals have no spacing, so the filter's reach
    // is then left unset.
    if (n >= 2)
        filter.SetEndReach(0.5 * nominals.GetItemAt(0)->GetPoint().Distance(nominals.GetItemAt(1)->GetPoint()),
                           0.5 * nominals.GetItemAt(n - 2)->GetPoint().Distance(nominals.GetItemAt(n - 1)->GetPoint()));
    return filter.Filter(nominals, m_measurement->GetMeasured(), vekDataTag(GetTag()));
}

vekCMPAnswer vekIPPCxDataCmdBase::OnData(const vekString& line)
{
    // Drops the '#' and the character after it, so "# 1.5,2" leaves "1.5,2"; a line of two
    // characters or fewer gives an empty text.
    const vekString text(line.Length() > 2 ? line.GetString() + 2 : "");
    ReportError(ParseData(text));
    if (!IsValid())
        return vekCMPAnswer::Error;
    SetState(STATE_HAS_RESPONSE);
    return vekCMPAnswer::Captured;
}

bool vekIPPCxDataCmdBase::ParseValues(vekDoubleArray& values, int n)
{
    vekLexicalAnalyser analyser;
    // The patterns overlap, a plain 12 fitting all four, but it does not matter which one wins:
    // categories 5 to 8 are read in the same way below.
    analyser.AddTokenType("^[0-9+][0-9]*$", 5, false);
    analyser.AddTokenType("^[0-9-+][0-9]*$", 6, false);
    analyser.AddTokenType("^ *[+]?[0-9]*[\\.]?[0-9]*\\([eE][-+]?[0-9][0-9]*\\)? *$", 7, false);
    analyser.AddTokenType("^ *[-+]?[0-9]*[\\.]?[0-9]*\\([eE][-+]?[0-9][0-9]*\\)? *$", 8, false);
    Analyse(analyser, HINT_STATEMENT);

    int count = 0;
    for (int i = 0; i < analyser.GetCount(); ++i)
    {
        const vekToken* token = analyser.GetAt(i);
        const int category = token->GetCategory();
        if (category >= CATEGORY_FIRST_NUMBER && category <= CATEGORY_LAST_NUMBER)
        {
            double value = 0.0;
            vekIPPNumber::Read(token->GetText().GetString(), value); // 0 when it is no number
            values.Add(value);
            ++count;
        }
        else
            GetUnmatchedArguments().Add(token->GetText());
    }
    // For n = 3, the text "1,2.5,abc" appends 1 and 2.5, puts abc among the unmatched arguments
    // and reports "3 values needed, Got 2". The numbers already appended stay in values although
    // false is returned.
    if (count == n)
        return true;
    vekString hint;
    hint.Format("%d values needed, Got %d", n, count);
    ReportError(ERROR_ARGUMENTS, hint);
    return false;
}

const vekTokenCO* vekIPPCxDataCmdBase::GetServerReportFormat()
{
    return m_inputHandler != nullptr ? &m_inputHandler->GetScanReportFormat() : nullptr;
}

vekError vekIPPCxDataCmdBase::ParseData(const vekString& text)
{
    if (!m_measurement)
        return vekError(ERROR_MEASURED_DATA, "The measurement was handed over");
    // The parser writes straight into the measured points, unlike the override in vekIPPCxPtMeas,
    // which goes through a scratch list.
    vekIPPScanDataParser parser(GetServerReportFormat(), &m_measurement->GetMeasured());
    return parser.ParseData(text.GetString());
}

std::unique_ptr<vekIPPDataHDLR> vekIPPCxDataCmdBase::MakeReportHandler()
{
    return std::make_unique<vekIPPScanDataHDLR>(GetTagText(), GetOutputHandler());
}
