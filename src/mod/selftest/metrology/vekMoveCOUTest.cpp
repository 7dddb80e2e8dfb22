// The move list: an empty start, adding moves, index access (null outside the list),
// finding intermediate and measuring moves, cutting, the Z-limited speed, handing on
// measuring moves, and the three move listings written to real files.

#include "vekFeaturesUTestTools.h"
#include "vekFile.h"
#include "vekMeasuredDataCO.h"
#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekMoveHandler.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekVPointCO.h"

#include <cstdlib>
#include <string>

namespace {
// Builds up a move list, examines and edits it, and compares the listings written from it with
// their full expected text. The constructor, TestAdding, TestIntermediates and TestEditing share
// the members and must run in that order: the list is checked empty, filled with nine moves and
// then searched by position in the list. The later tests make lists of their own. Listings go to
// temporary files and come back through this function.
vekString ReadFile(const char* path)
{
    vekString text;
    vekFile file(path, 'r');
    // A file that does not open gives an empty text, which then fails the comparison with the
    // expected listing.
    if (file.IsOpen())
        file.ReadAll(text);
    return text;
}

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        const char* kept = std::getenv(name);
        // Tells a variable that was unset from one set to an empty text, so that the destructor
        // can bring back either state.
        m_had = kept != nullptr;
        if (kept)
            m_kept = kept;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Copying is ruled out, as two objects would both restore the variable, the later one perhaps
    // after it was set anew.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment()
    {
        if (m_had)
            setenv(m_name, m_kept.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* m_name;
    bool m_had;
    std::string m_kept;
};

// Closing line of a machine-tool listing. It is written even for a list without moves, as check 46
// shows.
const char* const LISTING_TAIL = "X     0.0000 Y     0.0000 Z    125.0000 A  0.00 B  0.00 F 100.00\r\n";
} // namespace

class vekMoveCOUTest : public vekUTest
{
public:
    vekMoveCOUTest() : m_t(vekMove::TOUCH_TRIGGER_POINT)
    {
        Assert(m_check++, m_c.GetCount() == 0, "Move container not created/initialised correctly.");
    }

    bool Run() override
    {
        TestAdding();
        TestIntermediates();
        TestEditing();
        TestSpeedsAndHandOn();
        TestListings();
        TestSaveAndLoad();
        return HasPassed();
    }

private:
    // Numbers the checks from the constructor to the end of TestIntermediates, 0 to 10. The later
    // tests use fixed numbers from 20 on, so a check added to the early ones has to stay below
    // that.
    int m_check = 0;
    vekMove m_m;
    vekMove m_t;
    vekMoveCO m_c;
    vekCoordinate m_f;
    vekCoordinate m_l;

    void TestAdding()
    {
        m_f.Set(1, 1, 1);
        m_m.SetPosition(m_f, true);
        m_c.Add(m_m);
        Assert(m_check++, m_c.GetAt(0) && *m_c.GetAt(0) == m_m, "Move not added correctly.");
        // Adds four pairs to the first move, nine in all: the positions (2, 2, 2) to (5, 5, 5) at
        // indexes 1, 3, 5 and 7, each followed by the touch trigger move.
        for (int v = 2; v <= 5; ++v)
        {
            m_m.SetPosition(vekCoordinate(v, v, v), true);
            m_c.Add(m_m);
            m_c.Add(m_t);
        }
        m_l.Set(5, 5, 5);
        // m_m has moved on to (5, 5, 5) by now, so the old position at index 0 shows that the list
        // keeps a copy.
        Assert(m_check++, m_c.GetAt(0)->GetPosition() == m_f, "Move not added correctly.");
        Assert(m_check++, *m_c.GetAt(m_c.GetCount() - 1) == m_t, "Last move (Target) not added correctly.");
    }

    void TestIntermediates()
    {
        vekMove n;
        const vekMoveCO e;
        Assert(m_check++, !e.FindFirstIntermediate(n), "Found first intermediate where none exists");
        // 0 stands for not found, which works because the answer counts moves from 1.
        Assert(m_check++, e.FindLastIntermediate(&n) == 0, "Found last intermediate where none exists");
        Assert(m_check++, m_c.FindFirstIntermediate(n), "Failed to find first intermediate move.");
        Assert(m_check++, n.GetPosition() == m_f, "First intermediate move is not correct.");
        // The eighth move is the one at index 7, the last position set; the ninth is a touch
        // trigger move.
        Assert(m_check++, m_c.FindLastIntermediate(&n) == 8, "Failed to find last intermediate move.");
        Assert(m_check++, n.GetPosition() == m_l, "Last intermediate move is not correct.");
        Assert(m_check++, m_c.FindLastMeasuringMove(nullptr) == 9 && m_c.FindLastIntermediate(nullptr) == 8,
               "The last measuring move is the ninth; a null out-move is accepted");
    }

    void TestEditing()
    {
        Assert(20, m_c.GetAt(9) == nullptr && m_c.GetAt(-1) == nullptr && m_c.GetMove(100) == nullptr,
               "Moves outside the list should be null");
        // The edits go to a copy, as m_c is needed whole for check 28.
        vekMoveCO copy(m_c);
        Assert(21, !copy.RemoveAt(9) && copy.GetCount() == 9, "Removing outside the list should change nothing");
        Assert(22, copy.RemoveAt(0) && copy.GetCount() == 8 && copy.GetAt(0)->GetPosition() == vekCoordinate(2, 2, 2),
               "Removing the first move should move the others down");
        Assert(23, !copy.CutAtLastMeasuringMove(16, 0) && copy.GetCount() == 8, "Cutting for type 16 changes nothing");
        // The eight moves left end with the touch trigger move at index 7. Cutting there leaves
        // seven, with (5, 5, 5) last at index 6.
        Assert(24, copy.CutAtLastMeasuringMove(8, 0) && copy.GetCount() == 7 &&
                       copy.GetAt(6)->GetPosition() == vekCoordinate(5, 5, 5),
               "Cutting for type 8 should drop the last measuring move and what follows");
        vekMoveCO plain;
        plain.Add(vekMove(vekMove::USER_INTERMEDIATE, vekCoordinate(1, 0, 0)));
        // With no measuring move to cut at, the whole list goes and the call still answers true.
        Assert(25, plain.CutAtLastMeasuringMove(8, 0) && plain.GetCount() == 0,
               "Cutting a list without measuring moves should empty it");
        vekMoveHandler handler;
        Assert(26, handler.GetLastMove() == nullptr, "An empty move handler has no last move");
        handler.AddMove(m_m);
        handler.AddMove(m_t);
        Assert(27, handler.GetLastMove() && *handler.GetLastMove() == m_t, "The move handler's last move is the second");
        Assert(28, m_c.HasMachineMove() && !m_c.HasHeadMove() && !m_c.HasWMove(), "Only machine moves are in the list");
    }

    void TestSpeedsAndHandOn()
    {
        vekMoveCO path;
        path.Add(vekMove(vekMove::USER_INTERMEDIATE, vekCoordinate(0, 0, 10)));
        vekMove headOnly(vekMove::AUTO_ORIENTATION, vekHeadOrientation(90, 0));
        path.Add(headOnly);
        path.Add(vekMove(vekMove::USER_INTERMEDIATE, vekCoordinate(10, 0, 10)));
        Assert(30, path.GetZLimitedSpeed(10, 100, vekCoordinate()) == 10, "A high Z limit leaves the speed");
        // From the origin the first step goes straight up to Z 10, so the whole speed is vertical
        // and the limit 2 applies in full.
        Assert(31, path.GetZLimitedSpeed(10, 2, vekCoordinate()) == 2, "A vertical step at speed 10 with limit 2 gives 2");
        // Starting at Z 10 there is no vertical travel left. The head move between the two
        // positions must not count as a step to somewhere else, or the limit would apply.
        Assert(32, path.GetZLimitedSpeed(10, 2, vekCoordinate(0, 0, 10)) == 10, "Horizontal steps are not limited");
        Assert(33, path.HasHeadMove(), "A head move should be seen");

        vekMoveCO measuring;
        measuring.Add(vekMove(vekMove::USER_INTERMEDIATE, vekCoordinate(0, 0, 50)));
        measuring.Add(vekMove(vekMove::TOUCH_TRIGGER_POINT, vekCoordinate(10, 0, 0), vekVector(1, 0, 0)));
        vekVPointCO targets;
        measuring.AddMeasuringTargets(targets);
        // The intermediate move at Z 50 is passed over, and the target takes both position and
        // direction from the touch move.
        Assert(34, targets.GetCount() == 1 && targets.Get(0) == vekVPoint(vekCoordinate(10, 0, 0), vekVector(1, 0, 0)),
               "Only the measuring move's target should be handed on");
        vekMeasuredDataCO data;
        measuring.AddMeasuringData(data);
        Assert(35, data.GetCount() == 1, "One measured surface point for the one measuring move");
    }

    // A list saved and read back holds equal moves, head orientations and offsets included.
    void TestSaveAndLoad()
    {
        vekMoveCO list;
        // The angles, offsets and radius here are exact in binary, so they can be compared without
        // tolerance after loading.
        vekHeadOrientation head(37.5, -112.5);
        head.SetNominalOffset(vekCoordinate(0, 5, -130));
        head.SetCalibratedTipRadius(1.25);
        head.SetCalibrated(true);
        vekMove first(vekMove::TOUCH_SCAN_POINT, vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 0, 1)), head);
        first.SetWPosition(12.5);
        first.SetMoveSpeed(40);
        first.SetBlend(false);
        // The settings above have to be made before this, since the list stores a copy of the
        // move.
        list.Add(first);
        list.Add(vekMove(vekMove::AUTO_INTERMEDIATE, vekCoordinate(-4, 5, 6)));
        const std::unique_ptr<vekClassBase> loaded = vekFeaturesUTestTools::SavedAndLoaded(list);
        // Null if loading gave nothing or another type, which check 50 tests first. The object
        // still belongs to loaded.
        const auto* back = dynamic_cast<const vekMoveCO*>(loaded.get());
        Assert(50, back && back->GetCount() == 2 && *back->GetAt(0) == first && *back->GetAt(1) == *list.GetAt(1),
               "A saved move list should read back with equal moves");
        // Stays null when the load failed, so check 51 fails without reading through a null
        // pointer.
        const vekHeadOrientation* backHead = back ? &back->GetAt(0)->GetHeadOrientation() : nullptr;
        Assert(51, backHead && backHead->GetA() == 37.5 && backHead->GetB() == -112.5 && backHead->IsCalibrated() &&
                       backHead->GetNominalOffset() == vekCoordinate(0, 5, -130) &&
                       backHead->GetCalibratedTipRadius() == 1.25,
               "A saved head orientation should read back with its angles, calibration and offsets");
    }

    void TestListings()
    {
        vekMoveCO list;
        list.Add(vekMove(vekMove::USER_INTERMEDIATE, vekCoordinate(0, 0, 50)));
        list.Add(vekMove(vekMove::TOUCH_TRIGGER_POINT, vekCoordinate(10, 0, 0), vekVector(1, 0, 0)));
        vekTmpUTestFile ipp(this, "moves.ipp");
        vekTmpUTestFile measurement(this, "moves.g80");
        vekTmpUTestFile tool(this, "moves.mtl");
        Assert(40, list.WriteIppList(ipp.GetString()), "The I++ listing should be written");
        vekString text = ReadFile(ipp.GetString());
        Assert(41, text.CompareWithCase("Goto(X(0.000) Y(0.000) Z(50.000))\r\n"
                                        "PtMeas(X(10.000) Y(0.000) Z(0.000) IJK(1.00000 0.00000 0.00000))\r\n"),
               ("Unexpected I++ listing: " + text).GetString());
        // Kept for check 47, which expects this text twice after a second write.
        const vekString ippOnce = text;
        Assert(42, list.WriteMeasurementList(measurement.GetString(), 2.0), "The measurement listing should be written");
        text = ReadFile(measurement.GetString());
        // The G800 point lies 2.0 before the target against its direction: 10 - 2 * 1 = 8 in X.
        // The intermediate move gives no line here.
        Assert(43, text.CompareWithCase("G800 N1 X8.000 Y0.000 Z0.000 I1.00000 J0.00000 K0.00000 O0.000\r\n"
                                        "G801 N1 X10.000 Y0.000 Z0.000 R2.000\r\n"),
               ("Unexpected measurement listing: " + text).GetString());
        {
            // With the variable unset the listing names the machine "CMM". The block ends the
            // override as soon as the file is written.
            const ScopedEnvironment none("CMM", nullptr);
            Assert(44, list.WriteMachineToolList(tool.GetString()), "The machine-tool listing should be written");
        }
        text = ReadFile(tool.GetString());
        // Moves are written as steps from the position before: (0, 0, 50) from the origin, then
        // (10, 0, 0) less (0, 0, 50), which is (10, 0, -50).
        Assert(45, text.CompareWithCase(vekString("QUIT\r\nMOVE MACHINETOOL \"CMM\"\r\nHOME\r\n"
                                                  "  X     0.0000 Y     0.0000 Z    50.0000 A  0.00 B  0.00 F 100.00\r\n"
                                                  "  X    10.0000 Y     0.0000 Z   -50.0000 A  0.00 B  0.00 F   7.00\r\n") +
                                        LISTING_TAIL),
               ("Unexpected machine-tool listing: " + text).GetString());
        // Any machine name, however long and whatever it holds, is written as it is.
        const std::string name = std::string(5000, 'M') + "%s%n%d";
        vekTmpUTestFile named(this, "named.mtl");
        {
            const ScopedEnvironment machine("CMM", name.c_str());
            // An empty list keeps the expected text to the heading with the name and the closing
            // line.
            vekMoveCO().WriteMachineToolList(named.GetString());
        }
        text = ReadFile(named.GetString());
        Assert(46, text.CompareWithCase(vekString("QUIT\r\nMOVE MACHINETOOL \"") + name.c_str() + "\"\r\nHOME\r\n" +
                                        LISTING_TAIL),
               "A long machine name with format characters should be written unchanged");
        // Listings append.
        list.WriteIppList(ipp.GetString());
        // Because writing appends, each kind of listing above needs a file of its own, or its text
        // would follow earlier output.
        Assert(47, ReadFile(ipp.GetString()).CompareWithCase(ippOnce + ippOnce), "A second I++ listing should be appended");
        // A listing that cannot be opened is reported.
        Assert(48, !list.WriteIppList("/nonexistent-orvane-folder/moves.ipp") &&
                       !list.WriteMachineToolList("/nonexistent-orvane-folder/moves.mtl") &&
                       !list.WriteMeasurementList(nullptr, 1.0),
               "A listing that cannot be opened should be reported as failed");
    }
};

VEK_REGISTER_UTEST(vekMoveCOUTest);
