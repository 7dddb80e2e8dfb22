// How a failed SMTP step is reported with the server's reply: the reply goes before the
// report's final line end, and a report with line ends of its own keeps them all and still
// ends with one.

#include "vekSMTPReplyReader.h"
#include "vekUTest.h"

#include <string>

class vekSMTPReplyReaderTest : public vekUTest
{
public:
    bool Run() override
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
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekSMTPReplyReaderTest);
