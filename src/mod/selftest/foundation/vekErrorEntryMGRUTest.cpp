// The manager that searches several error tables: texts, severities, I++ codes and the
// argument texts of I++ error responses.

#include "vekError.h"
#include "vekErrorEntry.h"
#include "vekErrorEntryCO.h"
#include "vekErrorEntryHandler.h"
#include "vekErrorEntryMGR.h"
#include "vekErrorInfoHandler.h"
#include "vekUTest.h"

namespace
{
// Raised by the destructors of both test tables. The managers of the other groups delete such
// tables too, so TestOwnership sets it to zero before it counts.
int s_tablesDeleted = 0;

// A small I++ error table: code 10000 + n is I++ error n.
class TestIPPTable : public vekErrorEntryHandler
{
public:
    // The lowest code is also the base of the number shown to the user: 10509 - 10000 gives
    // "0509". The range is wider than the three rows, so a code can belong to this table without
    // having a row.
    TestIPPTable()
    {
        m_lowestCode = 10000;
        m_highestCode = 12521;
        Add(vekErrorEntry(10509, 2, "Probe not ready"));
        Add(vekErrorEntry(10511, 3, "Controller error"));
        Add(vekErrorEntry(11000, 3, "Unknown error"));
    }
    ~TestIPPTable() override { ++s_tablesDeleted; }
    // The codes of this table are I++ codes already, so they are answered unchanged.
    int32_t GetIPPCode(const vekError& error) override { return error.GetCode(); }
};

// A module table of codes 7000 to 7999 that maps 7001 to I++ error 509.
class TestModuleTable : public vekErrorEntryHandler
{
public:
    // Codes 7000 to 7999 belong to this table though only two have rows, which lets the checks
    // tell a code without a row (7003) from a code that no table takes (20000).
    TestModuleTable()
    {
        m_lowestCode = 7000;
        m_highestCode = 7999;
        Add(vekErrorEntry(7001, 1, "Too few points"));
        Add(vekErrorEntry(7002, 2, "Fit failed"));
    }
    ~TestModuleTable() override { ++s_tablesDeleted; }
    // 7001 has its own counterpart, 10509. Other codes fall back to 11000, the "Unknown error" row
    // of the I++ table above.
    int32_t GetIPPCode(const vekError& error) override { return error.GetCode() == 7001 ? 10509 : 11000; }
    // Adding the argument makes the result depend on both values, so a check can see that the
    // manager handed both on: 7001 and 3 give 7004.
    int32_t MapCode(int32_t code, int32_t argument) override { return code + argument; }
};
} // namespace

// The groups go from a manager with one table, over several tables searched together and the texts
// for controller errors, to the lifetime of the tables. Tables given to SetHandlers are created
// with new and left to the manager; the one given to AddHandler stays with the test.
class vekErrorEntryMGRUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestLibraryTableOnly();
        TestSeveralTables();
        TestControllerErrors();
        TestOwnership();
        return HasPassed();
    }

private:
    // The comparison respects case, because some expected texts differ in case only. The brackets
    // in the message make an empty text or a blank at the end visible when a check fails.
    void CheckText(int check, const vekString& actual, const char* expected, const char* what)
    {
        vekString message;
        message.Format("%s should be [%s], not [%s]", what, expected, actual.GetString());
        Assert(check, actual.CompareWithCase(expected), message);
    }

    void TestLibraryTableOnly()
    {
        // The table is a local object, so AddHandler must not make the manager its owner. Declared
        // before the manager, it is destroyed after it and stays usable for the manager's whole
        // life.
        vekErrorInfoHandler library;
        vekErrorEntryMGR manager;
        Assert(1, !manager.AddHandler(nullptr) && manager.AddHandler(&library), "AddHandler should refuse null and take a table");

        CheckText(2, manager.FormatError(vekError(1)), "[0001] Program File Error", "FormatError of error 1");
        vekString text;
        const bool found = manager.GetErrorText(vekError(1), &text);
        Assert(3, found && SameText(text, "Program File Error"), "GetErrorText of error 1 should give the table's text and true");
        // Errors 1 and 2 get the severity of their rows. 50 is in the table's range but has no
        // row, and 15000 belongs to no table; both end at the manager's fallback 3, where the
        // table itself would answer -1 for 50.
        Assert(4, manager.GetSeverity(vekError(1)) == 3 && manager.GetSeverity(vekError(2)) == 2 &&
                      manager.GetSeverity(vekError(50)) == 3 && manager.GetSeverity(vekError(15000)) == 3,
               "GetSeverity should give the table's severity, and 3 when no table has one");
        CheckText(5, manager.FormatError(vekError(15000)), "[15000] Error Undefined", "FormatError of an unknown error");
        // Unlike a single table, which leaves the text alone when it finds nothing, the manager
        // writes the undefined text and still answers false. Callers must therefore go by the
        // answer, not by whether the text is empty.
        const bool unknown = manager.GetErrorText(vekError(-1), &text);
        Assert(6, !unknown && SameText(text, "[-1] Error Undefined"), "GetErrorText of an unknown error should give the undefined text and false");
        Assert(7, !manager.GetErrorText(vekError(1), nullptr), "GetErrorText into a null text should answer false");
        CheckText(8, manager.FormatIPPCode(1), "0001", "FormatIPPCode(1)");

        // A hint takes the place of the table's text, but the number in front is formed as before.
        // This holds for an error that no table knows as well.
        CheckText(9, manager.FormatError(vekError(1, "Axis X stuck")), "[0001] Axis X stuck", "An error with a hint");
        CheckText(10, manager.FormatError(vekError(15000, "Late")), "[15000] Late", "An unknown error with a hint");

        // The library's table maps 2 to 11000. No table takes 15000, so that code comes back as it
        // is.
        Assert(11, manager.MapToIPPCode(vekError(2)) == 11000 && manager.MapToIPPCode(vekError(15000)) == 15000,
               "MapToIPPCode should ask the table that takes the error, else answer the code");
        Assert(12, manager.MapCode(2, 5) == 2 && manager.MapCode(15000, 5) == 15000, "MapCode should leave these codes unchanged");

        // The library's table has a row for 0, "No Error", which would be laid out with severity
        // and number. The fixed text expected here means that DescribeError deals with 0 before it
        // asks a table.
        CheckText(13, manager.DescribeError(vekError(0), "cmd"), "[0] No error", "DescribeError of 0");
        CheckText(14, manager.DescribeError(vekError(-1), "cmd"), "[-1] Unclassified error", "DescribeError of -1");
        CheckText(15, manager.DescribeError(vekError(2), "cmd"),
                  "2, 0002, \"\", \"Action would require value to exceed allowable range\"",
                  "DescribeError by a table outside the I++ range (no command text)");
        // This text has a small u, while FormatError writes "Error Undefined". The comparison
        // respects case, so the two must not be merged.
        CheckText(16, manager.DescribeError(vekError(15000), "cmd"), "[15000] Error undefined", "DescribeError of an unknown error");
        // AddHandler lists a table without making it the I++ table, so there is no row to map to,
        // even for a code such as 10509.
        Assert(17, manager.MapControllerError(vekError(10509), vekError(2)).IsEmpty(),
               "MapControllerError without an I++ table should give an empty text");
    }

    void TestSeveralTables()
    {
        vekErrorEntryMGR manager;
        // The argument positions matter: the first is the I++ table, and the tables are listed in
        // the order given. Null arguments are skipped, so the list holds three tables.
        manager.SetHandlers(new TestIPPTable(), new TestModuleTable(), new vekErrorInfoHandler(), nullptr, nullptr, nullptr);
        Assert(20, manager.GetHandlers().GetCount() == 3 && manager.GetIPPHandler() != nullptr,
               "SetHandlers should list the tables given and keep the first as the I++ table");

        CheckText(21, manager.FormatError(vekError(10509)), "[0509] Probe not ready", "FormatError of an I++ error");
        // Only I++ codes are shown less their table's lowest code. A module code keeps its full
        // number, so 7002 does not become 0002.
        CheckText(22, manager.FormatError(vekError(7002)), "[7002] Fit failed", "FormatError of a module error");
        CheckText(23, manager.FormatIPPCode(10509), "0509", "FormatIPPCode of an I++ code");
        CheckText(24, manager.FormatIPPCode(5), "0005", "FormatIPPCode of a code outside the I++ table");
        // Each code takes another path: 7001 has a mapping of its own, 7002 gets the module
        // table's fallback, 10511 is an I++ code already, and 2 is mapped by the library's table.
        Assert(25, manager.MapToIPPCode(vekError(7001)) == 10509 && manager.MapToIPPCode(vekError(7002)) == 11000 &&
                       manager.MapToIPPCode(vekError(10511)) == 10511 && manager.MapToIPPCode(vekError(2)) == 11000,
               "MapToIPPCode should use the mapping of the table that takes the error");
        Assert(26, manager.MapCode(7001, 3) == 7004 && manager.MapCode(20000, 3) == 20000,
               "MapCode should ask the table that takes the code");
        Assert(27, manager.GetSeverity(vekError(7001)) == 1 && manager.GetSeverity(vekError(10511)) == 3,
               "GetSeverity should find the row in whichever table has it");

        vekErrorEntryCO entries;
        // GetAllEntries must clear the list it is given, or this row's id would lead the result.
        entries.Add(vekErrorEntry(1, 1, "stale"));
        manager.GetAllEntries(entries);
        vekString ids;
        for (int i = 0; i < entries.GetCount(); ++i)
        {
            ids.AppendInt(entries.GetAt(i).GetErrorId());
            ids += " ";
        }
        // The ids come table by table and are not sorted. I++ ids are given less the lowest code
        // (10509 becomes 509, 11000 becomes 1000), while the module and library ids stay as they
        // are.
        CheckText(28, ids, "509 511 1000 7001 7002 0 1 2 3 ", "The ids of all entries");

        // The fields are severity, number, command and text. The command is filled in only for
        // errors of the I++ table; the next check passes the same command and expects empty
        // quotes.
        CheckText(29, manager.DescribeError(vekError(10509), "PtMeas(X(1))"), "2, 0509, \"PtMeas(X(1))\", \"Probe not ready\"",
                  "DescribeError by the I++ table (with the command text)");
        CheckText(30, manager.DescribeError(vekError(2), "PtMeas(X(1))"),
                  "2, 0002, \"\", \"Action would require value to exceed allowable range\"",
                  "DescribeError of an error that only a later table takes");
        // 7003 is in the module table's range, so that table answers, but without a row it can
        // only give its text for unknown codes.
        CheckText(31, manager.DescribeError(vekError(7003), ""), "UnKnown Error! 7003", "DescribeError of a code without a row");
    }

    void TestControllerErrors()
    {
        vekErrorEntryMGR manager;
        manager.SetHandlers(new TestIPPTable(), new TestModuleTable(), nullptr, nullptr, nullptr, nullptr);
        // Error 2 is not an I++ error, so 10511 stands in for it: severity 3 and text come from
        // that row, and a fixed sentence fills the third field. The controller error 7001 does not
        // appear.
        CheckText(40, manager.MapControllerError(vekError(2), vekError(7001)),
                  "3, 0511, \"Failed to map controller error to I++ error code\", \"Controller error\"",
                  "An error outside the I++ table");
        vekError controller(10511, "Axis X stuck");
        // When both errors are in the I++ table the controller error wins: severity, number and
        // text come from the row of 10511, and its hint goes into the third field.
        CheckText(41, manager.MapControllerError(vekError(10509), controller), "3, 0511, \"Axis X stuck\", \"Controller error\"",
                  "A controller error inside the I++ table");
        // 7001 is outside the I++ table, so the row of 10509 is used, and the controller error is
        // kept in the third field in the form FormatError gives it.
        CheckText(42, manager.MapControllerError(vekError(10509), vekError(7001)), "2, 0509, \"[7001] Too few points\", \"Probe not ready\"",
                  "A controller error of another table");
    }

    void TestOwnership()
    {
        s_tablesDeleted = 0;
        {
            vekErrorEntryMGR manager;
            TestIPPTable* shared = new TestIPPTable();
            // The same table fills two positions, so a manager that deleted by position would
            // delete it twice.
            manager.SetHandlers(shared, nullptr, shared, nullptr, nullptr, nullptr);
            TestModuleTable* kept = new TestModuleTable();
            // The second call drops the shared table, which brings the count to 1, and lists two
            // new ones.
            manager.SetHandlers(new TestIPPTable(), kept, nullptr, nullptr, nullptr, nullptr);
            Assert(50, s_tablesDeleted == 1 && manager.GetHandlers().GetCount() == 2,
                   "Tables of an earlier SetHandlers should leave the list and be deleted once");
            // The old I++ table is dropped, making 2. kept was in the previous set too and must
            // survive the change; it is listed twice, hence three positions for two tables.
            manager.SetHandlers(new TestIPPTable(), kept, kept, nullptr, nullptr, nullptr);
            Assert(51, s_tablesDeleted == 2 && manager.GetHandlers().GetCount() == 3,
                   "A table given again should be kept");
        }
        // The end of the block destroyed the manager and with it the last I++ table and kept, each
        // once: 2 + 2 = 4.
        Assert(52, s_tablesDeleted == 4, "The manager should delete each of its tables once");

        // This check needs a process in which nobody has called Create yet, or has called Destroy
        // since.
        Assert(53, vekErrorEntryMGR::Get() == nullptr, "There should be no process manager before Create");
        vekErrorEntryMGR* manager = vekErrorEntryMGR::Create();
        Assert(54, manager && vekErrorEntryMGR::Get() == manager && vekErrorEntryMGR::Create() == manager,
               "Create should make the process manager once and Get answer it");
        // This table is the fifth to be deleted, so the count after Destroy shows that the process
        // manager owns its tables like any other.
        manager->SetHandlers(new TestIPPTable(), nullptr, nullptr, nullptr, nullptr, nullptr);
        vekErrorEntryMGR::Destroy();
        Assert(55, vekErrorEntryMGR::Get() == nullptr && s_tablesDeleted == 5, "Destroy should delete the manager and its tables");
        // There is no manager left at this point, so Destroy has to cope with being called again.
        vekErrorEntryMGR::Destroy();
    }
};

VEK_REGISTER_UTEST(vekErrorEntryMGRUTest);
