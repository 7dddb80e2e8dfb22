// Move parameters: defaults and round trips of the settings, the refused point pitch and
// the clamped value, the retract and tip rules, and reading the configuration file: a
// missing file is reported, absent keys give the same soft limits as a new record, soft
// limits switch off and back on, travels have a floor, and copies carry everything.

#include "vekCoordinate.h"
#include "vekMoveParameters.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"

namespace {
// Reaches the soft limits and travels, which only the file changes.
class Probe : public vekMoveParameters
{
public:
    // The index runs from 0 to 5 in axis order X, Y, Z, with the negative side even and the
    // positive side odd, so 1 is the positive X limit. There is no range check.
    double Limit(int index) const
    {
        const double limits[] = {m_xNegOuterSoftLimit, m_xPosOuterSoftLimit, m_yNegOuterSoftLimit,
                                 m_yPosOuterSoftLimit, m_zNegOuterSoftLimit, m_zPosOuterSoftLimit};
        return limits[index];
    }
    bool SoftLimitsOn() const { return m_softLimitsEnabled; }
    // An axis other than 0 or 1 gives the Z travel.
    double Travel(int axis) const { return axis == 0 ? m_xTravel : axis == 1 ? m_yTravel : m_zTravel; }
};
} // namespace

// Three groups of checks share one running number, handed on by reference so that it continues
// from group to group. The first two work on values set in memory. The third writes a temporary
// configuration file several times and loads it into Probe records, whose protected limits and
// travels can then be compared. Its steps build on each other: a record loaded once is loaded
// again, and finally copied.
class vekMoveParametersUTest : public vekUTest
{
public:
    bool Run() override
    {
        int n = 1;
        TestSettings(n);
        TestRules(n);
        TestFile(n);
        return HasPassed();
    }

private:
    // Runs plain getter and setter pairs from a table of member pointers, then the settings whose
    // setters refuse or alter a value, which need checks of their own.
    void TestSettings(int& n)
    {
        using Get = double (vekMoveParameters::*)() const;
        using Set = void (vekMoveParameters::*)(double);
        struct Row
        {
            const char* name;
            Get get;
            Set set;
            double initial;
        };
// Builds the text, the getter and the setter from one name, so a row cannot pair the accessors of
// two different settings.
#define ROW(name, initial) {#name, &vekMoveParameters::Get##name, &vekMoveParameters::Set##name, initial}
        const Row rows[] = {
            ROW(StoredValue1, 200),  ROW(StoredValue2, 400),     ROW(StoredValue3, 1000),   ROW(StoredValue4, 1000),
            ROW(StoredValue5, 1),    ROW(StoredValue6, 1),       ROW(StoredValue7, 1),      ROW(StoredValue8, 10),
            ROW(StoredValue9, 1),    ROW(StoredValue10, 1),      ROW(StoredValue11, 1),     ROW(ApproachDistance, 1),
            ROW(SearchDistance, 1),  ROW(RetractDistance, 1),    ROW(ScanSpeed, 1),         ROW(ScanAccel, 1),
            ROW(AltScanSpeed, 1),    ROW(AltScanAccel, 1),       ROW(ChordTolerance, -1),   ROW(TipDeflection, -1),
            ROW(ActualTip, -1),      ROW(StoredValue12, -1),     ROW(StoredValue13, 1),     ROW(StoredValue14, 0),
            ROW(StoredValue15, 1),   ROW(StoredValue16, 1),      ROW(HelixHeadAngle, 0),    ROW(StoredValue17, -1),
            ROW(StoredValue18, -1),
        };
#undef ROW
        // One record serves the whole table. Earlier rows leave -999.5 behind, so a setter that
        // wrote into the field of a later row would spoil that row's check of the initial value.
        vekMoveParameters p;
        for (const Row& row : rows)
        {
            vekString text;
            text.Format("%s should start at %g, got %g", row.name, row.initial, (p.*row.get)());
            Assert(n++, (p.*row.get)() == row.initial, text.GetString());
            (p.*row.set)(-999.5);
            // The text is formatted again because it quotes the current value. -999.5 differs from
            // every initial value in the table and is exact in binary, so a plain == is enough.
            text.Format("%s should read back -999.5, got %g", row.name, (p.*row.get)());
            Assert(n++, (p.*row.get)() == -999.5, text.GetString());
        }
        Assert(n++, p.GetStoredInt() == 0 && p.GetHeadTouchType() == 0 && p.GetMeasMethod() == 0 && !p.GetStoredFlag(),
               "The int settings should start at 0 and the flag off");
        p.SetStoredInt(-3);
        p.SetHeadTouchType(4);
        p.SetMeasMethod(2);
        p.SetStoredFlag(true);
        Assert(n++, p.GetStoredInt() == -3 && p.GetHeadTouchType() == 4 && p.GetMeasMethod() == 2 && p.GetStoredFlag(),
               "The int settings and the flag should read back");

        vekMoveParameters q;
        Assert(n++, q.GetMaximumZspeed() == -1 && q.GetConfigFileName().IsEmpty() && q.GetPointPitch() == 1 &&
                        q.GetClampedValue() == -1,
               "Maximum Z speed -1, no file, point pitch 1 and clamped value -1 at construction");
        // The pitch is read after both refused calls, which shows that neither of them touched the
        // stored 1. Zero is refused as well as negative values.
        Assert(n++, !q.SetPointPitch(-1) && !q.SetPointPitch(0) && q.GetPointPitch() == 1,
               "A point pitch not above 0 should be refused and the old one kept");
        Assert(n++, q.SetPointPitch(0.25) && q.GetPointPitch() == 0.25, "A positive point pitch should be taken");
        // Columns are the input, the stored value and whether the call reports that it altered the
        // input. 1.5 is stored as 1 and reported, while 1 itself lies on the bound and is not. The
        // -1 held since construction cannot be set again: it becomes 0.
        const double clamp[][3] = {{0.5, 0.5, 0}, {1.5, 1.0, 1}, {-1, 0.0, 1}, {1.0, 1.0, 0}};
        for (const auto& row : clamp)
        {
            const bool changed = q.SetClampedValue(row[0]);
            vekString text;
            text.Format("SetClampedValue(%g) should store %g (got %g) and report a change %d", row[0], row[1],
                        q.GetClampedValue(), static_cast<int>(row[2]));
            Assert(n++, q.GetClampedValue() == row[1] && changed == (row[2] != 0), text.GetString());
        }
        Assert(n++, q.GetHelicalTouchInfo().GetSearchMethodType() == 0, "The helical touch settings start cleared");
    }

    // Covers values derived from several settings: the retract from the approach distance, the tip
    // from its deflection, and the speed pair from a selector.
    void TestRules(int& n)
    {
        struct RetractRow
        {
            double retract;
            double effective;
            bool hasMove;
            bool toApproach;
        };
        // A positive retract is used as it is. With -1 the approach distance of 11.1 takes its
        // place and a move is made. With 0 the effective distance is also 11.1, but there is no
        // retract move, so callers have to ask HasRetractMove() and not judge by the distance.
        const RetractRow retracts[] = {{5.5, 5.5, true, false}, {-1, 11.1, true, true}, {0, 11.1, false, false},
                                       {1, 1, true, false}};
        vekMoveParameters p;
        p.SetApproachDistance(11.1);
        // Differs from the approach distance, so a retract that fell back to the wrong one of the
        // two would show.
        p.SetSearchDistance(22.2);
        for (const RetractRow& row : retracts)
        {
            p.SetRetractDistance(row.retract);
            vekString text;
            text.Format("Retract %g: effective %g (expected %g), move %d, to approach %d", row.retract,
                        p.GetEffectiveRetract(), row.effective, p.HasRetractMove(), p.RetractsToApproach());
            Assert(n++, p.GetEffectiveRetract() == row.effective && p.HasRetractMove() == row.hasMove &&
                            p.RetractsToApproach() == row.toApproach,
                   text.GetString());
        }
        // Columns are the actual tip, the deflection and the effective tip, which is the first
        // minus the second: 1 - (-1) = 2 and -1 - 1 = -2. Equal values give 0, even when both are
        // still at their initial -1.
        const double tips[][3] = {{-1, -1, 0}, {1, -1, 2}, {-1, 1, -2}, {1, 1, 0}};
        for (const auto& row : tips)
        {
            p.SetActualTip(row[0]);
            p.SetTipDeflection(row[1]);
            vekString text;
            text.Format("Tip %g with deflection %g: effective %g (expected %g)", row[0], row[1], p.GetEffectiveTip(),
                        row[2]);
            Assert(n++, p.GetEffectiveTip() == row[2], text.GetString());
        }
        // Four different numbers, so a swapped speed and acceleration or a mixed pair would be
        // noticed.
        p.SetScanSpeed(10);
        p.SetScanAccel(11);
        p.SetAltScanSpeed(20);
        p.SetAltScanAccel(21);
        double speed = 0;
        double accel = 0;
        p.GetScanSpeeds(0, speed, accel);
        Assert(n++, speed == 10 && accel == 11, "Selector 0 should give the first speed pair");
        // Using 3 and not 1 shows that the selector is tested for being non-zero, not for one
        // particular value.
        p.GetScanSpeeds(3, speed, accel);
        Assert(n++, speed == 20 && accel == 21, "A non-zero selector should give the second speed pair");
    }

    // Expects the same answer for the whole table, so points inside and outside the limits go into
    // separate calls. The count must not exceed the rows of the table, which arrives as a bare
    // pointer.
    void CheckPoints(int& n, const Probe& p, const double points[][3], int count, bool outside, const char* what)
    {
        for (int i = 0; i < count; ++i)
        {
            const vekCoordinate c(points[i][0], points[i][1], points[i][2]);
            vekString text;
            text.Format("%s: (%g, %g, %g) should be %s", what, c.GetX(), c.GetY(), c.GetZ(),
                        outside ? "outside" : "inside");
            Assert(n++, p.IsOutsideSoftLimits(c) == outside, text.GetString());
        }
    }

    // The order matters: the file is rewritten between loads, the record named off is loaded twice
    // to show what a second load replaces, and the final copy relies on the limits of that second
    // load.
    void TestFile(int& n)
    {
        Probe missing;
        // A value other than the initial 1, so a failed load that reset the record would be
        // caught.
        missing.SetApproachDistance(3.0);
        Assert(n++, !missing.LoadConfiguration("/nonexistent/folder/MoveParameters.ini"),
               "A missing configuration file should be reported");
        // Travel tells the two cases apart: it is 0 in a new record, whereas a file that loads
        // without travel keys gives 100000.
        Assert(n++, missing.GetConfigFileName().CompareWithCase("/nonexistent/folder/MoveParameters.ini") &&
                        missing.Limit(0) == -vekMoveParameters::UNLIMITED_SOFT_LIMIT && missing.Travel(0) == 0 &&
                        missing.SoftLimitsOn() && missing.GetApproachDistance() == 3.0,
               "A missing file should change nothing but the file name");

        vekTmpUTestFile file(this, "MoveParameters.ini");
        // The path is used until the end of the method, so the temporary file object has to stay
        // in scope as long.
        const char* path = file.GetString();
        file.WriteText("[MoveConfiguration]\r\n");
        Probe empty;
        Assert(n++, empty.LoadConfiguration(path), "An existing file should load");
        bool limitsAgree = true;
        // Compared with a new record and not with numbers written here, so the check still holds
        // if the default limits are changed in one common place.
        for (int i = 0; i < 6; ++i)
            limitsAgree = limitsAgree && empty.Limit(i) == Probe().Limit(i);
        Assert(n++, limitsAgree && empty.SoftLimitsOn(),
               "A file without limit keys should give the soft limits of a new record, switched on");
        Assert(n++, empty.GetMaximumZspeed() == -1 && empty.Travel(0) == 100000 && empty.Travel(1) == 100000 &&
                        empty.Travel(2) == 100000,
               "A file without keys should give Z speed -1 and travels of 100000");

        // The travels lie above 100000, the value a file without keys gives, so they show that the
        // numbers were really read.
        file.WriteText("[MoveConfiguration]\nMaximumZspeed=55.5\n[CoordinateSystem]\nSoftLimitsMode=0\n"
                       "[MachineConfiguration]\nXTravel=500000\nYTravel=600000\nZTravel=700000\n");
        Probe off;
        off.LoadConfiguration(path);
        Assert(n++, off.GetMaximumZspeed() == 55.5 && off.Travel(0) == 500000 && off.Travel(1) == 600000 &&
                        off.Travel(2) == 700000,
               "Z speed and travels above the floor should be stored as read");
        const double far[][3] = {{1e9, 0, 0}, {0, -1e9, 0}, {0, 0, 1e9}};
        CheckPoints(n, off, far, 3, false, "Soft limits off");
        // The factor 0.1 scales the travel to a bound on both sides of zero: 500000 gives 50000
        // for X, 600000 gives 60000 for Y and 700000 gives 70000 for Z. A point on the bound is
        // still inside.
        const double travelInside[][3] = {{50000, 0, 0}, {-50000, 60000, -70000}};
        // Each point passes the bound by 0.001 on a single axis, so an axis left out of the test
        // would show.
        const double travelOutside[][3] = {{50000.001, 0, 0}, {0, -60000.001, 0}, {0, 0, 70000.001}};
        for (const auto& p : travelInside)
            Assert(n++, !off.IsOutsideTravel(vekCoordinate(p[0], p[1], p[2]), 0.1), "A point within 0.1 of the travels");
        for (const auto& p : travelOutside)
            Assert(n++, off.IsOutsideTravel(vekCoordinate(p[0], p[1], p[2]), 0.1), "A point beyond 0.1 of the travels");

        // Loaded into the record whose limits are off and whose travels are large, to prove that a
        // new load replaces both.
        file.WriteText("[CoordinateSystem]\nSoftLimitsMode=1\nXNegOuterSoftLimit=-20\nXPosOuterSoftLimit=20\n"
                       "YNegOuterSoftLimit=-30\nYPosOuterSoftLimit=30\nZNegOuterSoftLimit=-40\nZPosOuterSoftLimit=40\n");
        off.LoadConfiguration(path);
        Assert(n++, off.SoftLimitsOn(), "SoftLimitsMode 1 should switch the soft limits back on");
        // The limits are inclusive: 20 is inside and 21 is outside. Each row tries one side of one
        // axis, so swapped signs or axes are found.
        const double inside[][3] = {{20, 0, 0}, {-20, 0, 0}, {0, 30, 0}, {0, -30, 0}, {0, 0, 40}, {0, 0, -40}};
        const double outside[][3] = {{21, 0, 0}, {-21, 0, 0}, {0, 31, 0}, {0, -31, 0}, {0, 0, 41}, {0, 0, -41}};
        CheckPoints(n, off, inside, 6, false, "Limits 20, 30, 40");
        CheckPoints(n, off, outside, 6, true, "Limits 20, 30, 40");
        // The second file names neither key, so the X travel goes from 500000 back to 100000 and
        // the Z speed from 55.5 back to -1. Nothing of the first load may survive.
        Assert(n++, off.Travel(0) == 100000 && off.GetMaximumZspeed() == -1,
               "Keys absent from the newer file should fall back to their defaults");

        // Both values differ from those of a new record, so the copy cannot pass by keeping its
        // own.
        off.GetHelicalTouchInfo().SetSearchNormalType(1);
        off.SetStoredValue7(7.5);
        Probe copy;
        // The cast selects the assignment of the base class. Probe adds no data of its own, so
        // this carries the whole state.
        static_cast<vekMoveParameters&>(copy) = off;
        Assert(n++, copy.Limit(1) == 20 && copy.SoftLimitsOn() && copy.GetStoredValue7() == 7.5 &&
                        copy.GetHelicalTouchInfo().GetSearchNormalType() == 1 &&
                        copy.GetConfigFileName().CompareWithCase(path),
               "Assignment should copy limits, values, helical settings and the file name");
    }
};

VEK_REGISTER_UTEST(vekMoveParametersUTest);
