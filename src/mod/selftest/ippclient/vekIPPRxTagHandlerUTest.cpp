// Response lines taken apart: tag, kind by status character, and the payload as data or as
// error text.

#include "vekIPPRxTagHandler.h"
#include "vekUTest.h"

class vekIPPRxTagHandlerUTest : public vekUTest
{
public:
    bool Run() override
    {
        // One received line and the four parts expected from it. In the rows at most one of data
        // and error has text: an E0000 line expects even its Error(...) in data, while any other
        // tag expects it in error.
        struct LineRow
        {
            // First of the row's five assert numbers, check to check + 4; the row with 20 uses 20
            // to 24.
            int check;
            const char* line;
            const char* tag;
            int kind;
            const char* data;
            const char* error;
        };
        // The rows expect exactly one blank between tag and status character. "00001  &" with two,
        // the unknown status x and a bare "0001" give VEK_IPP_NONE, with the tag kept and both
        // texts empty. "00001 #" with nothing behind it is still data, only with an empty payload.
        const LineRow rows[] = {
            {1, "00001 &", "00001", VEK_IPP_ACK, "", ""},
            {5, "00002 %", "00002", VEK_IPP_COMPLETE, "", ""},
            {9, "00003 ! Error(0,\"\",\"Some error occured\")", "00003", VEK_IPP_ERROR, "",
             "Error(0,\"\",\"Some error occured\")"},
            {12, "00004 # X(1.2345), Y(0.2345), Z(0.489)", "00004", VEK_IPP_DATA, "X(1.2345), Y(0.2345), Z(0.489)", ""},
            {15, "E0000 # PtMeas(X(1.2345), Y(0.2345), Z(0.489))", "E0000", VEK_IPP_EVENT,
             "PtMeas(X(1.2345), Y(0.2345), Z(0.489))", ""},
            {20, "E0000 ! Error(2, 1000, \"a\", \"b\")", "E0000", VEK_IPP_EVENT, "Error(2, 1000, \"a\", \"b\")", ""},
            {25, "00001 #", "00001", VEK_IPP_DATA, "", ""},
            {30, "00001  &", "00001", VEK_IPP_NONE, "", ""},
            {35, "00001 x data", "00001", VEK_IPP_NONE, "", ""},
            {40, "0001", "0001", VEK_IPP_NONE, "", ""},
            {45, "e0000 # Lower", "e0000", VEK_IPP_EVENT, "Lower", ""},
            // An error line under no I++ tag is the server's own error, delivered as the event's.
            {6770, "e0000 ! Error(3, 0515, \"Stop\")", "E0000", VEK_IPP_EVENT, "Error(3, 0515, \"Stop\")", ""},
            {6775, "E0001 ! Error(3, 0515, \"Stop\")", "E0001", VEK_IPP_ERROR, "", "Error(3, 0515, \"Stop\")"},
            // So is an error line with no tag at all.
            {12140, "! Error(2, 1003, \"No tag\")", "E0000", VEK_IPP_EVENT, "Error(2, 1003, \"No tag\")", ""},
            {12145, " !Error(1, 0000, \"Door\")", "E0000", VEK_IPP_EVENT, "Error(1, 0000, \"Door\")", ""},
        };
        for (const LineRow& row : rows)
        {
            // The line is handed over in the constructor and nothing else is called before the
            // getters are read.
            const vekIPPRxTagHandler response{vekString(row.line)};
            vekString message;
            message.Format("\"%s\": tag \"%s\" expected, got \"%s\"", row.line, row.tag, response.GetTag().GetString());
            Assert(row.check, response.GetTag().CompareWithCase(row.tag), message.GetString());
            message.Format("\"%s\": kind %d expected, got %d", row.line, row.kind, response.GetKind());
            Assert(row.check + 1, response.GetKind() == row.kind, message.GetString());
            message.Format("\"%s\": data \"%s\" expected, got \"%s\"", row.line, row.data, response.GetData().GetString());
            Assert(row.check + 2, response.GetData().CompareWithCase(row.data), message.GetString());
            message.Format("\"%s\": error \"%s\" expected, got \"%s\"", row.line, row.error, response.GetError().GetString());
            Assert(row.check + 3, response.GetError().CompareWithCase(row.error), message.GetString());
            // The raw line must survive even where the tag was supplied by the handler: "!
            // Error(2, 1003, "No tag")" reports the tag E0000, but GetLine still returns the text
            // without one.
            Assert(row.check + 4, response.GetLine().CompareWithCase(row.line), "The line is kept as received");
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekIPPRxTagHandlerUTest);
