// The SMS message queue: messages added, read back by index field by field, removed from the
// last to the first, and added again.

#include "vekSMSMessageCO.h"
#include "vekUTest.h"

namespace
{
// Fills a queue from a small table, reads it back, empties it and fills it again, so that an
// emptied queue is tested as well as a new one. The table rows serve both as input and as expected
// values, with row i expected at index i. A second queue, filled past its growth step, checks the
// order by number instead of by text.
struct QueuedRow
{
    const char* action;
    const char* id;
    const char* text;
};

const QueuedRow kRows[] = {
    {"yes", "#0001", "This is another SMS test #0001"},
    {"no", "#0002", "This is another SMS test #0002"},
    {"ok", "#0003", "This is a SMS test #0003"},
};

vekSMSMessage Make(const QueuedRow& row)
{
    vekSMSMessage message;
    message.SetAction(row.action);
    message.SetMessageID(row.id);
    message.SetText(row.text);
    return message;
}
} // namespace

class vekSMSMessageCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekSMSMessageCO queue;
        Assert(1, queue.GetCount() == 0, "Size should be 0");
        queue.Add(Make(kRows[0]));
        Assert(2, queue.GetCount() == 1, "Failed to add SMS message");
        queue.Add(Make(kRows[1]));
        queue.Add(Make(kRows[2]));
        Assert(3, queue.GetCount() == 3, "Size not increased after adding SMS");
        for (int i = 0; i < 3; ++i) {
            const vekSMSMessage message = queue.GetMessage(i);
            // Three check numbers per message: index 0 takes 4 to 6, index 1 takes 7 to 9 and
            // index 2 takes 10 to 12, so 13 is free for the check after the loop.
            AssertText(4 + 3 * i, message.GetText(), kRows[i].text, "Wrong message accessed");
            AssertText(5 + 3 * i, message.GetAction(), kRows[i].action, "Incorrect action field returned");
            vekString failure;
            failure.Format("Message %d should have the message ID %s", i, kRows[i].id);
            AssertText(6 + 3 * i, message.GetMessageID(), kRows[i].id, failure.GetString());
        }
        // Going down keeps the remaining indexes valid. Going up, the third call would ask for
        // index 2 with one message left.
        for (int i = 2; i >= 0; --i)
            queue.Take(i);
        Assert(13, queue.GetCount() == 0, "Failed to remove message");
        Assert(14, queue.IsEmpty(), "Container not empty after removal of all items");
        queue.Add(Make(kRows[0]));
        queue.Add(Make(kRows[1]));
        for (int i = 0; i < 2; ++i) {
            const vekSMSMessage copy = queue.GetMessage(i);
            AssertText(15 + 3 * i, copy.GetText(), kRows[i].text, "Wrong index returned");
            AssertText(16 + 3 * i, copy.GetAction(), kRows[i].action, "Wrong index returned");
            AssertText(17 + 3 * i, copy.GetMessageID(), kRows[i].id, "Wrong index returned");
        }
        GrowsPastOneBlock();
        return HasPassed();
    }

private:
    // More messages than one block of storage holds keep their order when taken.
    void GrowsPastOneBlock()
    {
        vekSMSMessageCO queue;
        const int count = vekSMSMessageCO::GROWTH * 2 + 1;
        for (int i = 0; i < count; ++i) {
            vekSMSMessage message;
            // The index serves as a serial number that shows the order in which the messages were
            // added.
            message.SetIndex(i);
            queue.Add(message);
        }
        bool inOrder = queue.GetCount() == count;
        // Taking index 0 brings the next message to the front, so call i must yield serial number
        // i. A wrong count or a first mismatch ends the loop.
        for (int i = 0; i < count && inOrder; ++i)
            inOrder = queue.Take(0).GetIndex() == i;
        Assert(21, inOrder && queue.IsEmpty(), "Messages beyond the first block were lost or reordered");
    }
};

VEK_REGISTER_UTEST(vekSMSMessageCOUTest);
