#pragma once
// The list of the command-log dialogs: each entry of the machine link's log (kind, tag, text,
// time) as one or more rows, a bounded number of rows however long the session runs, and the
// rows written to a file as a readable log or as a DME file (a numbered list of the I++
// commands, which a replay client can send again). The rules that turn logged traffic into
// DME lines live here; the dialog's live recording uses them too.
//
// A text is cut at its first line end; longer than 250 characters, it goes on over further
// rows of the kind "Continued" (translated) and the tag " ", which the savers join again.
// Offscreen nobody sees the list, so each entry is also written to standard output.

#include "vekListCtrl.h"
#include "vekPattern.h"
#include "vekPatternCO.h"
#include "vekString.h"

#include <cstdio>

class vekCommandWindowEntry;
class vekFile;

class vekCommandListCtrl : public vekListCtrl
{
public:
    // Characters of a text on one row.
    static constexpr int ROW_TEXT = 250;
    static constexpr int DEFAULT_MAX_LINE_COUNT = 20000;
    static constexpr int DEFAULT_LINES_TO_REMOVE = 2000;
    // A double click on a row, told to the listeners while a kind-3 callback is set.
    static constexpr int NOTIFY_ROW_ACTIVATED = 35;

    // Compiles the DME patterns and reads MaxLineCount and LinesToRemove of section
    // CommandLogTab (see SetLineLimits).
    vekCommandListCtrl();
    ~vekCommandListCtrl() override;

    // Shows one entry: first, when the list holds more than MaxLineCount rows, its oldest rows
    // go until MaxLineCount - LinesToRemove are left; then the entry's rows are added and the
    // last row scrolled into view. An empty text (or one that begins with a line end) adds
    // no row.
    void AddEntry(const vekCommandWindowEntry& entry);

    // Write every row to an open file, one line each ("time kind tag text" for the log, the
    // numbered commands "C0001 ..." for DME). True when a line was written. A file that is
    // missing or not open for writing, or a write that fails, is reported in a message box
    // ("File [name] not open for writing", "File [name] could not be written") and answers
    // false; the rows stay as they were either way.
    bool SaveAsLog(vekFile* file);
    bool SaveAsDME(vekFile* file);

    // The DME line of a logged row, or empty when the row is no command: a "Received" row
    // whose tag is a command tag gives its text; a "Sent" row gives its tag, a blank and its
    // text, rewritten by the DME patterns; any other kind gives nothing. Kinds ignore case.
    vekString MakeDMELine(const vekString& kind, const vekString& tag, const vekString& text);
    // Applies the DME patterns in order, each to the result of the ones before, until the line
    // is empty: server events become their command, responses and tool events go, and the
    // arguments a replay must not send are taken out.
    void Rewrite(vekString& line) const;

    // The limits as the configuration gives them: a negative MaxLineCount is taken as the
    // default, a negative LinesToRemove as 0. A LinesToRemove of MaxLineCount or more would
    // empty the list; the trim then keeps the newest row.
    void SetLineLimits(int maxLineCount, int linesToRemove);
    int GetMaxLineCount() const { return m_maxLineCount; }
    int GetLinesToRemove() const { return m_linesToRemove; }

    // Where each entry is echoed as a log line; standard output offscreen, else none (null).
    // The echo is not flushed line by line: standard output goes out when the message loop
    // has handled what was waiting, and at exit; another stream when its buffer is full or
    // it is closed.
    void SetEchoStream(FILE* stream) { m_echo = stream; }
    FILE* GetEchoStream() const { return m_echo; }

protected:
    // A double click changes nothing: NOTIFY_ROW_ACTIVATED with the callback's data goes to
    // the listeners while a kind-3 callback is set.
    int OnRowActivated(const CellEvent& event) override;

private:
    vekPatternCO m_dmePatterns;
    vekPattern m_commandTag;
    int m_maxLineCount = DEFAULT_MAX_LINE_COUNT;
    int m_linesToRemove = DEFAULT_LINES_TO_REMOVE;
    FILE* m_echo = nullptr;

    // The text of the row and of the "Continued" rows after it, which are consumed.
    vekString JoinContinued(int& row, const vekString& continued) const;
    // True when the file is there and open for writing; otherwise reported.
    bool CheckWritable(const vekFile* file) const;
    // Writes one line and its line end, flushed; a failure is reported once.
    bool WriteLine(vekFile& file, const vekString& line, bool& failed) const;
};
