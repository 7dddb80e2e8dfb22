// Taking complete lines from a text buffer: carriage returns before the line feed, a
// buffer without a line feed, the last line, empty lines and a line sharing the buffer.

#include "vekQueuedString.h"
#include "vekUTest.h"

// Runs PopLine over a table of buffers, comparing the answer, the line taken and the text kept,
// then over one buffer that is filled in pieces and emptied line by line. A carriage return goes
// only when it stands directly before the line feed: "a\rb\nc" gives "a\rb".
class vekQueuedStringTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* buffer;
            bool popped;
            const char* line;
            const char* rest;
        };
        const Case cases[] = {
            {"ab\r\ncd", true, "ab", "cd"},
            {"abcd", false, "", "abcd"},
            {"a\n", true, "a", ""},
            {"\nnext\n", true, "", "next\n"},
            {"a\rb\nc", true, "a\rb", "c"},
            {"\r\n", true, "", ""},
            {"", false, "", ""},
        };
        for (const Case& c : cases)
        {
            vekQueuedString buffer;
            buffer = c.buffer;
            // Old text shows that a PopLine without a line feed empties the line: "abcd" expects
            // "".
            vekString line("stale");
            const bool popped = buffer.PopLine(line);
            vekString message;
            message.Format("Popping from \"%s\" should give the line \"%s\" and keep \"%s\"", c.buffer, c.line, c.rest);
            Assert(1, popped == c.popped && line.CompareWithCase(c.line) && buffer.CompareWithCase(c.rest), message);
        }

        vekQueuedString buffer;
        buffer += "one\r\ntwo";
        // Built from the buffer itself, so writing the popped line must not disturb the text still
        // waiting.
        vekString line(buffer);
        Assert(10, buffer.PopLine(line) && SameText(line, "one") && SameText(buffer, "two"),
               "A line that shared the buffer's text should still receive only the line");
        // "two" has no line feed yet; the appended text completes it and adds a second line.
        buffer += "\nthree\n";
        Assert(11, buffer.PopLine(line) && SameText(line, "two") && buffer.PopLine(line) && SameText(line, "three") && buffer.IsEmpty() &&
                       !buffer.PopLine(line),
               "Lines appended in pieces should be taken in order until the buffer is empty");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekQueuedStringTest);
