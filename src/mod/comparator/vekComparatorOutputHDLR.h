#pragma once
// Everything the comparator says to the measuring client, queued until the host collects
// it: reply lines per I++ tag (decimal text without leading zeros; the host adds its own
// five-digit prefix) and user messages for the host's log. It also keeps the report formats
// the client asked for and chooses the data filter that goes with each: the plain filter
// when the format reports Q() (the client sees each point's quality), else the filter that
// drops the points a server marks invalid.
//
// The queues are bounded, so a client that never collects cannot make memory grow without
// limit: beyond MAX_REPLIES reply lines (or MAX_USER_MESSAGES messages) the oldest is
// dropped and counted.

#include "vekDataFilter.h"
#include "vekIPPInvalidDataFilter.h"
#include "vekOutputHDLRBase.h"
#include "vekString.h"
#include "vekTokenCO.h"

#include <deque>

class vekComparatorOutputHDLR : public vekOutputHDLRBase
{
public:
    static constexpr int SIZE_LIMIT = 16000;
    static constexpr int MAX_REPLIES = 100000;
    static constexpr int MAX_USER_MESSAGES = 1000;

    vekComparatorOutputHDLR();
    ~vekComparatorOutputHDLR() override;

    // Queues "# " + text for the tag.
    void WriteData(const vekString& tag, const vekString& text) override;
    // 16000.
    int GetMaxCount() override { return SIZE_LIMIT; }
    // The scan and the point report formats.
    vekTokenCO& GetFormat1() override { return m_scanFormat; }
    vekTokenCO& GetFormat2() override { return m_ptMeasFormat; }
    // Nothing.
    void OnRotaryValue(double rotaryValue, const vekCoordinateSystem* coordinateSystem) override;
    // Queues the error line (FormatErrorLine) for an error whose code is not 0.
    void WriteError(const vekString& tag, const vekError& error) override;
    // Queues the line as it is for the tag.
    void WriteResponse(const vekString& tag, const vekString& line) override;
    // The filters of the scan and the point data.
    vekDataFilter* GetFilter1() override { return ChooseFilter(m_scanFormat); }
    vekDataFilter* GetFilter2() override { return ChooseFilter(m_ptMeasFormat); }

    const vekTokenCO& GetScanReportTokens() const { return m_scanFormat; }
    const vekTokenCO& GetPtMeasReportTokens() const { return m_ptMeasFormat; }
    // The formats become copies of the given tokens.
    void SetScanReportFormat(const vekTokenCO& tokens) { m_scanFormat.Assign(tokens); }
    void SetPtMeasReportFormat(const vekTokenCO& tokens) { m_ptMeasFormat.Assign(tokens); }

    // Removes and answers the oldest line queued for the tag (same length, case ignored);
    // false, the line left empty, when there is none. Lines of other tags keep their order.
    bool TakeResponse(const vekString& tag, vekString& line);
    void AddUserMessage(const vekString& text);
    // Removes and answers the oldest user message; false when there is none.
    bool TakeUserMessage(vekString& text);
    int GetReplyCount() const { return static_cast<int>(m_replies.size()); }
    int GetUserMessageCount() const { return static_cast<int>(m_userMessages.size()); }
    // Lines and messages dropped because a queue was full.
    int GetDroppedCount() const { return m_dropped; }
    // Empties the reply queue and the user messages.
    void Clear();

    // ! Error(3, <code, at least four digits>, "<message>", "Machine in Error State"). The
    // message is made fit for its quotes: a double quote becomes a single quote, line ends
    // at its end are dropped and a run of them inside it becomes one blank, any other byte
    // outside blank to tilde a blank, so no message can end the quoted text or split the line.
    static vekString FormatErrorLine(const vekError& error);

private:
    struct Reply
    {
        vekString tag;
        vekString line;
    };

    std::deque<Reply> m_replies;
    std::deque<vekString> m_userMessages;
    vekTokenCO m_ptMeasFormat;
    vekTokenCO m_scanFormat;
    vekDataFilter m_plainFilter;
    vekIPPInvalidDataFilter m_invalidFilter;
    int m_dropped = 0;

    vekDataFilter* ChooseFilter(const vekTokenCO& format);
};
