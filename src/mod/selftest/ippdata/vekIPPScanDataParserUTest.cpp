// The scan-data parser: bare values read into measured points, IJK and rotational
// corrections three values each, the count hint of a short record, the parse speed; and
// fresh records, refused values, triples cut short and triples holding a value that is no
// number.

#include "vekError.h"
#include "vekIPPMPParserUTestBase.h"
#include "vekIPPScanDataParser.h"
#include "vekMeasuredPointCO.h"
#include "vekToken.h"
#include "vekTokenCO.h"

#include <cstddef>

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
