// The record bookkeeping of the Data() parser: values per record of a format, whole records
// read from a text, error 3001 with its hint when the values do not fill whole records (the
// format growing one field at a time), empty pieces skipped; and the number readers that
// the value parsers use, which refuse what is not a number instead of reading 0.

#include "vekError.h"
#include "vekIPPDataParserTester.h"
#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekUTest.h"

#include <cmath>

class vekIPPDataParserUTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Stage
        {
            const char* token;
            int category;
            const char* extra; // the stage's values after X, Y, Z in each record
        };
        // X and Y carry a null extra: they only extend the format, because the texts below always
        // begin a record with X, Y and Z. The empty text at Z means that checks start there with
        // nothing added.
        const Stage stages[] = {{"X()", 10, nullptr},     {"Y()", 11, nullptr},     {"Z()", 12, ""},
                                {"IJK()", 14, ",0,0,1"},  {"ER()", 23, ",5.0"},     {"Q()", 13, ",66"},
                                {"IJKAct()", 52, ",1"},   {"R()", 48, ",5"},        {"Tool.A()", 25, ",10"},
                                {"Tool.B()", 25, ",9"},   {"Tool.C()", 25, ",8"},   {"RotCorr()", 56, ",1,2,3"}};
        vekTokenCO format(true);
        vekString extras;
        // Passed by reference to the helpers, so the numbers run on through all stages and into
        // CheckNumbers. Adding a stage shifts the numbers of every later check.
        int check = 1;
        for (const Stage& stage : stages)
        {
            format.Add(new vekToken(stage.token, stage.category));
            if (stage.extra == nullptr)
                continue;
            // The extras pile up in the order of the format. After IJK and ER they are
            // ",0,0,1,5.0", which makes each record 3 + 3 + 1 = 7 values long.
            extras += stage.extra;
            // A parser made only for this call reports the values per record of the format so far:
            // 3 at Z, 6 with IJK and 16 once the rotational corrections are in.
            const int perRecord = vekIPPDataParserTester(&format).GetComponentCount();
            vekString complete;
            complete.Format("10.000,11.000,12.000%s,13.000,14.000,15.000%s", extras.GetString(), extras.GetString());
            CheckText(check, format, complete, 2, perRecord, nullptr);
            // One value short: the last value of the second record dropped, then one value too many.
            vekString shortText(complete.GetString(), complete.Length() - 2);
            // Cutting two characters removes a last value of one digit with its comma, as in ",1".
            // If the character there is no comma the value is longer, as in ",15.000" or ",5.0",
            // and the text is cut at its last comma instead.
            if (complete.GetString()[complete.Length() - 2] != ',')
                shortText = vekString(complete.GetString(), complete.FindChar(',', true));
            vekString hint;
            // With one value missing from the second record, either one more completes it or the
            // rest of it has to go. For 3 values per record, 5 values are 1 too few or 2 too many.
            hint.Format("Incorrect number of fields in Data (+1 or -%d needed)", perRecord - 1);
            CheckText(check, format, shortText, 1, perRecord, hint);
            vekString longText(complete);
            longText += ",99";
            // The extra value starts a third record, so the hint turns round: with 3 per record, 7
            // values need 2 more or 1 less. The two whole records before it are still counted.
            hint.Format("Incorrect number of fields in Data (+%d or -1 needed)", perRecord - 1);
            CheckText(check, format, longText, 2, perRecord, hint);
        }

        // The first stages of the format, checked on their own.
        vekTokenCO xy(true);
        xy.Add(new vekToken("X()", 10));
        CheckText(check, xy, "10.000,11.000,12.000,13.000", 4, 1, nullptr);
        // The same collection grows while it is in use, which works since CheckText makes a new
        // parser for each text. The order of these lines fixes the values per record expected: 1,
        // then 2, then 3.
        xy.Add(new vekToken("Y()", 11));
        CheckText(check, xy, "10.000,11.000,12.000", 1, 2, "Incorrect number of fields in Data (+1 or -1 needed)");
        xy.Add(new vekToken("Z()", 12));
        CheckText(check, xy, "10.000,11.000", 0, 3, "Incorrect number of fields in Data (+1 or -2 needed)");
        CheckText(check, xy, "10.000,11.000,12.000,13.000", 1, 3, "Incorrect number of fields in Data (+2 or -1 needed)");
        CheckText(check, xy, "0,0,,5.0", 1, 3, nullptr);
        // Leading and trailing commas and the line end in the middle add no values, so 1, 2 and 3
        // make exactly one record.
        CheckText(check, xy, ",1,2\r\n,3,", 1, 3, nullptr);
        CheckText(check, xy, "", 0, 3, nullptr);
        vekTokenCO ijk(true);
        ijk.Add(new vekToken("IJK()", 14));
        // A text that ends inside a triple counts only the pieces that are there.
        CheckText(check, ijk, "0,0,1,0,1", 1, 3, "Incorrect number of fields in Data (+1 or -2 needed)");
        vekTokenCO empty(true);
        vekIPPDataParserTester noFields(&empty);
        // One parser is used for both texts, so the second call also shows that the error of the
        // first is not kept.
        Assert(check++, noFields.ParseData("1,2").GetCode() == 3001 && noFields.ParseData("").IsOk(),
               "Data for a format without fields should be an error, no data none");

        CheckNumbers(check);
        return HasPassed();
    }

private:
    // A null hint stands for success; otherwise code 3001 and exactly this hint are required. The
    // record count is compared in both cases, because records completed before the error was found
    // have already been reported to the parser.
    void CheckText(int& check, const vekTokenCO& format, const char* text, int records, int perRecord, const char* hint)
    {
        vekIPPDataParserTester parser(&format);
        const vekError error = parser.ParseData(text);
        const bool passed = (hint == nullptr ? error.IsOk() : error.GetCode() == 3001 && error.GetHint().CompareWithCase(hint)) &&
                            parser.GetRecordCount() == records && parser.GetComponentCount() == perRecord;
        vekString message;
        message.Format("\"%s\": expected %d record(s) of %d values and %s; got %d record(s) of %d, error %d \"%s\"", text,
                       records, perRecord, hint != nullptr ? hint : "no error", parser.GetRecordCount(),
                       parser.GetComponentCount(), error.GetCode(), error.GetHint().GetString());
        Assert(check++, passed, message);
    }

    void CheckNumbers(int& check)
    {
        struct One
        {
            const char* text;
            bool ok;
            double value;
        };
        // Blanks around a number and an exponent are accepted: -1.45044E+001 is -14.5044. A number
        // followed by anything else, as in "5x", is refused as a whole and not read up to the
        // letter.
        const One ones[] = {{"12.5", true, 12.5}, {" -1.45044E+001 ", true, -14.5044}, {"0", true, 0.0}, {"", false, 0},
                            {"abc", false, 0},    {"1.2.3", false, 0},             {"nan", false, 0}, {"5x", false, 0}};
        for (const One& row : ones)
        {
            // No row expects -777, so finding it after a refusal proves that the output was left
            // alone.
            double value = -777.0;
            const vekError error = vekIPPDataParser::ReadNumber(row.text, value);
            const bool passed = row.ok ? error.IsOk() && std::fabs(value - row.value) < 1e-12
                                       : error.GetCode() == 3001 && value == -777.0 && !error.GetHint().IsEmpty();
            vekString message;
            message.Format("\"%s\" should %s; error %d, value %g", row.text, row.ok ? "read" : "be refused", error.GetCode(), value);
            Assert(check++, passed, message);
        }
        struct Many
        {
            const char* text;
            bool ok;
        };
        // Exactly three numbers are required. An empty piece is refused here, as in "0,,1",
        // although ParseData skips empty pieces when it splits a text into fields.
        const Many manys[] = {{"0,0,1", true}, {" 0.5 , -1 ,2e1", true}, {"0,0", false}, {"0,0,1,4", false},
                              {"0,,1", false}, {"0,a,1", false},          {"", false}};
        for (const Many& row : manys)
        {
            double values[3] = {};
            const vekError error = vekIPPDataParser::ReadNumbers(row.text, 3, values);
            vekString message;
            message.Format("\"%s\" as three numbers should %s; error %d", row.text, row.ok ? "read" : "be refused", error.GetCode());
            Assert(check++, row.ok ? error.IsOk() : error.GetCode() == 3001, message);
        }
        double values[3] = {};
        vekIPPDataParser::ReadNumbers(" 0.5 , -1 ,2e1", 3, values);
        // Exact comparison is right here, as 0.5, -1 and 20 have exact binary forms. The last one
        // also covers the exponent, 2e1 being 20.
        Assert(check++, values[0] == 0.5 && values[1] == -1.0 && values[2] == 20.0, "Three numbers read in order");
    }
};

VEK_REGISTER_UTEST(vekIPPDataParserUTest);
