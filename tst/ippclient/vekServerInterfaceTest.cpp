// The server interface's own answers, those of a session that does nothing, beside the
// answers of the I++ client's interface (without a server) reached through the same calls.
// Every result is a value of its own: two calls never answer one object, and a result
// already answered keeps its value when the interface's state changes.

#include "vekAngle.h"
#include "vekCoordinateSystem.h"
#include "vekError.h"
#include "vekHeadOrientation.h"
#include "vekMeasuredPointCO.h"
#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekParameterList.h"
#include "vekServerEvents.h"
#include "vekServerInterface.h"
#include "vekStringArray.h"
#include "vekSurfaceProfileCO.h"
#include "vekSurfaceProfileSection.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"
#include "vekVector.h"
#include "zolServerInterface.h"

#include <functional>

namespace {

// Overrides nothing: every answer is the interface's own.
class Bare : public vekServerInterface
{
};

// Turns counts, radii and codes into text, so that one table of expected strings can serve answers
// of different types. With %g a count of 0 reads "0" and 1 reads "1", without decimals; beyond six
// significant digits a value would be rounded.
vekString Number(double value)
{
    vekString text;
    text.Format("%g", value);
    return text;
}

// Three numbers with single blanks between them, so an origin reads "0 0 0" and the point (1, 2,
// 3) reads "1 2 3". The expected texts and the before/after comparisons rely on exactly this form.
vekString PointText(const vekCoordinate& point)
{
    vekString text;
    text.Format("%g %g %g", point.GetX(), point.GetY(), point.GetZ());
    return text;
}

// A profile that is not empty, so the ScanProfile row in CheckAnswers does not get its answer
// merely because there was nothing to scan.
vekSurfaceProfileCO OneSection()
{
    vekSurfaceProfileCO profile;
    // The first 0.0 is the section's width, the same argument that Profile in
    // zolServerInterfaceTest.cpp fills from its widths.
    profile.Add(vekSurfaceProfileSection(vekMove(vekMove::TOUCH_SCAN_POINT, vekCoordinate(0, 0, 0), vekVector(0, 1, 0)), 0.0,
                                         0.0));
    return profile;
}

} // namespace

// Holds no state between checks: each Check method builds its own sink and interfaces, so the
// methods can be reordered or run alone. The check numbers are grouped by method: 1 to 31, 40 to
// 48, 50 to 58 and 70 to 77.
class vekServerInterfaceTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckAnswers();
        CheckOwnOperationsDoNothing();
        CheckResultsAreTheirOwn();
        CheckResultsKeepTheirValue();
        return HasPassed();
    }

private:
    // Each operation on the bare interface and, through the same call, on a client interface
    // that has no server.
    void CheckAnswers()
    {
        // Declared before the client, which is given its address. Locals are destroyed in reverse
        // order, so the client goes first and does not outlive the sink it points to.
        vekServerEvents sink;
        Bare bare;
        zolServerInterface client("127.0.0.1", &sink);
        // Nothing listens here, so opening the client's session fails at once.
        const int closedPort = vekUTestIPPSimulator::FindFreePort();
        // The touch, the moves, the profile and the port are captured by reference in the table
        // below, so they must stay in scope as long as the rows are called.
        const vekMove touch(vekMove::TOUCH_TRIGGER_POINT, vekCoordinate(1, 2, 0), vekVector(0, 0, 1));
        vekMoveCO moves;
        moves.Add(touch);
        const vekSurfaceProfileCO profile = OneSection();

        // The call takes the base type, so the same lambda runs on both objects and only the
        // overrides decide the answer. The two expected answers stand side by side in the row.
        struct BoolRow
        {
            const char* operation;
            std::function<bool(vekServerInterface&)> call;
            bool bare;
            bool client;
        };
        // Initialise comes first, and its failure leaves the client without a session for the rows
        // after it. ClearAllErrors is the one row the client answers with true: with the session
        // closed no error is current.
        const BoolRow bools[] = {
            {"Initialise", [&](vekServerInterface& s) { return s.Initialise(false, 0, 0.0, false, closedPort, 0); }, false, false},
            {"SelectTool", [](vekServerInterface& s) { return s.SelectTool("RefTool"); }, false, false},
            {"SetTool", [](vekServerInterface& s) { return s.SetTool("RefTool"); }, false, false},
            {"GoToMove", [](vekServerInterface& s) { return s.GoToMove(vekMove(vekMove::USER_INTERMEDIATE, vekCoordinate(1, 2, 3)), 2); },
             true, false},
            {"SetNumericProperty", [](vekServerInterface& s) { return s.SetNumericProperty("GoToPar.Speed", 10.0); }, true, false},
            {"GetPropertyLimits",
             [](vekServerInterface& s) { return s.GetPropertyLimits("GoToPar.Speed", nullptr, nullptr, nullptr, nullptr); }, true,
             false},
            {"HomeAndCheck", [](vekServerInterface& s) { return s.HomeAndCheck(true); }, true, false},
            {"IsHomed", [](vekServerInterface& s) { return s.IsHomed(); }, true, false},
            {"PtMeasMove", [&](vekServerInterface& s) { return s.PtMeasMove(touch); }, true, false},
            {"ExecuteMoves", [&](vekServerInterface& s) { return s.ExecuteMoves(moves); }, true, false},
            {"ScanProfile", [&](vekServerInterface& s) { return s.ScanProfile(0, false, false, 0.0, profile); }, true, false},
            {"ScanOnCircleArc",
             [](vekServerInterface& s) {
                 // The start point lies 10 from the centre and at right angles to the normal (0,
                 // 0, 1), so the arguments describe a proper arc.
                 return s.ScanOnCircleArc(vekCoordinate(0, 0, 0), vekCoordinate(10, 0, 0), vekVector(0, 0, 1), vekAngle(0, 90.0),
                                          vekAngle(0, 0.0), vekAngle(0, 10.0));
             },
             true, false},
            {"ClearAllErrors", [](vekServerInterface& s) { return s.ClearAllErrors(); }, true, true},
        };
        int check = 1;
        // Both objects are kept for the whole table, so a row sees whatever the rows before it
        // left behind. That is why the text table further down is given a fresh client.
        for (const BoolRow& row : bools)
        {
            const bool onBare = row.call(bare);
            const bool onClient = row.call(client);
            vekString message;
            message.Format("%s should answer %s on the bare interface and %s on the client without a server; answered %s and %s",
                           row.operation, row.bare ? "true" : "false", row.client ? "true" : "false", onBare ? "true" : "false",
                           onClient ? "true" : "false");
            // One number covers both answers of a row, and the message therefore prints both. The
            // thirteen rows take the numbers 1 to 13, which stay below the 20 where the next table
            // starts.
            Assert(check++, onBare == row.bare && onClient == row.client, message);
        }

        // Each answer is reduced to text, a list to its count and a position to PointText, so that
        // names, numbers and collections fit in one table.
        struct TextRow
        {
            const char* operation;
            std::function<vekString(vekServerInterface&)> call;
            const char* bare;
            const char* client;
        };
        // The lists first: a client's queries add the names of the properties they ask for
        // to the tool's, which starts with its Name.
        const TextRow texts[] = {
            {"GetCoordSystemNames", [](vekServerInterface& s) { return Number(s.GetCoordSystemNames().GetCount()); }, "0", "0"},
            {"GetToolNames", [](vekServerInterface& s) { return Number(s.GetToolNames().GetCount()); }, "0", "0"},
            {"GetToolPropertyList", [](vekServerInterface& s) { return Number(s.GetToolPropertyList().GetCount()); }, "0", "1"},
            {"GetScanPoints", [](vekServerInterface& s) { return Number(s.GetScanPoints().GetCount()); }, "0", "0"},
            {"GetMeasuredPoints", [](vekServerInterface& s) { return Number(s.GetMeasuredPoints().GetCount()); }, "0", "0"},
            {"GetToolName", [](vekServerInterface& s) { return s.GetToolName(); }, "", "UnKnownTool"},
            {"GetCoordSystem", [](vekServerInterface& s) { return s.GetCoordSystem(); }, "", "Unknown"},
            {"GetPartCsy", [](vekServerInterface& s) { return s.GetPartCsy().GetName(); }, "NOTSET", "PartCsy"},
            {"GetErrorText", [](vekServerInterface& s) { return s.GetErrorText(); }, "", ""},
            {"GetPosition", [](vekServerInterface& s) { return PointText(s.GetPosition(true).GetPosition()); }, "0 0 0", "0 0 0"},
            {"GetAvrRadius", [](vekServerInterface& s) { return Number(s.GetAvrRadius()); }, "0", "0"},
            {"Inhibit", [](vekServerInterface& s) { return Number(s.Inhibit(true).GetCode()); }, "0", "0"},
        };
        // A fresh client: the operations above leave the names of the properties they asked for.
        zolServerInterface fresh("127.0.0.1", &sink);
        // The twelve rows take the numbers 20 to 31. A new row still has to stay below 40, where
        // the next method begins.
        check = 20;
        for (const TextRow& row : texts)
        {
            vekString message;
            message.Format("%s on the bare interface", row.operation);
            AssertText(check, row.call(bare), row.bare, message);
            message.Format("%s on the client without a server", row.operation);
            // The number is raised only here, after the second check, so both interfaces share it
            // and the message tells them apart. For GetToolPropertyList, for example, number 22
            // expects "0" from the bare interface and then "1" from the client.
            AssertText(check++, row.call(fresh), row.client, message);
        }
    }

    // The bare interface's operations that send or record change nothing it answers; the
    // client's OnPtMeasEvent, reached through the same call, records the point.
    void CheckOwnOperationsDoNothing()
    {
        vekServerEvents sink;
        Bare bare;
        // The calls go through the base type, as a caller holding a server interface would make
        // them.
        vekServerInterface& through = bare;
        Assert(40, through.GetEvents() == nullptr, "The bare interface has no sink before SetEvents");
        through.SetEvents(&sink);
        Assert(41, through.GetEvents() == &sink, "SetEvents should store the sink");

        vekCoordinateSystem fixture("Fixture7");
        // An origin away from zero makes a stored fixture recognisable: had the bare interface
        // kept it, check 43 would see X = 1 instead of 0.
        fixture.SetOrigin(vekCoordinate(1, 2, 3));
        const vekVPoint point(vekCoordinate(1, 2, 3), vekVector(0, 0, 1));
        through.SaveNamedCsyTransformation(fixture);
        through.DeleteCoordSystem("Fixture7");
        through.LoadCoordSystem("Fixture7");
        through.EnumCoordSystems();
        through.EnumTools();
        through.EnumToolProperties();
        through.UseMachineCsy();
        through.SetReportFormats(1);
        through.SetMoveReports(true);
        through.OnPtMeasEvent(point, vekHeadOrientation());
        through.RemoveLastMove();
        through.ClearResults();
        through.Disconnect();
        // Named differently from the system asked for. The client puts the requested name into the
        // object it fills, so a bare interface doing the same would turn "Asked" into "Fixture7"
        // and fail check 42.
        vekCoordinateSystem asked("Asked");
        through.GetCsyTransformation("Fixture7", asked);
        AssertText(42, asked.GetName(), "Asked", "GetCsyTransformation of the bare interface should leave the system as it was");
        Assert(43, asked.GetOrigin().GetX() == 0.0, "GetCsyTransformation of the bare interface should not move the origin");
        Assert(44, through.GetMeasuredPoints().GetCount() == 0, "OnPtMeasEvent of the bare interface records nothing");
        // The start value is -1 and not 0, so that a limit written as zero would be noticed too.
        // All four pointers are given here, whereas the row in CheckAnswers passes null for each.
        double values[4] = {-1.0, -1.0, -1.0, -1.0};
        through.GetPropertyLimits("GoToPar.Speed", &values[0], &values[1], &values[2], &values[3]);
        Assert(45, values[0] == -1.0 && values[1] == -1.0 && values[2] == -1.0 && values[3] == -1.0,
               "GetPropertyLimits of the bare interface should write no value");

        zolServerInterface client("127.0.0.1", &sink);
        vekServerInterface& clientThrough = client;
        // No SetEvents was called on the client, so this shows that the sink handed to its
        // constructor is the one GetEvents of the interface answers.
        Assert(46, clientThrough.GetEvents() == &sink, "The client's sink should be the interface's sink");
        clientThrough.OnPtMeasEvent(point, vekHeadOrientation());
        // The event is fed in directly and needs no server. It leaves two records, a measured
        // point and a touch move, and RemoveLastMove below has to take back both to keep them in
        // step.
        Assert(47, clientThrough.GetMeasuredPoints().GetCount() == 1 && client.GetMoves().GetCount() == 1,
               "OnPtMeasEvent through the interface should reach the client, which records a point and a move");
        clientThrough.RemoveLastMove();
        Assert(48, clientThrough.GetMeasuredPoints().GetCount() == 0 && client.GetMoves().GetCount() == 0,
               "RemoveLastMove through the interface should remove the client's touch and its point");
    }

    // Two calls answer two objects. An interface that answered one shared object would let
    // the second call overwrite what the first answered.
    template <class Take>
    void CheckDistinct(int check, const char* interfaceName, const char* operation, Take take)
    {
        // Binding to a const reference keeps a returned value alive until the function ends, so
        // both results exist at the same time and must have different addresses. If the operation
        // answered a reference, both names would refer to the one shared object.
        const auto& first = take();
        const auto& second = take();
        vekString message;
        message.Format("%s of the %s should answer a value of its own each time, not one object", operation, interfaceName);
        // Compares addresses, not contents: two equal answers are fine as long as they are
        // separate objects. The cast to void pointers lets one comparison serve every result type.
        Assert(check, static_cast<const void*>(&first) != static_cast<const void*>(&second), message);
    }

    void CheckResultsAreTheirOwn()
    {
        vekServerEvents sink;
        Bare bare;
        zolServerInterface client("127.0.0.1", &sink);
        struct Named
        {
            const char* name;
            vekServerInterface* through;
        };
        const Named interfaces[] = {{"bare interface", &bare}, {"client", &client}};
        for (const Named& named : interfaces)
        {
            vekServerInterface& s = *named.through;
            // Starts again at 50 for each interface, so an operation has the same number on both,
            // 50 for GetPosition up to 58 for GetErrorText. The interface's name in the message
            // tells which one failed.
            int check = 50;
            // The return type decltype(auto) matters: with plain auto the lambda would copy a
            // returned reference, and CheckDistinct would see two objects even where the interface
            // hands out a single one.
            CheckDistinct(check++, named.name, "GetPosition", [&]() -> decltype(auto) { return s.GetPosition(false); });
            CheckDistinct(check++, named.name, "GetCoordSystemNames", [&]() -> decltype(auto) { return s.GetCoordSystemNames(); });
            CheckDistinct(check++, named.name, "GetToolNames", [&]() -> decltype(auto) { return s.GetToolNames(); });
            CheckDistinct(check++, named.name, "GetToolPropertyList", [&]() -> decltype(auto) { return s.GetToolPropertyList(); });
            CheckDistinct(check++, named.name, "GetToolName", [&]() -> decltype(auto) { return s.GetToolName(); });
            CheckDistinct(check++, named.name, "GetScanPoints", [&]() -> decltype(auto) { return s.GetScanPoints(); });
            CheckDistinct(check++, named.name, "GetCoordSystem", [&]() -> decltype(auto) { return s.GetCoordSystem(); });
            CheckDistinct(check++, named.name, "GetPartCsy", [&]() -> decltype(auto) { return s.GetPartCsy(); });
            CheckDistinct(check++, named.name, "GetErrorText", [&]() -> decltype(auto) { return s.GetErrorText(); });
        }
    }

    // Takes a result through the interface, changes what the client would answer, takes it
    // again: the first result keeps its value, the second shows the change.
    template <class Take, class Describe>
    void CheckKeeps(int check, const char* operation, Take take, const std::function<void()>& change, Describe describe)
    {
        // Held by reference, not copied: a copy would keep its value whatever the interface did,
        // and the check could not fail.
        const auto& first = take();
        const vekString before = describe(first);
        change();
        const auto& second = take();
        // The first result is described again only after the second was taken, so this catches a
        // value overwritten by the change as well as one overwritten by the second call.
        const vekString firstAfter = describe(first);
        const vekString secondAfter = describe(second);
        vekString message;
        message.Format("%s: the first result should keep \"%s\" (now \"%s\") and the next show the change (\"%s\")", operation,
                       before.GetString(), firstAfter.GetString(), secondAfter.GetString());
        // Both halves are needed. Without the second, a change that had no effect would pass
        // unnoticed. With GetToolNames the texts are "0" before, "0" for the first result
        // afterwards and "1" for the second.
        Assert(check, firstAfter.CompareWithCase(before) && !secondAfter.CompareWithCase(before), message);
    }

    void CheckResultsKeepTheirValue()
    {
        vekServerEvents sink;
        zolServerInterface client("127.0.0.1", &sink);
        vekServerInterface& s = client;
        // Describes a collection by its size alone, which is enough here because each change used
        // with it adds one entry.
        auto count = [](const auto& collection) { return Number(collection.GetCount()); };
        // The position goes from "0 0 0" to "1 2 3". GetPosition(false) answers the position the
        // client holds, so a report fed in by hand is enough to change it.
        CheckKeeps(
            70, "GetPosition", [&]() -> decltype(auto) { return s.GetPosition(false); },
            [&] { client.OnPositionReport(vekMove(vekMove::USER_INTERMEDIATE, vekCoordinate(1, 2, 3))); },
            [](const vekMove& move) { return PointText(move.GetPosition()); });
        CheckKeeps(
            71, "GetToolNames", [&]() -> decltype(auto) { return s.GetToolNames(); }, [&] { client.AddToolName("Probe1"); },
            count);
        CheckKeeps(
            72, "GetCoordSystemNames", [&]() -> decltype(auto) { return s.GetCoordSystemNames(); },
            [&] { client.AddCoordSystemName("Fixture1"); }, count);
        CheckKeeps(
            73, "GetScanPoints", [&]() -> decltype(auto) { return s.GetScanPoints(); },
            [&] { client.OnScanPoint(vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 0, 1))); }, count);
        // The current tool is named before the first list is taken, so the two lists differ by the
        // Offset entry alone and not also by a change of tool.
        client.SetCurrentToolName("Probe9");
        CheckKeeps(
            74, "GetToolPropertyList", [&]() -> decltype(auto) { return s.GetToolPropertyList(); },
            [&] { client.SetToolPropertyEntry("Offset", "String"); }, count);
        // Compares the origin and not the name, because GetPartCsy answers its copy under the name
        // PartCsy whatever the stored system is called. The name "Moved" would therefore not show.
        CheckKeeps(
            75, "GetPartCsy", [&]() -> decltype(auto) { return s.GetPartCsy(); },
            [&] {
                vekCoordinateSystem moved("Moved");
                moved.SetOrigin(vekCoordinate(5, 0, 0));
                client.SetTransformationBuffer(moved);
            },
            [](const vekCoordinateSystem& system) { return PointText(system.GetOrigin()); });
        CheckKeeps(
            76, "GetCoordSystem", [&]() -> decltype(auto) { return s.GetCoordSystem(); },
            [&] { client.SetCurrentCsyName("PartCsy"); }, [](const vekString& name) { return name; });
        // The tool is still Probe9 from check 74, so Probe1 is a real change. Naming the same tool
        // again would fail the second half of CheckKeeps.
        CheckKeeps(
            77, "GetToolName", [&]() -> decltype(auto) { return s.GetToolName(); }, [&] { client.SetCurrentToolName("Probe1"); },
            [](const vekString& name) { return name; });
    }
};

VEK_REGISTER_UTEST(vekServerInterfaceTest);
