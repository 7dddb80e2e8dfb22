// How a failed SMTP step is reported with the server's reply: the reply goes before the
// report's final line end, and a report with line ends of its own keeps them all and still
// ends with one. How replies are read: a multi-line reply is whole at its last line when
// every line carries the first line's code, and a reply whose lines carry different codes is
// a protocol error, never taken for its first line's code.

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
            const char* bytes;
            Status status;
            int code;          // of a whole reply
            const char* text;  // what TakeReply answers
        };
        const Row rows[] = {
            {"250 OK\r\n", Status::WHOLE, 250, "250 OK"},
            {"250-first\r\n250 last\r\n", Status::WHOLE, 250, "250-first\r\n250 last"},
            {"250-first\r\n250-second\r\n", Status::INCOMPLETE, 0, "250-first\r\n250-second"},
            {"250-first\r\n550 5.7.1 refused\r\n", Status::MIXED_CODES, 0, "250-first\r\n550 5.7.1 refused"},
            {"250-first\r\n251-second\r\n250 last\r\n", Status::MIXED_CODES, 0, "250-first\r\n251-second\r\n250 last"},
            {"550-5.7.1 first line\r\n550 5.7.1 second line\r\n", Status::WHOLE, 550,
             "550-5.7.1 first line\r\n550 5.7.1 second line"},
            {"OK\r\n", Status::MALFORMED, 0, "OK"},
        };
        for (const Row& row : rows) {
            vekSMTPReplyReader reader;
            const std::string bytes = row.bytes;
            const Status status = reader.Add(bytes.data(), static_cast<int>(bytes.size()));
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
    // one is read to its end and kept cut, with the mark, never inside a UTF-8 character; the
    // next reply then reads as itself, also when the bytes come one at a time.
    void ReadsLongLines()
    {
        struct Row
        {
            std::string line; // without its CRLF
            std::string kept;
        };
        const std::string a600 = "550 " + std::string(596, 'a');
        const std::string a5000 = "550 " + std::string(4994, 'a');
        const std::string umlauts = "550 " + std::string(993, 'a') + "\u00e4\u00e4\u00e4";
        const std::string cut = vekSMTPReplyReader::CUT_MARK;
        const Row rows[] = {
            {a600, a600},
            {a5000, a5000.substr(0, 998) + cut},
            {umlauts, umlauts.substr(0, 997) + cut},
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
                AssertText(5, reader.TakeReply(code), row.kept.c_str(), (what + ": the text taken").c_str());
                Assert(6, code == 550, (what + ": the code read is " + std::to_string(code)).c_str());
                AssertText(7, reader.TakeReply(code), "221 bye", (what + ": the next reply").c_str());
            }
        }
    }
};

VEK_REGISTER_UTEST(vekSMTPReplyReaderTest);
