// The data-handler base: the tag and the coordinate system it keeps, records collected into
// one line until the next would not fit the output's longest line, the line sent without its
// trailing comma, what is left sent on destruction, and a batch of points per line.

#include "vekDataFilter.h"
#include "vekIPPDataHDLRTester.h"
#include "vekIPPOutputHDLRTester.h"
#include "vekScanDataTester.h"
#include "vekString.h"
#include "vekStringCO.h"
#include "vekStringTokenIT.h"
#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekUTest.h"

class vekIPPDataHDLRUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestTag();
        TestCsy();
        TestBatching();
        TestPointsPerLine();
        TestExactFit();
        return HasPassed();
    }

private:
    void TestTag()
    {
        vekDataFilter filter;
        vekIPPOutputHDLRTester output;
        vekTokenCO tokens(false);
        // The handler is declared last and so destroyed first, while the output, filter and format
        // it was given pointers to still exist. The other tests keep the same order.
        vekIPPDataHDLRTester handler("TestTag", &output, &filter, &tokens);
        AssertText(1, handler.GetTag(), "TestTag", "Expected 'TestTag'");
    }

    void TestCsy()
    {
        vekDataFilter filter;
        vekIPPOutputHDLRTester output;
        vekTokenCO tokens(false);
        vekIPPDataHDLRTester handler("TestTag", &output, &filter, &tokens);
        const vekIPPDataHDLRTester& constHandler = handler;
        // Addresses are compared, not contents: both accessors must hand out the one system the
        // handler keeps, and an equal copy would fail.
        Assert(2, &handler.GetCsy() == &handler.GetCoordinateSystem(), "Wrong Csy returned");
        Assert(3, &handler.GetCsyConst() == &constHandler.GetCoordinateSystem(), "Wrong Csy returned");
    }

    // The fields are deliberately out of any natural order, so the line can only match if the
    // handler follows the format. Each token's text is also what the tester writes for that
    // category, which lets the expected line be built from the format itself.
    static void FillBatchFormat(vekTokenCO& tokens)
    {
        struct Field
        {
            const char* text;
            int category;
        };
        static const Field fields[] = {{"Tool.A", 25}, {"Z", 12},      {"R", 48},  {"IJK", 14},
                                       {"Y", 11},      {"RotCorr", 56}, {"Q", 13},  {"Tool.B", 25},
                                       {"ER", 23},     {"X", 10},      {"Tool.C", 25}, {"IJKAct", 52}};
        for (const Field& field : fields)
            tokens.Add(new vekToken(field.text, field.category)); // owned by the collection
    }

    // The output stands outside the inner block and the handler inside it. The handler's
    // destruction at the end of the block can therefore send its last line into an output that is
    // still there to be checked.
    void TestBatching()
    {
        vekDataFilter filter;
        vekIPPOutputHDLRTester output;
        {
            vekTokenCO tokens(true);
            FillBatchFormat(tokens);
            vekIPPDataHDLRTester handler("TestTag", &output, &filter, &tokens);

            // A record is as long as its field texts with one comma after each. For this format
            // that is 53 characters, for instance 7 for "Tool.A," and 2 for "Z,".
            int recordLength = 0;
            for (int i = 0; i < tokens.GetCount(); ++i)
                recordLength += tokens.GetAt(i)->GetText().Length() + 1;
            // The division rounds down to whole records. If the longest line were 200, 3 records
            // of 53 would make 159 characters and a fourth would need 212.
            const int records = output.GetMaxResponseLength() / recordLength;

            // Holds the number of the first record, counted from 1, after which a line had been
            // sent; 0 means that none was.
            int sentEarly = 0;
            for (int i = 0; i < records; ++i)
            {
                vekScanDataTester data;
                handler.StoreData(data);
                if (output.GetResponses().GetCount() != 0 && sentEarly == 0)
                    sentEarly = i + 1;
            }
            vekString message;
            message.Format("Expected 0 Responses while %d records fill the line; one was sent after record %d", records,
                           sentEarly);
            Assert(4, sentEarly == 0, message.GetString());

            vekScanDataTester data;
            // This record no longer fits, so the handler sends the collected line first and keeps
            // the new record for the next one.
            handler.StoreData(data);
            Assert(1, output.GetResponses().GetCount() == 1, "Expected 1 Responses once the next record no longer fits");
            // The checks below read the first response, so without one there is nothing to go on
            // with.
            if (output.GetResponses().GetCount() < 1)
                return;

            const vekString& reply = *output.GetResponses().GetAt(0);
            // The blank and the comma each separate pieces: the blank ends the tag and the commas
            // divide the fields, so the first piece is the tag and the rest are fields in order.
            vekStringTokenIT pieces(reply, ", ", 0);
            Assert(5, pieces.Next() && pieces.GetToken().CompareWithCase("TestTag"), "Expected Test Tag");
            int wrong = -1;
            int read = 0;
            // The break leaves only the inner loop; the test of wrong in this condition then ends
            // the outer one. The value of read at that moment is the index of the failing field,
            // counted over the whole line.
            for (int r = 0; r < records && wrong < 0; ++r)
            {
                for (int i = 0; i < tokens.GetCount(); ++i)
                {
                    if (!pieces.Next() || !pieces.GetToken().CompareWithCase(tokens.GetAt(i)->GetText()))
                    {
                        wrong = read;
                        break;
                    }
                    ++read;
                }
            }
            message.Format("Wrong Token: field %d of the line is not the format's field in order", wrong);
            Assert(6, wrong < 0, message.GetString());
            Assert(7, !pieces.Next(), "Should be nothing more to read");
            // The 8 is "TestTag" with its blank, and the 1 taken off is the last comma. Three
            // records would give 8 + 159 - 1 = 166.
            Assert(8, reply.Length() == 8 + records * recordLength - 1,
                   "The line should be the tag, a blank and the records without the last comma");
        }
        // The handler was destroyed holding the record that did not fit: it is the second line.
        Assert(9, output.GetResponses().GetCount() == 2 &&
                      output.GetResponses().GetAt(1)->CompareWithCase(
                          "TestTag Tool.A,Z,R,IJK,Y,RotCorr,Q,Tool.B,ER,X,Tool.C,IJKAct"),
               "Destroying the handler should send the pending record as one last line");
    }

    // HandleData sends a line after every GetPointsPerLine accepted points, a refused point is
    // not counted, and destroying an empty handler sends nothing.
    void TestPointsPerLine()
    {
        // Refuses points whose Q is 0, so the loop below can mix accepted and refused points by Q
        // alone.
        class RefuseQ : public vekDataFilter
        {
        public:
            bool Accept(vekScanData& data) override { return data.GetQ() != 0; }
        };
        RefuseQ filter;
        vekIPPOutputHDLRTester output;
        vekTokenCO tokens(true);
        tokens.Add(new vekToken("X", 10)); // owned by the collection
        {
            vekIPPDataHDLRTester handler("7", &output, &filter, &tokens);
            for (int i = 0; i < 10; ++i)
            {
                vekScanDataTester data;
                // Even turns give Q 8 and pass, odd ones give 0 and are refused. The fifth
                // accepted point comes at i = 8 and completes the line, and the refused one at i =
                // 9 must not start another.
                data.SetQ(i % 2 == 0 ? 8 : 0);
                handler.HandleData(data);
            }
            // The count must be back at 0 once the line is out. Were refused points counted, ten
            // points would have made two lines.
            Assert(10, output.GetResponses().GetCount() == 1 && handler.GetCount() == 0,
                   "Five accepted points of ten should make one line of five");
            Assert(11, output.GetResponses().GetCount() == 1 &&
                           output.GetResponses().GetAt(0)->CompareWithCase("7 X,X,X,X,X"),
                   "The line should hold the five accepted points");
        }
        Assert(12, output.GetResponses().GetCount() == 1, "Destroying a handler with nothing buffered should send nothing");
    }

    // A line filled to exactly the longest line is not sent; only the record after it is.
    void TestExactFit()
    {
        vekDataFilter filter;
        vekIPPOutputHDLRTester output;
        vekTokenCO tokens(true);
        tokens.Add(new vekToken("X", 10)); // owned by the collection: "X," per record
        vekIPPDataHDLRTester handler("T", &output, &filter, &tokens);
        // Each record is the two characters "X,", so these records fill the line to the last
        // character provided that the longest length is even, which check 13 relies on.
        const int records = output.GetMaxResponseLength() / 2;
        for (int i = 0; i < records; ++i)
        {
            vekScanDataTester data;
            handler.StoreData(data);
        }
        // The waiting text is measured with its trailing comma but without the tag, so the limit
        // applies to the records alone.
        Assert(13, output.GetResponses().GetCount() == 0 && handler.GetResponse().Length() == output.GetMaxResponseLength(),
               "A line that exactly fills the longest line should still wait");
        vekScanDataTester data;
        handler.StoreData(data);
        // The sent line is the tag "T" and a blank, 2 characters, plus the full buffer less its
        // last comma. It may thus be longer than the longest response length, by 1 here.
        Assert(14, output.GetResponses().GetCount() == 1 &&
                       output.GetResponses().GetAt(0)->Length() == 2 + output.GetMaxResponseLength() - 1,
               "The next record should send the full line without its last comma");
    }
};

VEK_REGISTER_UTEST(vekIPPDataHDLRUTest);
