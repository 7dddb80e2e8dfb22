#include "vekCommandListCtrl.h"

#include "vekCallbackInfo.h"
#include "vekCommandWindowEntry.h"
#include "vekConfig.h"
#include "vekFile.h"
#include "vekMessageBox.h"
#include "vekUtils.h"

#include "plMessageLoop.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// The DME patterns, in the order they are tried.
const char* const DME_PATTERNS[] = {
    "^E0000 # SetProp(Tool\\.ER(.*))$",
    "^E0000 # ChangeTool.*$",
    "^E0000 # KeyPress.*$",
    "^E0000 # \\(.*\\)$",
    "^[CEF0-9][0-9][0-9][0-9][0-9].*$",
    "^\\(.*\\)ER([^)]*) *,? *\\(.*\\)$",
    "^\\(.*\\)Q([^)]*) *,? *\\(.*\\)$",
    "^\\(.*\\)Tool\\.C([^)]*) *,? *\\(.*\\)$",
    "^\\(GoTo(.*\\)IJK([^)]*) *,? *\\(.*\\)$",
    "^\\(PtMeas(.*\\)Tool\\.A([^)]*) *,? *\\(.*\\)$",
    "^\\(PtMeas(.*\\)Tool\\.B([^)]*) *,? *\\(.*\\)$",
    "^\\(PtMeas(.*\\)R([^)]*) *,? *\\(.*\\)$",
    "^\\(.*\\) *, *\\()\\)$",
};

const char* const COMMAND_TAG = "^[CEF0-9][0-9][0-9][0-9][0-9].*$";

// A column's text without a copy: the entry's bytes and their count.
struct TextView
{
    const char* data;
    int length;
};

TextView ColumnOf(const vekCommandWindowEntry& entry, int column)
{
    TextView view{nullptr, 0};
    view.data = entry.ColumnText(column, view.length);
    return view;
}

// The length of the piece of text that starts at offset and fills one row: ROW_TEXT bytes,
// or fewer so that a row does not end inside a UTF-8 character (the savers join the rows
// again, so nothing is lost either way).
bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int RowPieceLength(const TextView& text, int offset)
{
    const int rest = text.length - offset;
    if (rest <= vekCommandListCtrl::ROW_TEXT)
        return rest;
    int n = vekCommandListCtrl::ROW_TEXT;
    while (n > vekCommandListCtrl::ROW_TEXT - 3 && IsContinuationByte(text.data[offset + n]))
        --n;
    // Not UTF-8 there: the row takes its full length.
    return IsContinuationByte(text.data[offset + n]) ? vekCommandListCtrl::ROW_TEXT : n;
}

// The text up to its first carriage return, then up to its first line feed.
TextView FirstLine(TextView text)
{
    const size_t length = static_cast<size_t>(text.length);
    if (const void* cr = std::memchr(text.data, '\r', length))
        text.length = static_cast<int>(static_cast<const char*>(cr) - text.data);
    if (const void* lf = std::memchr(text.data, '\n', static_cast<size_t>(text.length)))
        text.length = static_cast<int>(static_cast<const char*>(lf) - text.data);
    return text;
}

// Writes the row "time kind tag text" to the stream: the kind padded to 10 and the tag to 5
// characters, longer ones whole, each piece up to its first NUL as the text reads.
// The row is put together here and handed to the stream in one call: the echo is on the
// path of every logged line. A piece longer than the room goes to the stream directly.
void EchoRow(std::FILE* stream, const TextView& time, const TextView& kind, const TextView& tag, const TextView& text)
{
    char row[1024];
    size_t used = 0;
    auto put = [&](const TextView& piece, size_t width, char after) {
        const size_t length = strnlen(piece.data, static_cast<size_t>(piece.length));
        const size_t padding = length < width ? width - length : 0;
        if (used > 0 && used + length + padding + 1 > sizeof row) {
            fwrite_unlocked(row, 1, used, stream);
            used = 0;
        }
        if (length + padding + 1 > sizeof row) {
            fwrite_unlocked(piece.data, 1, length, stream);
        } else {
            std::memcpy(row + used, piece.data, length);
            used += length;
        }
        std::memset(row + used, ' ', padding);
        used += padding;
        row[used++] = after;
    };
    put(time, 0, ' ');
    put(kind, 10, ' ');
    put(tag, 5, ' ');
    put(text, 0, '\n');
    fwrite_unlocked(row, 1, used, stream);
}

void ShowFileMessage(const char* format, const vekFile* file)
{
    vekString text;
    text.Format(Translate(format).GetString(), file != nullptr ? file->GetFileName().GetString() : "NULL");
    vekMessageBox(text).ShowOK();
}

} // namespace

vekCommandListCtrl::vekCommandListCtrl()
    : m_dmePatterns(vekPatternCO::OWNS_PATTERNS), m_commandTag(COMMAND_TAG)
{
    for (const char* pattern : DME_PATTERNS) {
        auto compiled = std::make_unique<vekPattern>(pattern);
        m_dmePatterns.Add(compiled.get());
        compiled.release();
    }
    vekConfig config;
    config.SetSection("CommandLogTab");
    SetLineLimits(config.ReadInt("MaxLineCount", DEFAULT_MAX_LINE_COUNT),
                  config.ReadInt("LinesToRemove", DEFAULT_LINES_TO_REMOVE));
    m_echo = platform::MessageLoop::IsOffscreen() ? stdout : nullptr;
}

vekCommandListCtrl::~vekCommandListCtrl() = default;

void vekCommandListCtrl::SetLineLimits(int maxLineCount, int linesToRemove)
{
    m_maxLineCount = maxLineCount >= 0 ? maxLineCount : DEFAULT_MAX_LINE_COUNT;
    m_linesToRemove = std::max(0, linesToRemove);
    // The trim leaves MaxLineCount - LinesToRemove rows, but never fewer than the newest one.
    SetVirtualLimits(m_maxLineCount, std::min(m_linesToRemove, std::max(0, m_maxLineCount - 1)));
}

void vekCommandListCtrl::AddEntry(const vekCommandWindowEntry& entry)
{
    // The columns are read in place: an entry's texts are copied once, into the rows.
    const TextView text = FirstLine(ColumnOf(entry, 2));
    TrimVirtualRows();
    if (text.length == 0)
        return;
    const TextView kind = ColumnOf(entry, 0);
    const TextView tag = ColumnOf(entry, 1);
    const TextView time = ColumnOf(entry, 3);
    if (m_echo != nullptr)
        EchoRow(m_echo, time, kind, tag, text);
    vekString continued;
    for (int offset = 0; offset < text.length;) {
        const int n = RowPieceLength(text, offset);
        const bool first = offset == 0;
        if (!first && continued.IsEmpty())
            continued = Translate("Continued");
        const char* texts[4] = {first ? kind.data : continued.GetString(), first ? tag.data : " ", text.data + offset,
                                time.data};
        const int lengths[4] = {first ? kind.length : continued.Length(), first ? tag.length : 1, n, time.length};
        AppendVirtualRow(texts, lengths, 4);
        offset += n;
    }
    ShowVirtualRows();
}

vekString vekCommandListCtrl::JoinContinued(int& row, const vekString& continued) const
{
    vekString text = GetVirtualText(row, 2);
    while (HasVirtualRow(row + 1)) {
        if (!GetVirtualText(row + 1, 0).CompareWithCase(continued.GetString()))
            break;
        text += GetVirtualText(row + 1, 2);
        ++row;
    }
    return text;
}

bool vekCommandListCtrl::CheckWritable(const vekFile* file) const
{
    if (file != nullptr && file->IsWritable())
        return true;
    ShowFileMessage("File [%s] not open for writing", file);
    return false;
}

bool vekCommandListCtrl::WriteLine(vekFile& file, const vekString& line, bool& failed) const
{
    if (file.WriteString(line.GetString(), true))
        return true;
    failed = true;
    ShowFileMessage("File [%s] could not be written", &file);
    return false;
}

bool vekCommandListCtrl::SaveAsLog(vekFile* file)
{
    if (!CheckWritable(file))
        return false;
    const vekString continued = Translate("Continued");
    bool written = false;
    bool failed = false;
    vekString line;
    for (int i = 0; i < GetVirtualRowCount() && !failed; ++i) {
        const vekString kind = GetVirtualText(i, 0);
        if (kind.CompareWithCase(continued.GetString()))
            continue;
        const vekString time = GetVirtualText(i, 3);
        const vekString tag = GetVirtualText(i, 1);
        const vekString text = JoinContinued(i, continued);
        line.Format("%-s %-10s %-5s %s\r\n", time.GetString(), kind.GetString(), tag.GetString(), text.GetString());
        written = WriteLine(*file, line, failed) || written;
    }
    return written && !failed;
}

bool vekCommandListCtrl::SaveAsDME(vekFile* file)
{
    if (!CheckWritable(file))
        return false;
    const vekString continued = Translate("Continued");
    bool written = false;
    bool failed = false;
    int number = 1;
    vekString line;
    for (int i = 0; i < GetVirtualRowCount() && !failed; ++i) {
        const vekString kind = GetVirtualText(i, 0);
        if (kind.CompareWithCase(continued.GetString()))
            continue;
        const vekString tag = GetVirtualText(i, 1);
        const vekString text = JoinContinued(i, continued);
        const vekString command = MakeDMELine(kind, tag, text);
        if (command.IsEmpty())
            continue;
        line.Format("C%04d %s\r\n", number, command.GetString());
        written = WriteLine(*file, line, failed) || written;
        ++number;
    }
    return written && !failed;
}

vekString vekCommandListCtrl::MakeDMELine(const vekString& kind, const vekString& tag, const vekString& text)
{
    if (kind == "Received")
        return m_commandTag.Match(tag) ? text : vekString();
    if (!(kind == "Sent"))
        return vekString();
    vekString line;
    line.Format("%s %s", tag.GetString(), text.GetString());
    Rewrite(line);
    return line;
}

void vekCommandListCtrl::Rewrite(vekString& line) const
{
    m_dmePatterns.Transform(line);
}

int vekCommandListCtrl::OnRowActivated(const CellEvent& event)
{
    if (event.row >= 0 && HasCallback()) {
        int data = GetCallbackData();
        vekCallbackInfo info(this, NOTIFY_ROW_ACTIVATED, &data);
        vekListenerCO::Notify(info);
    }
    return 1;
}
