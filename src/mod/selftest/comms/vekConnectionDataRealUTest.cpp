// Connection packets: values survive packing and unpacking, 10000 values pack and unpack
// in time, malformed texts are read without failing, and two packets never share their
// packed text.

#include "vekConnectionDataReal.h"
#include "vekConnectionDataRealCO.h"
#include "vekUTestProcessorTimer.h"
#include "vekUTest.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

// Packs connection packets into text, unpacks them into other packets and compares the fields. The
// packed form is a length, name, text, code, value count and the values, each closed by a bar. The
// round trip and format checks work on well-formed packets, the malformed check feeds hand-written
// texts to SetSerial, and the stream check joins two packets and feeds them to a queue one
// character at a time. The checks share no packets, so their order does not matter.
class vekConnectionDataRealUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckRoundTrip();
        CheckFormat();
        CheckMalformed();
        CheckStream();
        return HasPassed();
    }

private:
    void CheckRoundTrip()
    {
        vekConnectionDataReal first(9);
        vekConnectionDataReal second(20);
        first.GetValue(2) = 0.999;
        vekString text = first.GetSerial();
        second.SetSerial(text);
        Assert(1, second.GetValue(2) == 0.999, "The array pack/unpack setting scheme is pants if this fails");
        // The receiver was made with 20 values and must drop to the 9 that were packed. Value 0
        // was never set, so -1.0 is what a new slot holds, and it travels like any other value.
        Assert(2, second.GetCount() == 9 && second.GetValue(0) == -1.0, "Unpacking did not take the packed count");

        first.Reset(10000);
        second.Reset(10000);
        Assert(3, first.GetCount() == 10000, "Reset did not work");
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        // Started before the values are filled in, so the 3 seconds allowed for packing cover that
        // loop too.
        vekUTestProcessorTimer timer;
        bool setting = true;
        for (int i = 0; i < 10000; ++i)
        {
            const int r = std::rand();
            // A random 0 is replaced so that the reciprocal below never divides by zero.
            const double x = r == 0 ? 3.1415926 : r;
            first.GetValue(i) = 1.0 / x;
            setting = setting && std::fabs(first.GetValue(i) - 1.0 / x) < 1e-9;
        }
        Assert(4, setting, "setting double at index did not work");
        text = first.GetSerial();
        const double packTime = timer.GetElapsed();
        second.SetSerial(text);
        const double unpackTime = timer.GetElapsed();
        // The count is checked first, so the loop does not ask the second packet for values it
        // lacks, and it stops at the first difference. Values are compared within 1e-9 because
        // they went through decimal text.
        bool same = second.GetCount() == 10000;
        for (int i = 0; i < 10000 && same; ++i)
            same = std::fabs(first.GetValue(i) - second.GetValue(i)) < 1e-9;
        Assert(5, same, "Post setting test failed");
        AssertTime(6, packTime, 3.0, "Pack Took too long, longer than 3 secs");
        AssertTime(7, unpackTime, 10.0, "Unpack Took too long, longer than 10 secs");
        AssertTime(8, timer.GetElapsed(), 15.0, "utest Took too long, longer than 15 secs");
    }

    void CheckFormat()
    {
        vekConnectionDataReal packet(0);
        packet.SetText(vekString("abc"));
        AssertText(20, packet.GetSerial(), "27|ClientUndefined|abc|0|0|", "Wrong serial form");

        packet.SetName(vekString());
        packet.SetText(vekString());
        // A blank takes the place of each empty field: 3 characters for the length and its bar,
        // then four fields of one character and a bar, make 11.
        AssertText(21, packet.GetSerial(), "11| | |0|0|", "Empty name and text should travel as blanks");

        // A body of 98 characters: three length digits, so 102 in all.
        vekConnectionDataReal sized(0);
        // The body is the name plus 7 characters: the bar after the name, "t|" and "0|0|". So 91
        // letters give 98.
        sized.SetName(vekString(std::string(91, 'n').c_str()));
        sized.SetText(vekString("t"));
        const vekString serial = sized.GetSerial();
        Assert(22, serial.Length() == 102 && serial.Find("102|") == 0, "The leading length did not count itself");
        // The length counts its own digits, so it is hardest to get right where a digit is added.
        // A body of 96 gives 96 + 2 + 1 = 99, but 97 would give 100, which needs a third digit, so
        // the right length is 101.
        for (int body : {7, 8, 96, 97, 98, 995, 996, 997})
        {
            vekConnectionDataReal any(0);
            any.SetName(vekString(std::string(static_cast<size_t>(body - 7), 'x').c_str()));
            any.SetText(vekString("t"));
            const vekString form = any.GetSerial();
            int announced = 0;
            form.GetAsInteger(announced);
            Assert(23, announced == form.Length(), "The leading length is not the packed length");
        }

        vekConnectionDataReal values(3);
        values.SetName(vekString("Client"));
        values.SetCode(7);
        values.GetValue(0) = 1.0 / 32767;
        values.GetValue(1) = -123456.5;
        values.GetValue(2) = 0.0;
        vekConnectionDataReal back(0);
        Assert(24, back.SetSerial(values.GetSerial()) == 7, "SetSerial should answer the name's length plus one");
        // The 7 is the six letters of Client plus one. It has nothing to do with the code, which
        // is also 7 here.
        Assert(25, SameText(back.GetName(), "Client") && back.GetCode() == 7 && back.GetCount() == 3, "Fields were lost");
        // The zero count of the receiving packet is replaced by the packed one, so it need not be
        // sized beforehand.
        Assert(26, std::fabs(back.GetValue(0) - 1.0 / 32767) < 1e-9 && back.GetValue(1) == -123456.5 && back.GetValue(2) == 0.0,
               "Values did not survive to ten decimals");

        // Each packet's text is its own.
        const vekString a = values.GetSerial();
        const vekString b = packet.GetSerial();
        // The text of the first packet is held while the second is packed, then compared with a
        // new packing of the first.
        Assert(27, a != b && SameText(a, values.GetSerial()) && SameText(b, "11| | |0|0|"), "Packing one packet changed another's text");

        vekConnectionDataReal longName(0);
        longName.SetName(vekString(std::string(300, 'n').c_str()));
        Assert(28, longName.GetName().Length() == vekConnectionDataReal::MAX_NAME_LENGTH, "A long name was not cut");

        vekConnectionDataReal copy(0);
        copy.AssignReal(values);
        // Comparing the packed texts covers name, text, code, count and values at once.
        AssertText(29, copy.GetSerial(), values.GetSerial(), "AssignReal did not copy every field");
    }

    void CheckMalformed()
    {
        struct Case
        {
            const char* text;
            const char* name;
            int code;
            int count;
            const char* packetText;
        };
        // A count larger than the values present is cut down: 999999999 with one value gives 1,
        // and 114 with two values gives 2. A negative count gives 0. The code 121.7474838 is read
        // as 121. Session texts give the name between the brackets and a code of 1 or 9.
        const Case cases[] = {
            {"234|fred|", "fred", 8, 0, ""},
            {"42|StartSession(abc)", "abc", 1, 0, ""},
            {"9|EndSession()", "", 9, 0, ""},
            {"|121.345567|113.56748|121.7474838|114.19292983|121.4959595|113.3373737|", "121.345567", 121, 2,
             "113.56748"},
            {"5|n|t|3|999999999|1.5|", "n", 3, 1, "t"},
            {"5|n|t|3|-4|", "n", 3, 0, "t"},
            {"||||", " ", 0, 4, " "},
            {"", "ClientUndefined", 8, 0, ""},
        };
        int check = 40;
        for (const Case& c : cases)
        {
            // Made with 4 values so that leftovers show. The text of four bars ends before any
            // count, and the expected 4 is this starting size.
            vekConnectionDataReal packet(4);
            packet.SetSerial(vekString(c.text));
            Assert(check++, SameText(packet.GetName(), c.name) && packet.GetCode() == c.code && packet.GetCount() == c.count &&
                                SameText(packet.GetText(), c.packetText),
                   "A malformed packet was read wrongly");
        }
        vekConnectionDataReal wrongLength(0);
        wrongLength.SetSerial(vekString("99|n|t|5|1|2.5|"));
        // The text is 15 characters long but announces 99. The fields are read all the same, and
        // GetBlockSize answers the announced number.
        Assert(60, SameText(wrongLength.GetName(), "n") && wrongLength.GetCode() == 5 && wrongLength.GetCount() == 1 &&
                       wrongLength.GetValue(0) == 2.5 && wrongLength.GetBlockSize() == 99,
               "A packet with a wrong leading length was not read");
    }

    void CheckStream()
    {
        vekConnectionDataReal a(1);
        a.SetName(vekString("A"));
        a.GetValue(0) = 2.5;
        vekConnectionDataReal b(0);
        b.SetName(vekString("B"));
        const vekString whole = a.GetSerial() + b.GetSerial();

        vekConnectionDataRealCO queue;
        vekString received;
        int length = 0;
        bool any = false;
        for (int i = 0; i < whole.Length(); ++i)
        {
            received.AppendChar(whole.GetAt(i));
            // ReadStream must stand on the left of the ||. The other way round, it would no longer
            // be called once the first packet had been found, and the rest would stay unread. Text
            // and length are kept between calls, so a packet can arrive in pieces.
            any = queue.ReadStream(received, length) || any;
        }
        Assert(70, any && queue.GetCount() == 2 && received.IsEmpty() && length == 0, "The stream reader lost packets");
        vekConnectionDataReal* taken = nullptr;
        Assert(71, queue.TakeNext(taken) && SameText(taken->GetName(), "A") && taken->GetValue(0) == 2.5, "Wrong first packet");
        Assert(72, queue.TakeNext(taken) && SameText(taken->GetName(), "B"), "Wrong second packet");
        Assert(73, !queue.TakeNext(taken), "A taken packet was given again");
        // Taking a packet does not remove it: both were taken, yet the count only falls to 1 once
        // Remove is called. The second Remove gets the same pointer and must answer false.
        Assert(74, queue.Remove(taken) && queue.GetCount() == 1 && !queue.Remove(taken), "Remove failed");

        vekString garbage("garbage|x|");
        length = 0;
        // No number stands before the first bar, so the whole text is dropped and the length stays
        // 0.
        Assert(75, !queue.ReadStream(garbage, length) && garbage.IsEmpty() && length == 0,
               "A stream that begins with no length was kept");
    }
};

VEK_REGISTER_UTEST(vekConnectionDataRealUTest);
