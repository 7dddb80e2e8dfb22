// The scan-data parser: bare values read into measured points, IJK and rotational
// corrections three values each, the count hint of a short record, the parse speed; and
// fresh records, refused values, triples cut short and triples holding a value that is no
// number; records of plain values taken whole read as they do field by field.

#include "vekError.h"
#include "vekIPPMPParserUTestBase.h"
#include "vekIPPScanDataParser.h"
#include "vekIPPScanDataParserTester.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekToken.h"
#include "vekTokenCO.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class vekIPPScanDataParserUTest : public vekIPPMPParserUTestBase
{
public:
    bool Run() override
    {
        CheckThreePoints("Incorrect number of fields in Data (+1 or -6 needed)");
        CheckComponentCounts(3);
        CheckTiming(0.14, 0.14, 0.27);
        CheckAllFields();
        CheckFaults(300);
        CheckCutTriples(320);
        CheckWrongTriples(340);
        CheckPlainRecords(360);
        return HasPassed();
    }

protected:
    std::unique_ptr<vekIPPDataToMPParser> MakeParser(const vekTokenCO* format, vekMeasuredPointCO* points) override
    {
        return std::make_unique<vekIPPScanDataParser>(format, points);
    }

    vekString Field(const char*, const char* value) const override { return vekString(value); }

private:
    struct TripleCase
    {
        const char* token;
        int category;
        const char* text;
        const char* hint;
    };

    // A text ending inside a triple counts only the values there: the count check asks for
    // the missing ones, and no point is made of the partial record.
    void CheckCutTriples(int check)
    {
        const TripleCase cases[] = {
            {"IJK()", 14, "0,0,1,0,1", "Incorrect number of fields in Data (+1 or -2 needed)"},
            {"IJK()", 14, "0,0,1,0", "Incorrect number of fields in Data (+2 or -1 needed)"},
            {"RotationalCorrections()", 56, "1,2,3,4,5\r\n", "Incorrect number of fields in Data (+1 or -2 needed)"},
        };
        CheckTripleErrors(check, cases, false);
    }

    // A triple holding a value that is no number: 3001 naming the first such value as it stands
    // in the text, nothing stored for the record, the records before it kept.
    void CheckWrongTriples(int check)
    {
        const TripleCase cases[] = {
            {"IJK()", 14, "1,0,0,1,2,x,0,1", "\"x\" is not a number"},
            {"IJK()", 14, "1,0,0,1,2,0,y,z", "\"y\" is not a number"},
            {"IJK()", 14, "1,0,0,1,2,0,0,1e", "\"1e\" is not a number"},
            {"IJK()", 14, "1,0,0,1,2,0,0,w\r\n", "\"w\r\n\" is not a number"},
            {"RotationalCorrections()", 56, "1,0,0,1,2,.,0,0", "\".\" is not a number"},
        };
        CheckTripleErrors(check, cases, true);
    }

    // Records of plain values are taken whole: every text reads as it does field by field (the
    // error's code and hint, every point and the work point left, each value to the bit) in
    // formats with and without triples, with a field that is not taken so and with one field,
    // at the edges of that way and over texts made at random from such pieces.
    void CheckPlainRecords(int check)
    {
        const std::vector<std::unique_ptr<vekTokenCO>> formats = MakeFormats();
        auto differ = [&](const char* text, vekString& whole, vekString& byField) {
            whole.Reset();
            byField.Reset();
            for (const std::unique_ptr<vekTokenCO>& format : formats)
            {
                whole += ReadOutcome<vekIPPScanDataParser>(*format, text);
                byField += ReadOutcome<vekIPPScanDataParserTester>(*format, text);
            }
            return !whole.CompareWithCase(byField);
        };
        const char* const edges[] = {
            "0.1000,0.0000,0.0000,0.0000,0.0000,1.0000,1.00000,0.2000,0.0000,0.0000,0.0000,0.0000,1.0000,1.00000",
            "0.1000,0.0000,0.0000,0.0000,0.0000,1.0000,1.00000,0.2000,0.0000,0.0000,0.0000,0.0000,1.0000,1.00000,",
            "1,2,3,0,0,1,5,6,7,8,0,0,1,5\r\n",
            "1,2,3,0,0,1,5,6,7,8,0,0,1,5,\r\n",
            "-0,+5,.5,7.,-.5,-0.0625,999999999999999,-0.0000,12345678.1234567,0.00000000000001,+0,1,2,3",
            "1,2,3,0,0,1,5, 6,7,8,0,0,1,5,9,9,9,0,0,1,5",
            "1,2,3,0,0,1,5,,6,7,8,0,0,1,5",
            "1,2,3,0,0,1,5,6,7,8,0,0,1e0,5,1,2,3,4,5,6,7",
            "1,2,3,0,0,1,5,6,7,8,0,0,1234567890123456,5",
            "1,2,3,0,0,1,5,6,7,8,0,0,0.000000000000001,5",
            "1,2,3,0,0,1,5,6,7,8,0,x,1,5",
            "1,2,3,0,0,1,5,6,7,8,0,0",
            "1,2,3,0,0,1,5,6,7,8,0,0,1,5,9",
            ",1,2,3,0,0,1,5",
            "1,2,3\r\n,0,0,1,5",
            "1,2,3,0,0,1,5\r\n6,7,8,0,0,1,5",
            "1.5.5,2,3,0,0,1,5",
            "1,2,3,0,0,1,5-",
            "1,2,3,0,0,1,5.5.",
            "",
            "\r\n",
            " ",
        };
        for (const char* text : edges)
        {
            vekString whole;
            vekString byField;
            differ(text, whole, byField);
            vekString message;
            message.Format("\"%s\" should read whole as it reads field by field", text);
            AssertText(check++, whole, byField, message);
        }

        // Texts of pieces drawn by a fixed pseudo-random walk, mostly plain numbers.
        const char* const pieces[] = {"0.1000", "-12.5",  "1000.0000", "+5",    ".5",      "7.",     "-0",     "0",
                                      "123456789012345",   "1234567890123456",  "1.45044E+001",       " 1.5",   "1.5 ",
                                      "1.5\r\n", "",      "x",         "1.2.3", "-0.0000", "\r\n", " ",      "99999999.9999999",
                                      "0.000000000000001", "12345678", "1234567.8", "0.12345678", "3.25", "-1", "2"};
        constexpr uint64_t PIECE_COUNT = sizeof pieces / sizeof pieces[0];
        uint64_t state = 0x6A09E667F3BCC908ULL;
        vekString firstText;
        vekString firstWhole;
        vekString firstByField;
        for (int i = 0; i < 3000 && firstText.IsEmpty(); ++i)
        {
            vekString text;
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            const int count = static_cast<int>((state >> 33) % 40);
            // Half of the texts only plain pieces (the first twelve of the pool hold mostly those).
            const uint64_t choices = (state & 1) ? 12 : PIECE_COUNT;
            for (int n = 0; n < count; ++n)
            {
                state = state * 6364136223846793005ULL + 1442695040888963407ULL;
                if (n > 0)
                    text += ",";
                text += pieces[(state >> 33) % choices];
            }
            vekString whole;
            vekString byField;
            if (differ(text, whole, byField))
            {
                firstText = text;
                firstWhole = whole;
                firstByField = byField;
            }
        }
        vekString message;
        message.Format("Every random text should read whole as it reads field by field; \"%s\" does not",
                       firstText.GetString());
        AssertText(check++, firstWhole, firstByField, message);
    }

    // The formats the plain-record checks read each text with.
    static std::vector<std::unique_ptr<vekTokenCO>> MakeFormats()
    {
        struct FieldToken
        {
            const char* text;
            int category;
        };
        const std::vector<std::vector<FieldToken>> lists = {
            {{"X()", 10}, {"Y()", 11}, {"Z()", 12}, {"IJK()", 14}, {"ER()", 23}},
            {{"IJK()", 14}, {"X()", 10}, {"Y()", 11}, {"Z()", 12}},
            {{"X()", 10}, {"RotationalCorrections()", 56}, {"R()", 48}},
            {{"X()", 10}, {"Y()", 11}, {"Z()", 12}, {"Q()", 13}},
            {{"X()", 10}},
        };
        std::vector<std::unique_ptr<vekTokenCO>> formats;
        for (const std::vector<FieldToken>& list : lists)
        {
            formats.push_back(std::make_unique<vekTokenCO>(true));
            for (const FieldToken& field : list)
                formats.back()->Add(new vekToken(field.text, field.category));
        }
        return formats;
    }

    // What reading the text gives, as text: the error's code and hint, then every point and
    // the work point left, each value with all its bits.
    template <class Parser>
    static vekString ReadOutcome(const vekTokenCO& format, const char* text)
    {
        vekMeasuredPointCO points;
        Parser parser(&format, &points);
        const vekError error = parser.ParseData(text);
        vekString outcome;
        outcome.Format("[%d \"%s\"", error.GetCode(), error.GetHint().GetString());
        for (int i = 0; i < points.GetCount(); ++i)
            AppendPoint(outcome, *points.GetAt(i));
        outcome += " work";
        AppendPoint(outcome, parser.GetWorkPoint());
        outcome += "]";
        return outcome;
    }

    static void AppendPoint(vekString& text, const vekMeasuredPoint& point)
    {
        const vekCoordinate& touch = point.GetTouchPointConst();
        const vekCoordinate& approach = point.GetApproachPointConst();
        vekString values;
        values.Format(" (%a %a %a, %a %a %a, %a %a, %a %a %a, %d %d %d)", touch.GetX(), touch.GetY(), touch.GetZ(),
                      approach.GetX(), approach.GetY(), approach.GetZ(), point.GetTipRadius(), point.GetRotaryW(),
                      point.GetRotationalCorrectionA(), point.GetRotationalCorrectionB(),
                      point.GetRotationalCorrectionC(), point.GetQ(), point.GetIJKAct(), point.HasHeadAngle() ? 1 : 0);
        text += values;
    }

    // Each text read with the triple (behind an X field when asked) gives 3001 with the hint
    // and one point.
    template <size_t N>
    void CheckTripleErrors(int check, const TripleCase (&cases)[N], bool behindX)
    {
        for (const TripleCase& c : cases)
        {
            vekTokenCO format(true);
            if (behindX)
                format.Add(new vekToken("X()", 10));
            format.Add(new vekToken(c.token, c.category));
            vekMeasuredPointCO points;
            const vekError error = vekIPPScanDataParser(&format, &points).ParseData(c.text);
            vekString message;
            message.Format("\"%s\" should be 3001 \"%s\" with 1 point; code %d, hint \"%s\", %d points", c.text, c.hint,
                           error.GetCode(), error.GetHint().GetString(), points.GetCount());
            Assert(check++, error.GetCode() == 3001 && error.GetHint().CompareWithCase(c.hint) && points.GetCount() == 1,
                   message);
        }
    }
};

VEK_REGISTER_UTEST(vekIPPScanDataParserUTest);
