// YQCompare: each argument text gives its state, action, name and file, its validity and
// exactly its errors in order; a failed check leaves the request at its defaults; the
// transformation of a master run gives its coordinate system; an empty value is read as
// empty, never past the token.

#include "vekCoordinateSystem.h"
#include "vekError.h"
#include "vekIPPCxOutputHDLRTester.h"
#include "vekIPPCxYQCompare.h"
#include "vekUTest.h"
#include "vekVector.h"

#include <vector>

namespace
{
// Parses argument texts into a comparison request and holds state, action, name, file, validity
// and errors against a table. Run sends the rows through CheckRow one by one, with the row's place
// as the tag, and CheckTransformation then looks at a text that may set a coordinate system. The
// output handler is shared by these checks, so its errors are reset before a command is built. The
// hint texts here are compared with the reported ones in full.
constexpr const char* H1 = "Junk is not a valid Action";
constexpr const char* H2 = "Junk is not a valid State";
constexpr const char* H3 = "Action argument is missing";
constexpr const char* H4 = "State argument is missing";
constexpr const char* H5 = "Name() argument is missing";
constexpr const char* H6 = "File() argument is missing";
constexpr const char* H7 = "SetCsyTransformation() can only be used with State(Master) and Action(Start)";
constexpr const char* H8 = "Requires either MasterFile() or CalibrateFile()";
// The value holds a quote, a comma and a point, yet it must come through whole: the comma inside
// the parentheses does not split the argument.
constexpr const char* W1 = "AZaz123467890pobNkwd=-+\",. is not a valid State";
constexpr const char* W2 = "AZaz123467890pobNkwd=-+\",. is not a valid Action";

struct ExpectedError
{
    int code;
    const char* hint;
};

// One case: the text, then what the request must hold after parsing. As the rows show, 1 is the
// value of a state or action that was not set, and 0 that of one whose text was not recognised.
// The errors stand in the order in which they must be raised.
struct Row
{
    const char* arguments;
    int state;
    int action;
    // Filled from Name(...) or MasterFile(...), as file is from File(...) or CalibrateFile(...).
    // Giving both sources of one field is refused as a syntax error.
    const char* name;
    const char* file;
    bool valid;
    std::vector<ExpectedError> errors;
};
} // namespace

class vekIPPCxYQCompareUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Failures differ in what they leave behind. An unreadable value turns to 0 while the
        // other is still read: State(Measure), Action(Junk) gives 4 and 0. A missing or unfit
        // argument leaves both at 1 and the texts empty. An unknown argument such as Junk(1) makes
        // the command invalid but keeps state 2 and action 2. Presence is checked before values,
        // so State(Junk) alone reports just the missing action. With both values bad, the errors
        // follow the order of the arguments.
        const Row rows[] = {
            {"State(Measure), Action(Start)", 4, 2, "", "", true, {}},
            {"State(Measure), Action(End)", 4, 3, "", "", true, {}},
            {"State(Measure), Action(Quit)", 4, 5, "", "", true, {}},
            {"State(Measure), Action(Junk)", 4, 0, "", "", false, {{2002, H1}}},
            {"State(Master), Action(Start)", 2, 2, "", "", true, {}},
            {"State(Master), Action(End)", 2, 3, "", "", true, {}},
            {"State(Master), Action(Quit)", 2, 5, "", "", true, {}},
            {"State(Master), Action(Junk)", 2, 0, "", "", false, {{2002, H1}}},
            {"State(Junk), Action(Start)", 0, 2, "", "", false, {{2003, H2}}},
            {"State(Junk), Action(End)", 0, 3, "", "", false, {{2003, H2}}},
            {"State(Junk), Action(Quit)", 0, 5, "", "", false, {{2003, H2}}},
            {"State(Junk), Action(Junk)", 0, 0, "", "", false, {{2003, H2}, {2002, H1}}},
            {"State(Junk)", 1, 1, "", "", false, {{2004, H3}}},
            {"Action(Junk)", 1, 1, "", "", false, {{2004, H4}}},
            {"Action(Junk), State(Junk)", 0, 0, "", "", false, {{2002, H1}, {2003, H2}}},
            {"Action(AZaz123467890pobNkwd=-+\",.), State(AZaz123467890pobNkwd=-+\",.)", 0, 0, "", "", false,
             {{2002, W2}, {2003, W1}}},
            {"State(Master), Action(Load), Name(\"MyPart\"), File(Path)", 2, 4, "MyPart", "Path", true, {}},
            {"State(Master), Action(Load), Name(\"MyPart\")", 2, 4, "MyPart", "", true, {}},
            {"State(Master), Action(Load), File(Path)", 1, 1, "", "", false, {{2004, H5}}},
            {"State(Calibrate), Action(Load), Name(\"MyPart\"), SetCsyTransformation(PartCsy, 0,0,0,0,0,0)", 1, 1,
             "", "", false, {{2004, H6}, {2006, H7}}},
            {"State(Calibrate), Action(Load), File(Path), SetCsyTransformation(PartCsy, 0,0,0,0,0,0)", 1, 1, "", "",
             false, {{2006, H7}}},
            {"State(Calibrate), Action(Load)", 1, 1, "", "", false, {{2004, H6}}},
            {"State(Calibrate), Action(Load), SetCsyTransformation(PartCsy, 0,0,0,0,0,0)", 1, 1, "", "", false,
             {{2004, H6}, {2006, H7}}},
            {"State(Master), Action(Load), SetCsyTransformation(PartCsy, 0,0,0,0,0,0)", 1, 1, "", "", false,
             {{2004, H5}, {2006, H7}}},
            {"State(Master), Action(End), SetCsyTransformation(PartCsy, 0,0,0,0,0,0)", 1, 1, "", "", false,
             {{2006, H7}}},
            {"State(Measure), Action(Start), SetCsyTransformation(PartCsy, 0,0,0,0,0,0)", 1, 1, "", "", false,
             {{2006, H7}}},
            {"State(Measure), Action(End), SetCsyTransformation(PartCsy, 0,0,0,0,0,0)", 1, 1, "", "", false,
             {{2006, H7}}},
            {"Action(Load)", 1, 1, "", "", false, {{2004, H8}}},
            {"Action(Load), MasterFile(\"C:\\temp\\file.mst\")", 1, 4, "C:\\temp\\file.mst", "", true, {}},
            {"Action(Load), CalibrateFile(\"C:\\temp\\file.cal\")", 1, 4, "", "C:\\temp\\file.cal", true, {}},
            {"Action(Load), CalibrateFile(\"C:\\temp\\file.cal\"), MasterFile(\"C:\\temp\\file.mst\")", 1, 4,
             "C:\\temp\\file.mst", "C:\\temp\\file.cal", true, {}},
            {"State(Master), Action(Load), Name(A), MasterFile(B)", 1, 1, "", "", false,
             {{2001, "Invalid Argument syntax"}}},
            {"State(Master), Action(Load), File(A), CalibrateFile(B)", 1, 1, "", "", false,
             {{2001, "Invalid Argument syntax"}}},
            // Empty values are read as empty texts, never past the token.
            {"State(Measure), Action()", 4, 0, "", "", false, {{2002, " is not a valid Action"}}},
            {"State(), Action(Start)", 0, 2, "", "", false, {{2003, " is not a valid State"}}},
            {"State(Master), Action(Load), Name()", 2, 4, "", "", true, {}},
            {"State(Master), Action(Start), Junk(1)", 2, 2, "", "", false, {{2006, "Junk(1) is not a valid Arg"}}},
        };
        vekIPPCxOutputHDLRTester output;
        int tag = 0;
        for (const Row& row : rows)
            CheckRow(output, ++tag, row);
        CheckTransformation(output);
        return HasPassed();
    }

private:
    void CheckRow(vekIPPCxOutputHDLRTester& output, int tag, const Row& row)
    {
        output.GetErrors().Reset();
        const vekIPPCxYQCompare command(tag, row.arguments, &output);
        const vekYQCompareInfo& info = command.GetCompareInfo();
        // Tag 3 gives the ids 31 to 39. There is room for 99 rows before the ids meet those of
        // CheckTransformation, which start at 1000.
        const int id = tag * 10;
        vekString message;
        message.Format("%s: state %d expected, got %d", row.arguments, row.state, info.GetState().GetValue());
        Assert(id + 1, info.GetState() == row.state, message);
        message.Format("%s: action %d expected, got %d", row.arguments, row.action, info.GetAction().GetValue());
        Assert(id + 2, info.GetAction() == row.action, message);
        message.Format("%s: wrong name", row.arguments);
        AssertText(id + 3, info.GetName(), row.name, message);
        message.Format("%s: wrong file", row.arguments);
        AssertText(id + 4, info.GetFile(), row.file, message);
        message.Format("Tag should be %d", tag);
        Assert(id + 5, command.GetTag() == tag, message);
        message.Format("%s: command should %shave been parsed successfully", row.arguments, row.valid ? "" : "not ");
        Assert(id + 6, command.IsValid() == row.valid, message);
        const vekErrorCO& errors = output.GetErrors();
        message.Format("%s: %d errors expected, got %d", row.arguments, static_cast<int>(row.errors.size()),
                       errors.GetCount());
        Assert(id + 7, errors.GetCount() == static_cast<int>(row.errors.size()), message);
        // Walks to the end of the shorter list, as a wrong count has already failed above. The
        // errors of a row share the ids ending in 8 and 9.
        for (int i = 0; i < static_cast<int>(row.errors.size()) && i < errors.GetCount(); ++i)
        {
            message.Format("%s: error %d should have the code %d", row.arguments, i, row.errors[i].code);
            Assert(id + 8, errors.GetAt(i).GetCode() == row.errors[i].code, message);
            message.Format("%s: error %d has the wrong hint", row.arguments, i);
            AssertText(id + 9, errors.GetAt(i).GetHint(), row.errors[i].hint, message);
        }
    }

    // A master run may carry a transformation at its start, and the request then has to offer a
    // coordinate system. The text has no blank after Action(Start), and Name must be read all the
    // same.
    void CheckTransformation(vekIPPCxOutputHDLRTester& output)
    {
        output.GetErrors().Reset();
        const vekIPPCxYQCompare command(
            28, "State(Master), Action(Start),Name(Path), SetCsyTransformation(PartCsy, 10,20,30,90,90,90)", &output);
        const vekYQCompareInfo& info = command.GetCompareInfo();
        Assert(1000, command.IsValid() && output.GetErrors().GetCount() == 0, "A master start may set a transformation");
        AssertText(1001, info.GetName(), "Path", "Name should be Path");
        const vekCoordinateSystem* csy = info.GetCsy();
        // The checks below read through csy, so a null pointer ends the method here.
        if (!Assert(1002, csy != nullptr, "The transformation should give a coordinate system"))
            return;
        Assert(1003, csy->GetOrigin() == vekCoordinate(10, 20, 30), "Incorrect Origin");
        vekVector x;
        vekVector y;
        vekVector z;
        csy->GetAxes(x, y, z);
        // The last three numbers are turns of 90 degrees. The expected axes are those of turns
        // about the fixed Z, then Y, then X: the X axis goes to Y, stays there, then goes to Z. In
        // the order X, Y, Z it would end at (0, 0, -1).
        Assert(1004, x == vekVector(0, 0, 1), "Wrong X component for Coord System");
        Assert(1005, y == vekVector(0, -1, 0), "Wrong Y component for Coord System");
        Assert(1006, z == vekVector(1, 0, 0), "Wrong Z component for Coord System");
        // The name does not come from the text, which says PartCsy.
        AssertText(1007, csy->GetName(), "Calibrate", "The coordinate system should be named Calibrate");
        AssertText(1008, info.GetTag(), "28", "The request should carry the command's tag");
    }
};

VEK_REGISTER_UTEST(vekIPPCxYQCompareUTest);
