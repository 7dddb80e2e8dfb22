// How a failed SMTP step is reported with the server's reply: the reply goes before the
// report's final line end, and a report with line ends of its own keeps them all and still
// ends with one. How replies are read: a multi-line reply is whole at its last line when
// every line carries the first line's code, and a reply whose lines carry different codes is
// a protocol error, never taken for its first line's code. A zero byte or another control
// character of a reply stands in its text as a visible mark, and the text goes on after it; a
// cut line stays within the line bound with its mark; whether the reading stopped where the
// server's reply ends.

#include "vekSMTPReplyReader.h"
#include "vekUTest.h"

#include <algorithm>
#include <string>

class vekSMTPReplyReaderTest : public vekUTest
{
public:
    bool Run() override
    {
        ReportsWithReply();
        ReadsReplies();
        ReadsLongLines();
        return HasPassed();
    }

private:
    void ReportsWithReply()
    {
        struct Row
        {
            const char* text;
            const char* reply;
            const char* expected;
        };
        const Row rows[] = {
            {"The SMTP server replied\r\n", "550 No such user", "The SMTP server replied: 550 No such user\r\n"},
            {"The SMTP server replied\r\n", "", "The SMTP server replied\r\n"},
            {"Failed to send command", "421 Busy", "Failed to send command: 421 Busy"},
            {"Refused\r\nby the server\r\n", "554 No", "Refused\r\nby the server: 554 No\r\n"},
            {"Refused\r\nby the server", "554 No", "Refused\r\nby the server: 554 No"},
            {"The SMTP server replied\r\n", "550-first\r\n550 second",
             "The SMTP server replied: 550-first\r\n550 second\r\n"},
        };
        for (const Row& row : rows)
            AssertText(
                1, vekSMTPReplyReader::WithReply(row.text, row.reply), row.expected,
                ("The report of \"" + std::string(row.text) + "\" with the reply \"" + row.reply + "\"").c_str());
    }

    void ReadsReplies()
    {
        using Status = vekSMTPReplyReader::Status;
        struct Row
        {
            std::string bytes;
            Status status;
            int code;          // of a whole reply
            const char* text;  // what TakeReply answers
            bool endsReply;    // the reading stopped where the reply ends
        };
        const std::string nul(1, '\0');
        const Row rows[] = {
            {"250 OK\r\n", Status::WHOLE, 250, "250 OK", true},
            {"250-first\r\n250 last\r\n", Status::WHOLE, 250, "250-first\r\n250 last", true},
            {"250-first\r\n250-second\r\n", Status::INCOMPLETE, 0, "250-first\r\n250-second", false},
            {"250-first\r\n550 5.7.1 refused\r\n", Status::MIXED_CODES, 0, "250-first\r\n550 5.7.1 refused", true},
            {"250-first\r\n251-second\r\n250 last\r\n", Status::MIXED_CODES, 0, "250-first\r\n251-second\r\n250 last",
             false},
            {"550-5.7.1 first line\r\n550 5.7.1 second line\r\n", Status::WHOLE, 550,
             "550-5.7.1 first line\r\n550 5.7.1 second line", true},
            {"OK\r\n", Status::MALFORMED, 0, "OK", false},
            {"250 OK\r\n250", Status::WHOLE, 250, "250 OK", true},
            // A zero byte stands visibly in the text, which goes on after it.
            {"550 No" + nul + " such user\r\n", Status::WHOLE, 550, "550 No\\x00 such user", true},
            {"550-" + nul + nul + "\r\n550 last" + nul + "\r\n", Status::WHOLE, 550, "550-\\x00\\x00\r\n550 last\\x00",
             true},
            {"OK" + nul + " fine\r\n", Status::MALFORMED, 0, "OK\\x00 fine", false},
            {"55" + nul + " refused\r\n", Status::MALFORMED, 0, "55\\x00 refused", false},
            {"250-first\r\n250-sec" + nul + "ond", Status::INCOMPLETE, 0, "250-first\r\n250-sec\\x00ond", false},
            {"OK\r\nnext" + nul + "\r\n", Status::MALFORMED, 0, "OK\r\nnext\\x00", false},
            // Every other control character stands as its picture too: an escape, a lone CR or
            // LF, a bell, a tab, DEL; only a line's CRLF stays a line end.
            {"550 \x1b[2Jred\x1b[0m\r\n", Status::WHOLE, 550, "550 \\x1b[2Jred\\x1b[0m", true},
            {"550 one\rtwo\r\n", Status::WHOLE, 550, "550 one\\x0dtwo", true},
            {"550 one\ntwo\r\n", Status::WHOLE, 550, "550 one\\x0atwo", true},
            {"550 \r\r\n", Status::WHOLE, 550, "550 \\x0d", true},
            {"550-a\x07\r\n550 b\x7f c\td\x1f\r\n", Status::WHOLE, 550, "550-a\\x07\r\n550 b\\x7f c\\x09d\\x1f", true},
            {"OK\x1b\r\n", Status::MALFORMED, 0, "OK\\x1b", false},
            {"OK\r\nnext\x1b\n\r\nmore\r", Status::MALFORMED, 0, "OK\r\nnext\\x1b\\x0a\r\nmore\\x0d", false},
            {"250-first\r\n250-sec\x1bond\r", Status::INCOMPLETE, 0, "250-first\r\n250-sec\\x1bond\\x0d", false},
        };
        for (const Row& row : rows) {
            vekSMTPReplyReader reader;
            const std::string& bytes = row.bytes;
            const Status status = reader.Add(bytes.data(), static_cast<int>(bytes.size()));
            Assert(6420, reader.EndsReply() == row.endsReply,
                   ("The reply \"" + bytes + "\" should " + (row.endsReply ? "" : "not ") + "end where the reply ends")
                       .c_str());
            int code = -1;
            const vekString text = reader.TakeReply(code);
            const std::string what = "The reply \"" + bytes + "\"";
            Assert(2, status == row.status,
                   (what + " read as status " + std::to_string(static_cast<int>(status)) + ", not "
                    + std::to_string(static_cast<int>(row.status))).c_str());
            Assert(3, code == row.code, (what + " read as code " + std::to_string(code)).c_str());
            AssertText(4, text, row.text, (what + ": the text taken").c_str());
        }
    }

    // A line longer than the standard 512 octets is read whole up to the kept length; a longer
    // one is read to its end and kept cut, never inside a UTF-8 character, with the mark inside
    // the bound (the line, its mark and CRLF take at most MAX_LINE octets); the
    // next reply then reads as itself, also when the bytes come one at a time. A zero byte's
    // mark takes its room in the line.
    void ReadsLongLines()
    {
        struct Row
        {
            std::string line; // without its CRLF
            std::string kept;
        };
        const std::string a600 = "550 " + std::string(596, 'a');
        const std::string a5000 = "550 " + std::string(4994, 'a');
        const std::string cut = vekSMTPReplyReader::CUT_MARK;
        // The octets a cut line keeps before its mark: the line with its mark and CRLF fills the bound.
        const size_t room = vekSMTPReplyReader::MAX_LINE - 2 - cut.size();
        std::string umlauts = "550 " + std::string(room - 5, 'a');
        for (int i = 0; i < 20; ++i)
            umlauts += "\u00e4";
        const std::string nul(1, '\0');
        const std::string shownNul = vekSMTPReplyReader::NUL_MARK;
        const std::string bs(20, 'b');
        const std::string replacement = "\uFFFD";
        // A line as long as the bound holds with its CRLF, and one octet more.
        const std::string whole = "550 " + std::string(vekSMTPReplyReader::MAX_LINE - 6, 'a');
        const std::string over = whole + "a";
        // Room for a zero byte's mark before the cut mark.
        const std::string base = "550 " + std::string(room - 4 - shownNul.size(), 'a');
        // Room for a replacement character before the cut mark.
        const std::string markBase = "550 " + std::string(room - 4 - vekSMTPReplyReader::MARK_LENGTH, 'a');
        // As many zero bytes' marks as a cut line holds after "550 ".
        std::string marks;
        for (size_t i = 0; i < (room - 4) / shownNul.size(); ++i)
            marks += shownNul;
        const Row rows[] = {
            {a600, a600},
            {whole, whole},
            {over, over.substr(0, room) + cut},
            {a5000, a5000.substr(0, room) + cut},
            {umlauts, umlauts.substr(0, room - 1) + cut},
            // A zero byte's mark is kept whole or not at all, and nothing after a byte not kept.
            {base + nul + bs, base + shownNul + cut},
            {base + "a" + nul + bs, base + "a" + cut},
            {base + "aa" + nul + bs, base + "aa" + cut},
            {"550 " + std::string(400, '\0'), "550 " + marks + cut},
            // So is an escape's.
            {base + "a\x1b" + bs, base + "a" + cut},
            // And a C1 control character's (two octets, its mark three).
            {markBase + "\u009b" + bs, markBase + vekSMTPReplyReader::C1_MARK + cut},
            {markBase + "a\u009b" + bs, markBase + "a" + cut},
            {markBase + "aa\u0085" + bs, markBase + "aa" + cut},
            {whole.substr(0, whole.size() - 2) + "\u009b", whole.substr(0, room) + cut},
            // And each octet no UTF-8 character holds (one octet, its mark three).
            {markBase + "\x9b" + bs, markBase + replacement + cut},
            {markBase + "a\x9b" + bs, markBase + "a" + cut},
            {markBase + "\xC0\x9b" + bs, markBase + replacement + cut},
            {markBase + "\xE0\x82\x9b" + bs, markBase + replacement + cut},
            {markBase + "\xE2\x82" + bs, markBase + replacement + cut},
            {whole.substr(0, whole.size() - 1) + "\x9b", whole.substr(0, room) + cut},
        };
        for (const Row& row : rows)
        {
            for (const size_t step : {row.line.size() + 10, static_cast<size_t>(1)})
            {
                const std::string bytes = row.line + "\r\n221 bye\r\n";
                vekSMTPReplyReader reader;
                for (size_t at = 0; at < bytes.size(); at += step)
                    reader.Add(bytes.data() + at, static_cast<int>(std::min(step, bytes.size() - at)));
                const std::string what = "A line of " + std::to_string(row.line.size()) + " octets read " +
                                         std::to_string(step) + " at a time";
                int code = 0;
                const vekString kept = reader.TakeReply(code);
                AssertText(5, kept, row.kept.c_str(), (what + ": the text taken").c_str());
                Assert(8700, kept.Length() + 2 <= vekSMTPReplyReader::MAX_LINE,
                       (what + ": the line kept takes " + std::to_string(kept.Length() + 2) +
                        " octets with its CRLF, over the bound")
                           .c_str());
                Assert(6, code == 550, (what + ": the code read is " + std::to_string(code)).c_str());
                AssertText(7, reader.TakeReply(code), "221 bye", (what + ": the next reply").c_str());
            }
        }
    }
};

VEK_REGISTER_UTEST(vekSMTPReplyReaderTest);
