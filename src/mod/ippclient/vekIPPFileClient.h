#pragma once
// Stands in for a downstream I++ server by replaying a recorded session log (the host
// text is the log's path). Every command sent consumes the next recorded command and is
// compared with it; the lines that the recorded server sent are handed to the manager as
// received lines, spaced as they were recorded. Opens no socket.
//
// Log lines: "<hh:mm:ss.mmm> Sent       <line>" (sent by the recorded server) and
// "<hh:mm:ss.mmm> Received   <line>" (a command it received). A non-blank line of neither
// form, and a sent command that differs from the record, are reported (vekErrorMGR and
// the log target) and counted; the replay goes on.

#include "vekIPPDMEClient.h"
#include "vekIPPScriptedSvrResponsePTR.h"

#include <cstdint>
#include <vector>

class vekIPPFileClient : public vekIPPDMEClient
{
public:
    static constexpr int DAY_MILLISECONDS = 86400000;
    static constexpr uint32_t STEP_LIMIT = 60000;

    vekIPPFileClient();
    ~vekIPPFileClient() override;

    // Loads the log named by the host text; false when it cannot be opened.
    bool Open(int retries, double interval, int port) override;
    // Hands the current record to the manager and moves on.
    void OnData() override;
    // Plays one command step: the server lines due before it, the recorded command (compared
    // with the text), then the server lines that followed it.
    void Send(const vekString& text) override;
    // True while records remain.
    bool IsConnected() const override;
    // The current record's text; "unknown" past the end.
    void ReadLine(vekString& line) override;
    // Plays the server lines now due, each at its recorded distance but never more than
    // `milliseconds` from now; always false.
    bool WaitForData(uint32_t milliseconds) override;
    bool DeliversDuringSend() const override;

    // The current record's time (0 past the end) and whether the recorded server sent it.
    int GetRecordTime() const;
    bool IsServerLine() const;
    uint32_t GetDueTime() const { return m_dueTime; }
    // The next record becomes current; its due time follows the recorded gap (a gap across
    // midnight counts forwards).
    void Advance();
    // "hh:mm:ss.mmm" in milliseconds since midnight.
    static int ParseTime(const vekString& text);

    int GetRecordCount() const { return static_cast<int>(m_records.size()); }
    int GetPosition() const { return m_position; }
    // Log lines of neither form, and sent commands that differed from the record.
    int GetUnmatchedLineCount() const { return m_unmatchedLines; }
    int GetMismatchCount() const { return m_mismatches; }

private:
    uint32_t m_dueTime = 0;
    std::vector<vekIPPScriptedSvrResponsePTR> m_records;
    int32_t m_position = 0;
    int32_t m_unmatchedLines = 0;
    int32_t m_mismatches = 0;

    const vekIPPScriptedSvrResponse* Current() const;
    void Report(const vekString& message);
};
