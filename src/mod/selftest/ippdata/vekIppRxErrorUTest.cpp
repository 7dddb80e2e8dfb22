// I++ error payloads taken apart: the six forms in their order of trial, numbers with
// leading zeros, controller codes in brackets, and payloads that fit no form, which are
// still errors.

#include "vekIppRxError.h"
#include "vekString.h"
#include "vekUTest.h"

#include <cstddef>
#include <cstring>

class vekIppRxErrorUTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Line
        {
            const char* line;
            int ipp;
            int machine; // 0: none
            int level;
            const char* text;
            const char* description;
        };
        const Line lines[] = {
            {R"x(Error(3, 0510, "[5161] ScanPar.BlendDistance must be greater than or equal to 0.0", "Bad property"))x",
             510, 5161, 3, "ScanPar.BlendDistance must be greater than or equal to 0.0", "Bad property"},
            {R"x(Error(3, 0509, "Incorrect number of fields in Data (+9 or -1 needed)", "Bad Argument"))x", 509, 0, 3,
             "Incorrect number of fields in Data (+9 or -1 needed)", "Bad Argument"},
            {R"x(Error(3, 2500, "[5006] Limit switch active", "Machine limit encountered [Move Out Of Limits]"))x",
             2500, 5006, 3, "Limit switch active", "Machine limit encountered [Move Out Of Limits]"},
            {"1000: [4050] X limit active", 1000, 4050, 3, "X limit active", ""},
            {"1000: [4036] Servos disengaged", 1000, 4036, 3, "Servos disengaged", ""},
            {"1000: [5010] Machine declutched", 1000, 5010, 3, "Machine declutched", ""},
            {R"x(Error(3, 0510, "ScanPar.BlendDistance must be greater than or equal to 0.0", "Bad property"))x", 510,
             0, 3, "ScanPar.BlendDistance must be greater than or equal to 0.0", "Bad property"},
        };
        int check = 0;
        for (const Line& line : lines)
        {
            const vekIppRxError error{vekString(line.line)};
            check = CheckError(error, line.ipp, line.machine, line.level, line.text, line.description, check);
        }
        CheckForms();
        CheckUnrecognised();
        CheckBlanksAround();
        CheckServerErrorLines();
        CheckBlanksBetween();
        CheckErrorLines();
        return HasPassed();
    }

    // Blanks, tabs and line ends around a payload are no part of it, and texts beyond ASCII
    // read as any other: the severity is the one written.
    void CheckBlanksAround()
    {
        const Row rows[] = {
            {"Error(1, 0000, \"A\", \"B\") ", 0, false, 0, 1, "A", true, "B"},
            {"  Error(1, 0000, \"A\", \"B\")\t\r\n", 0, false, 0, 1, "A", true, "B"},
            {"Error(1,0005,\"Low battery\",\"Warning\")   ", 5, false, 0, 1, "Low battery", true, "Warning"},
            {"Error(2, 1004, \"Scan stopped\") ", 1004, false, 0, 2, "Scan stopped", false, ""},
            {"Error(1, 0000, \"T\xC3\xBCr offen \xE2\x80\x93 K\xC3\xBChlung\", \"Warnung\")", 0, false, 0, 1,
             "T\xC3\xBCr offen \xE2\x80\x93 K\xC3\xBChlung", true, "Warnung"},
            {"1000: [4050] X limit active ", 1000, true, 4050, 3, "X limit active", false, ""},
        };
        CheckRows(rows, sizeof rows / sizeof rows[0], 6780);
    }

    // A blank is a space or a tab, and any run of them between the fields reads as one, the
    // forms with a controller code included.
    void CheckBlanksBetween()
    {
        const Row rows[] = {
            {"Error(1,\t0000, \"Door open\", \"Warning\")", 0, false, 0, 1, "Door open", true, "Warning"},
            {"Error(\t2\t,\t1004\t,\t\"Scan stopped\"\t)", 1004, false, 0, 2, "Scan stopped", false, ""},
            {"Error(3 , 0510, \"[5161] text\", \"desc\")", 510, true, 5161, 3, "text", true, "desc"},
            {"Error(3\t, 0510, \"[5161] text\")", 510, true, 5161, 3, "text", false, ""},
            {"1000:  [4050] X limit active", 1000, true, 4050, 3, "X limit active", false, ""},
            {"1000:\t[4050]\tX limit active", 1000, true, 4050, 3, "X limit active", false, ""},
        };
        CheckRows(rows, sizeof rows / sizeof rows[0], 8110);
    }

    // Whole received lines: their "!" and payload are found with any blanks before the tag,
    // around the "!" and after it; an error line whose payload cannot be read stops.
    void CheckErrorLines()
    {
        struct LineRow
        {
            const char* line;
            bool server;
            int level;
        };
        const LineRow rows[] = {
            {"E0000 !Error(1, 0000, \"Door open\", \"Warning\")", true, 1},
            {"E0000  ! Error(3, 0515, \"Stop\")", true, 3},
            {" E0000 ! Error(3, 0515, \"Stop\")", true, 3},
            {"\tE0000\t!\tError(1,\t0000, \"Door open\")", true, 1},
            {"E0000!Error(2, 0515, \"Stop\")", true, 2},
            {"E0000 !", true, 3},
            {"E0000 ! ", true, 3},
            {"00012  !Error(1, 0005, \"Low battery\")", false, 1},
            {" 00012 ! Error(2, 1004, \"Scan stopped\")", false, 2},
            {"! Error(2, 1003, \"No tag\", \"x\")", true, 2},
            {"!Error(1, 0000, \"Door open\")", true, 1},
            {" \t!\tError(3, 0515, \"Stop\")", true, 3},
            {"!", true, 3},
            {"E0000  # Error(3, 0515, \"Stop\")", false, 0},
            {"E000 ! Error(3, 0515, \"Stop\")", false, 0},
            {"      ", false, 0},
        };
        int check = 8130;
        for (const LineRow& row : rows)
        {
            const int length = static_cast<int>(std::strlen(row.line));
            vekString message;
            message.Format("\"%s\" should %sbe read as the server's own error", row.line, row.server ? "" : "not ");
            Assert(check, vekIppRxError::IsServerErrorLine(row.line, length) == row.server, message);
            const int level = vekIppRxError::LevelOfErrorLine(row.line, length);
            message.Format("\"%s\" should read severity %d, not %d", row.line, row.level, level);
            Assert(check + 1, level == row.level, message);
        }
    }

    // The server's own error lines: under E0000, or under five characters that are no I++ tag.
    void CheckServerErrorLines()
    {
        struct LineRow
        {
            const char* line;
            bool server;
        };
        const LineRow rows[] = {
            {"E0000 ! Error(3, 0515, \"Stop\")", true},
            {"e0000 ! Error(3, 0515, \"Stop\")", true},
            {"E000a ! Error(3, 0515, \"Stop\")", true},
            {"xxxxx ! Stop", true},
            {"E0001 ! Error(3, 0515, \"Stop\")", false},
            {"00012 ! Error(3, 0515, \"Stop\")", false},
            {"E0000 # Error(3, 0515, \"Stop\")", false},
            {"E0000 %", false},
            {"E0000 !", true},
            {"E0000", false},
        };
        int check = 6790;
        for (const LineRow& row : rows)
        {
            vekString message;
            message.Format("\"%s\" should %sbe read as the server's own error", row.line, row.server ? "" : "not ");
            const int length = static_cast<int>(std::strlen(row.line));
            Assert(check, vekIppRxError::IsServerErrorLine(row.line, length) == row.server, message);
        }
    }

    // The checks of one parsed line from the check number given; answers the next number.
    int CheckError(const vekIppRxError& error, int ipp, int machine, int level, const char* text, const char* description,
                   int check)
    {
        Assert(check++, error.HasIPPError(), "This IPP Error not set");
        Assert(check++, error.GetIPPError() == ipp, "This IPP Error not set correct");
        if (machine)
        {
            Assert(check++, error.HasMachineError(), "This Machine Error not set");
            Assert(check++, error.GetMachineError() == machine, "This Machine Error not set correct");
        }
        else
        {
            Assert(check++, !error.HasMachineError(), "Machine Error should not be set");
        }
        Assert(check++, error.GetText().CompareWithCase(text), "This string should match");
        Assert(check++, error.GetLevel() == level, "The levels should match");
        if (error.HasDescription())
            Assert(check++, error.GetDescription().CompareWithCase(description), "This string should match");
        return check;
    }

private:
    struct Row
    {
        const char* line;
        int ipp;
        bool hasMachine;
        int machine;
        int level;
        const char* text;
        bool hasDescription;
        const char* description;
    };

    // Which form takes a payload, and what each fills.
    void CheckForms()
    {
        const Row rows[] = {
            // Number, colon, text: the whole rest is the text; no severity is read, so the highest.
            {"1000: X limit active [4050]", 1000, false, 0, 3, "X limit active [4050]", false, ""},
            {"0007: Illegal character", 7, false, 0, 3, "Illegal character", false, ""},
            // An empty text.
            {R"x(Error(2, 2505, "", "Specified angle out of range"))x", 2505, false, 0, 2, "", true,
             "Specified angle out of range"},
            // Blanks before the first comma: the controller code is read as without them.
            {R"x(Error(3 , 0510, "[5161] Blend", "Bad property"))x", 510, true, 5161, 3, "Blend", true, "Bad property"},
            {R"x(Error(3 , 0509, "Bad data"))x", 509, false, 0, 3, "Bad data", false, ""},
            // Without a description.
            {R"x(Error(3, 1003, "[77] No touch at X"))x", 1003, true, 77, 3, "No touch at X", false, ""},
            {R"x(Error(3,1003, "No touch"))x", 1003, false, 0, 3, "No touch", false, ""},
            // A bracketed code followed by a description is split off.
            {R"x(Error(1, 0504, "[12] Speed", "Argument out of range"))x", 504, true, 12, 1, "Speed", true,
             "Argument out of range"},
            // No blanks after the commas, or blanks anywhere between the fields: the same forms.
            {R"x(Error(2,1003,"SimRefused","Sim_refused"))x", 1003, false, 0, 2, "SimRefused", true, "Sim_refused"},
            {R"x(Error(3,0510,"[5161] Blend","Bad property"))x", 510, true, 5161, 3, "Blend", true, "Bad property"},
            {R"x(Error(1,0504,"Speed"))x", 504, false, 0, 1, "Speed", false, ""},
            {R"x(Error(3,0510,"[5161] Blend"))x", 510, true, 5161, 3, "Blend", false, ""},
            {R"x(Error( 2 , 1003 , "Refused" , "Sim" ))x", 1003, false, 0, 2, "Refused", true, "Sim"},
        };
        CheckRows(rows, sizeof rows / sizeof rows[0], 100);
    }

    // Payloads that fit no form, or whose I++ number cannot be read, are errors of their own
    // number and keep their text; one that fits no form has no readable severity and counts as
    // the highest.
    void CheckUnrecognised()
    {
        const int unrecognised = vekIppRxError::UNRECOGNISED_ERROR;
        const Row rows[] = {
            {"Some error occured", unrecognised, false, 0, 3, "Some error occured", false, ""},
            {"", unrecognised, false, 0, 3, "", false, ""},
            {"Error(3, 0510, unquoted)", unrecognised, false, 0, 3, "Error(3, 0510, unquoted)", false, ""},
            {"1000:no blank", unrecognised, false, 0, 3, "1000:no blank", false, ""},
            {"Error(x, 0510, \"text\")", unrecognised, false, 0, 3, "Error(x, 0510, \"text\")", false, ""},
            {R"x(Error(3, 99999999999, "Overflowing number", "Bad"))x", unrecognised, false, 0, 3, "Overflowing number",
             true, "Bad"},
            {"99999999999: [12] Big", unrecognised, true, 12, 3, "Big", false, ""},
        };
        CheckRows(rows, sizeof rows / sizeof rows[0], 200);

        const vekIppRxError plain{vekString("Some error occured")};
        Assert(250, plain.IsUnrecognised(), "A payload of no form should be marked unrecognised");
        const vekIppRxError known{vekString("1000: [4050] X limit active")};
        Assert(251, !known.IsUnrecognised(), "A payload of form 1 should not be marked unrecognised");

        // A parse starts from the reset values.
        vekIppRxError reused{vekString(R"x(Error(3, 2500, "[5006] Limit", "Machine limit"))x")};
        reused.Parse(vekString("1000: X"));
        Assert(252,
               !reused.HasMachineError() && !reused.HasDescription() && reused.GetDescription().IsEmpty() &&
                   reused.GetLevel() == vekIppRxError::UNREADABLE_LEVEL && reused.GetIPPError() == 1000,
               "A second parse kept values of the first");
        Assert(253, reused.GetCode() == 1000 && reused.GetExtendedCode() == 0, "GetCode and GetExtendedCode should be the numbers");
    }

    void CheckRows(const Row* rows, std::size_t count, int check)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            const Row& row = rows[i];
            const vekIppRxError error{vekString(row.line)};
            vekString message;
            message.Format("\"%s\" should give I++ %d, machine %s %d, level %d, text \"%s\", description %s \"%s\"; gave "
                           "%s %d, %s %d, %d, \"%s\", %s \"%s\"",
                           row.line, row.ipp, row.hasMachine ? "yes" : "no", row.machine, row.level, row.text,
                           row.hasDescription ? "yes" : "no", row.description, error.HasIPPError() ? "yes" : "no",
                           error.GetIPPError(), error.HasMachineError() ? "yes" : "no", error.GetMachineError(),
                           error.GetLevel(), error.GetText().GetString(), error.HasDescription() ? "yes" : "no",
                           error.GetDescription().GetString());
            Assert(check++,
                   error.HasIPPError() && error.GetIPPError() == row.ipp && error.HasMachineError() == row.hasMachine &&
                       error.GetMachineError() == row.machine && error.GetLevel() == row.level &&
                       error.GetText().CompareWithCase(row.text) && error.HasDescription() == row.hasDescription &&
                       error.GetDescription().CompareWithCase(row.description),
                   message);
        }
    }
};

VEK_REGISTER_UTEST(vekIppRxErrorUTest);
