// The rotary table and its calibration: defaults, the axis from two sphere centres (checked
// against the direction worked out with plain arithmetic), the centres file written and read
// back, missing files and sections, coinciding centres reported, read-only files refused
// unless forced, setters reaching the calibration through the table's own virtual setters,
// copies and persistence.

#include "vekClassInfo.h"
#include "vekConfig.h"
#include "vekErrorMGR.h"
#include "vekFeaturesUTestTools.h"
#include "vekFileUtils.h"
#include "vekRotaryTable.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"

#include <functional>
#include <memory>
#include <vector>

using namespace vekFeaturesUTestTools;

namespace
{
// A table that records which of its virtual setters ran, as a table shown in the model
// database relies on.
class RecordingTable : public vekRotaryTable
{
public:
    // Starts at 0 in each new object, so a test can ask for an exact count after a single
    // operation.
    int m_axisCalls = 0;
    int m_doubleHeightCalls = 0;
    void SetAxis(const vekVPoint& axis) override
    {
        // Counts first, then passes the call on. Without the call to the base class the axis would
        // not be stored, and the tests that read it back from a RecordingTable would fail.
        ++m_axisCalls;
        vekRotaryTable::SetAxis(axis);
    }
    void SetDoubleHeightCalibration(bool on) override
    {
        ++m_doubleHeightCalls;
        vekRotaryTable::SetDoubleHeightCalibration(on);
    }
};

// Gives the text the centres file is expected to hold. %.16e prints 17 significant digits, enough
// for a double to come back unchanged; 1.0 becomes 1.0000000000000000e+00. The result is compared
// as text, so this format has to stay the same as the one used for writing.
vekString CentreText(const vekCoordinate& c)
{
    vekString text;
    text.Format("%.16e %.16e %.16e", c.GetX(), c.GetY(), c.GetZ());
    return text;
}
} // namespace

// Each test has its own block of check numbers with gaps between them: 1-4, 10-16, 20-26, 30-37,
// 40-45, 50-62 and 70-73. Two of the blocks are counted up in loops, so adding rows there moves
// the numbers that follow.
class vekRotaryTableUTest : public vekUTest
{
public:
    // The tests build their own tables and files and can run in any order. The one thing they
    // share is the error list, which the tests that read it clear first.
    bool Run() override
    {
        TestDefaults();
        TestAxisFromCentres();
        TestCentresFile();
        TestMissingAndMalformedFiles();
        TestReadOnlyFile();
        TestForwarding();
        TestCopyAndPersistence();
        return HasPassed();
    }

private:
    // The line between the centres is slightly tilted. Top minus bottom is (1.309, -0.488,
    // 649.554) with length about 649.5555, so the expected unit vector is about (0.002015,
    // -0.000751, 0.999998).
    const vekCoordinate m_bottom{200.345, 45.468, 100.788};
    const vekCoordinate m_top{201.654, 44.98, 750.342};

    // Holds the rule the axis tests share: the axis point is the bottom centre itself, and the
    // vector has length 1. Centres taken in the wrong order fail on the point already, as z would
    // be 750.342 instead of 100.788.
    bool AxisIsBottomToTop(const vekVPoint& axis)
    {
        // The order of the subtraction sets the direction. Bottom minus top would give the same
        // line with the signs of the vector flipped.
        const Triple unit = Unit(Minus(Of(m_top), Of(m_bottom)));
        return NearXYZ(axis.GetPoint(), m_bottom.GetX(), m_bottom.GetY(), m_bottom.GetZ()) &&
               NearIJK(axis.GetVector(), unit.x, unit.y, unit.z);
    }

    void TestDefaults()
    {
        const vekRotaryTable table;
        // Comparing doubles with == works here because 100 and 10 are represented exactly.
        Assert(1, table.GetNominalDiameter() == 100.0, "A default rotary table should be 100 across");
        Assert(2,
               table.GetNominalSize().GetDistanceToBottom() == 10.0 &&
                   table.GetNominalSize().GetDistanceToTop() == 10.0,
               "A default table's cylinder should have distance 10 to bottom and to top");
        const vekVPoint axis = table.GetAxis();
        // A zero vector has no direction, so IsValid tells a table that never got an axis from one
        // that has one.
        Assert(3,
               NearXYZ(axis.GetPoint(), 0, 0, 0) && NearIJK(axis.GetVector(), 0, 0, 0) && !axis.GetVector().IsValid(),
               "A default calibration's axis should be the origin with the zero (invalid) vector");
        Assert(4,
               !table.IsCalibrated() && !table.IsEnabled() && !table.IsReversed() &&
                   !table.IsDoubleHeightCalibration() && table.GetPointsOnSphere() == 0 &&
                   table.GetTimesToMeasureSphere() == 0 && table.GetSphereRadius() == 0 &&
                   table.GetMaxRotation() == 0 && table.GetSearchDistance() == 0 && table.GetApproachDistance() == 0 &&
                   table.GetForm() == 0 && table.GetLastCalibrated().IsEmpty(),
               "A default table's calibration should be all false, zero and empty");
    }

    void TestAxisFromCentres()
    {
        vekRotaryTable table;
        Assert(10, table.GenerateFromCentres(m_bottom, m_top), "Two distinct centres should give an axis");
        Assert(11, AxisIsBottomToTop(table.GetAxis()),
               "The axis should run from the bottom centre towards the top centre as a unit vector, was " +
                   Text(table.GetAxis().GetPoint()) + " " + Text(table.GetAxis().GetVector()));
        // No caller sets the flag here: GenerateFromCentres turns on double-height calibration
        // itself once it has an axis from two centres.
        Assert(12, table.GetAxis().GetVector().IsValid() && table.IsDoubleHeightCalibration(),
               "The axis vector should be valid and the double-height flag set");

        // Two equal centres have a zero difference, which cannot be made a unit vector. The table
        // first gets an axis unlike the default, so that an axis left alone can be told from one
        // reset to the origin.
        vekRotaryTable equal;
        equal.SetAxis(vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 1, 0)));
        Assert(13, !equal.GenerateFromCentres(m_bottom, m_bottom), "Two equal centres should give no axis");
        // The flag is still false here, which also shows that SetAxis on its own does not turn it
        // on.
        Assert(14,
               NearXYZ(equal.GetAxis().GetPoint(), 1, 2, 3) && NearIJK(equal.GetAxis().GetVector(), 0, 1, 0) &&
                   !equal.IsDoubleHeightCalibration(),
               "Two equal centres should leave the axis and the double-height flag as they were");

        // Takes the same centres without a table, so a failure here together with check 11 points
        // at the calibration and not at the forwarding.
        vekRotaryCalibration calibration;
        Assert(15,
               calibration.SetAxisFromCentres(m_bottom, m_top) && AxisIsBottomToTop(calibration.GetAxis()) &&
                   calibration.GetDoubleHeightCalibration(),
               "The calibration itself should take the axis from the centres");

        // Exactly one call to each setter is expected. A count of 0 would mean the values went
        // round the overrides, and a derived table would not learn of the change. The return value
        // is left unread, as check 10 covers it for the same centres.
        RecordingTable recording;
        recording.GenerateFromCentres(m_bottom, m_top);
        Assert(16, recording.m_axisCalls == 1 && recording.m_doubleHeightCalls == 1,
               "Setting the axis from centres should go through the table's own virtual setters");
    }

    void TestCentresFile()
    {
        vekTmpUTestFile file(this, "rtconfig.ini");
        vekRotaryTable writer;
        Assert(20, writer.WriteCentres(file, m_bottom, m_top, false, true),
               "Writing the centres to a new file should succeed");
        vekConfig config(file);
        // ReadString looks a key up in the current section, so the section has to be chosen before
        // the reads below.
        config.SetSection("RotaryTable");
        // Compares the raw text and not the parsed numbers, so a file written with fewer digits
        // fails even if its values are close. A missing key gives the empty default, which cannot
        // match either.
        Assert(21, config.ReadString("BottomCentre", "").CompareWithCase(CentreText(m_bottom)),
               "BottomCentre should be written as three \"%.16e\" numbers, was " +
                   config.ReadString("BottomCentre", ""));
        Assert(22, config.ReadString("TopCentre", "").CompareWithCase(CentreText(m_top)),
               "TopCentre should be written as three \"%.16e\" numbers");

        // A fresh table, so its axis can only come from the file and its call count starts at 0.
        RecordingTable reader;
        Assert(23, reader.ReadCentres(file), "Reading the centres back should succeed");
        Assert(24, AxisIsBottomToTop(reader.GetAxis()) && reader.IsDoubleHeightCalibration(),
               "The centres read back should give the same axis");
        Assert(25, reader.m_axisCalls == 1, "Reading the centres should set the axis through the table's setter");

        // Reads the file the table wrote, which ties both classes to one section name, one pair of
        // keys and one number format.
        vekRotaryCalibration calibration;
        Assert(26, calibration.LoadFromFile(file) && AxisIsBottomToTop(calibration.GetAxis()),
               "The calibration should read the same file to the same axis");
    }

    void TestMissingAndMalformedFiles()
    {
        vekTmpUTestFile missing(this, "rtmissing.ini");
        vekRotaryTable table;
        // The point (5, 5, 5) is neither the default origin nor a centre in the files below. The
        // same table goes through the whole test, so each later check also shows that the refused
        // reads before it changed nothing.
        table.SetAxis(vekVPoint(vekCoordinate(5, 5, 5), vekVector(1, 0, 0)));
        Assert(30, !table.ReadCentres(missing) && NearXYZ(table.GetAxis().GetPoint(), 5, 5, 5),
               "A missing centres file should give false and leave the axis");

        vekTmpUTestFile other(this, "rtother.ini");
        // Both keys are well formed and the centres differ, (1, 2, 3) and (1, 2, 4), so the
        // section name is the only reason left to refuse the file.
        other.WriteText("[Other]\nBottomCentre=1 2 3\nTopCentre=1 2 4\n");
        Assert(31, !table.ReadCentres(other) && NearXYZ(table.GetAxis().GetPoint(), 5, 5, 5),
               "A file without the section RotaryTable should give false and leave the axis");

        struct Row
        {
            const char* text;
            const char* what;
        };
        // A centre with no key takes a default. With no keys both centres fall back to the same
        // point. In the last row the bottom centre is written as 0.1 0.1 0.1, which is also what
        // the absent top centre falls back to. All three rows thus end in coinciding centres.
        const Row rows[] = {
            {"[RotaryTable]\n", "no keys"},
            {"[RotaryTable]\nBottomCentre=1 2 3\nTopCentre=1 2 3\n", "equal centres"},
            {"[RotaryTable]\nBottomCentre=0.1 0.1 0.1\n", "only a bottom centre equal to the default"},
        };
        // Each row uses two numbers, so the three rows take 32 to 37. The next test starts at 40,
        // which leaves room for one more row.
        int check = 32;
        for (const Row& row : rows)
        {
            vekTmpUTestFile equal(this, "rtequal.ini");
            equal.WriteText(row.text);
            // The error list outlives a row. Without this, the "coincide" reported for one row
            // would let the next row pass without reporting anything.
            vekErrorMGR::ClearErrors();
            const bool read = table.ReadCentres(equal);
            const vekString reported = vekErrorMGR::GetErrorMessages();
            Assert(check++, !read && NearXYZ(table.GetAxis().GetPoint(), 5, 5, 5),
                   vekString("A centres file with ") + row.what + " should give false and leave the axis");
            // Find answers a position, so 0 is a match at the very start and only a negative
            // result means not found.
            Assert(check++, reported.Find("coincide") >= 0,
                   vekString("A centres file with ") + row.what +
                       " should be reported, not fail silently; reported: " + reported);
        }
        // Drops the errors provoked on purpose, so they are not left for whatever runs next.
        vekErrorMGR::ClearErrors();
    }

    void TestReadOnlyFile()
    {
        vekTmpUTestFile file(this, "rtreadonly.ini");
        vekRotaryCalibration calibration;
        // The file has to be written before it is made read-only, because an unforced save is
        // refused afterwards.
        calibration.SaveToFile(file, m_bottom, m_top, false, false);
        const vekString before = file.ReadText();
        SetFileAccess(file, 4);
        if (!vekConfig(file).IsReadOnly())
        {
            // Running with rights that write through read-only marks (the superuser).
            AddNote("The read-only checks were skipped: this user can write read-only files");
            return;
        }
        // Differs from m_bottom, so a save that got through by mistake would change the text
        // compared in check 41.
        const vekCoordinate elsewhere(1, 2, 3);
        // Check 42 expects an empty list, so older messages have to go before the unforced save.
        vekErrorMGR::ClearErrors();
        Assert(40, !calibration.SaveToFile(file, elsewhere, m_top, false, false),
               "Saving without force to a read-only file should fail");
        // Looks at the mark as well as the text. A save that made the file writable and then gave
        // up would leave the text the same but fail here.
        Assert(41, file.ReadText().CompareWithCase(before) && vekConfig(file).IsReadOnly(),
               "Saving without force should leave the read-only file as it was");
        Assert(42, vekErrorMGR::GetErrorMessages().IsEmpty(), "Declining to write a read-only file is no error");
        // Only the last argument differs from the refused save above, so it is the one that forces
        // the write.
        Assert(43, calibration.SaveToFile(file, elsewhere, m_top, false, true), "Saving with force should succeed");
        // The list was empty at check 42, so a "read-only" message found now comes from the forced
        // save.
        Assert(44, vekErrorMGR::GetErrorMessages().Find("read-only") >= 0,
               "Making a read-only file writable should be reported");
        // A new object has no axis of its own, so the point (1, 2, 3) must have come from the
        // file.
        vekRotaryCalibration reader;
        Assert(45, reader.LoadFromFile(file) && NearXYZ(reader.GetAxis().GetPoint(), 1, 2, 3),
               "The forced save should have written the new bottom centre");
        vekErrorMGR::ClearErrors();
    }

    void TestForwarding()
    {
        using Set = std::function<void(vekRotaryTable&)>;
        using Check = std::function<bool(const vekRotaryTable&, const vekRotaryCalibration&)>;
        // One setter call with the check that belongs to it. The check gets the table and its
        // calibration, so it can tell a value kept only in the table from one that was passed on.
        struct Row
        {
            const char* name;
            Set set;
            Check check;
        };
        // Each row sets a value other than the default, or a setter that does nothing would pass.
        // The two distance rows also require the other distance to stay 0, which catches swapped
        // forwarding. The last two rows read the table alone; a diameter of 300 must show up as a
        // cylinder radius of 150.
        const std::vector<Row> rows = {
            {"Calibrated", [](vekRotaryTable& t) { t.SetCalibrated(true); },
             [](const vekRotaryTable& t, const vekRotaryCalibration& c)
             { return t.IsCalibrated() && c.GetCalibrated(); }},
            {"Enabled", [](vekRotaryTable& t) { t.SetEnabled(true); },
             [](const vekRotaryTable& t, const vekRotaryCalibration& c) { return t.IsEnabled() && c.GetEnabled(); }},
            {"PointsOnSphere", [](vekRotaryTable& t) { t.SetPointsOnSphere(7); },
             [](const vekRotaryTable& t, const vekRotaryCalibration& c)
             { return t.GetPointsOnSphere() == 7 && c.GetPointsOnSphere() == 7; }},
            {"TimesToMeasureSphere", [](vekRotaryTable& t) { t.SetTimesToMeasureSphere(3); },
             [](const vekRotaryTable& t, const vekRotaryCalibration& c)
             { return t.GetTimesToMeasureSphere() == 3 && c.GetTimesToMeasureSphere() == 3; }},
            {"SphereRadius", [](vekRotaryTable& t) { t.SetSphereRadius(12.5); },
             [](const vekRotaryTable& t, const vekRotaryCalibration& c)
             { return t.GetSphereRadius() == 12.5 && c.GetSphereRadius() == 12.5; }},
            {"MaxRotation", [](vekRotaryTable& t) { t.SetMaxRotation(270); },
             [](const vekRotaryTable& t, const vekRotaryCalibration& c)
             { return t.GetMaxRotation() == 270 && c.GetMaxRotation() == 270; }},
            {"SearchDistance", [](vekRotaryTable& t) { t.SetSearchDistance(4); },
             [](const vekRotaryTable& t, const vekRotaryCalibration& c)
             { return t.GetSearchDistance() == 4 && c.GetSearchDistance() == 4 && t.GetApproachDistance() == 0; }},
            {"ApproachDistance", [](vekRotaryTable& t) { t.SetApproachDistance(6); },
             [](const vekRotaryTable& t, const vekRotaryCalibration& c)
             { return t.GetApproachDistance() == 6 && c.GetApproachDistance() == 6 && t.GetSearchDistance() == 0; }},
            {"Form", [](vekRotaryTable& t) { t.SetForm(0.004); },
             [](const vekRotaryTable& t, const vekRotaryCalibration& c)
             { return t.GetForm() == 0.004 && c.GetForm() == 0.004; }},
            {"LastCalibrated", [](vekRotaryTable& t) { t.SetLastCalibrated("202612131500"); },
             [](const vekRotaryTable& t, const vekRotaryCalibration& c)
             {
                 // CompareWithCase answers true for equal texts, unlike strcmp, which gives 0.
                 return t.GetLastCalibrated().CompareWithCase("202612131500") &&
                        c.GetLastCalibrated().CompareWithCase("202612131500");
             }},
            {"Reversed", [](vekRotaryTable& t) { t.SetReversed(true); },
             [](const vekRotaryTable& t, const vekRotaryCalibration&) { return t.IsReversed(); }},
            {"NominalDiameter", [](vekRotaryTable& t) { t.SetNominalDiameter(300); },
             [](const vekRotaryTable& t, const vekRotaryCalibration&)
             { return t.GetNominalDiameter() == 300 && t.GetNominalSize().GetRadius() == 150; }},
        };
        // The twelve rows take 50 to 61 and the check after the loop takes 62. The next test
        // starts at 70, so seven more rows fit.
        int check = 50;
        for (const Row& row : rows)
        {
            // A new table for each row keeps values from leaking into the next. The rows that
            // expect the other distance to be 0 depend on it.
            vekRotaryTable table;
            row.set(table);
            Assert(check++, row.check(table, table.GetCalibration()),
                   vekString("Setting ") + row.name + " on the table should reach its calibration and read back");
        }
        vekRotaryTable table;
        Assert(check++, table.SetLastCalibrated("Never").CompareWithCase("Never"),
               "SetLastCalibrated should answer the text stored");
    }

    void TestCopyAndPersistence()
    {
        // The values set here differ from the defaults, so a member lost in a copy or a file shows
        // up as its default.
        vekRotaryTable table;
        table.GenerateFromCentres(m_bottom, m_top);
        table.SetCalibrated(true);
        table.SetEnabled(true);
        table.SetPointsOnSphere(6);
        table.SetTimesToMeasureSphere(5);
        table.SetSphereRadius(12.7);
        table.SetMaxRotation(180);
        table.SetSearchDistance(3);
        table.SetApproachDistance(8);
        table.SetForm(0.002);
        table.SetLastCalibrated("202612131500");
        table.SetReversed(true);
        table.SetNominalDiameter(250);
        table.SetSerialNumber("RT-42");

        // Compares with the literal values and not with the source table, so a value the source
        // itself failed to keep is noticed too. Only the GUID is taken from the source, and a copy
        // is expected to carry the same one.
        auto same = [&](const vekRotaryTable& copy)
        {
            return AxisIsBottomToTop(copy.GetAxis()) && copy.IsCalibrated() && copy.IsEnabled() &&
                   copy.IsDoubleHeightCalibration() && copy.GetPointsOnSphere() == 6 &&
                   copy.GetTimesToMeasureSphere() == 5 && copy.GetSphereRadius() == 12.7 &&
                   copy.GetMaxRotation() == 180 && copy.GetSearchDistance() == 3 && copy.GetApproachDistance() == 8 &&
                   copy.GetForm() == 0.002 && copy.GetLastCalibrated().CompareWithCase("202612131500") &&
                   copy.IsReversed() && copy.GetNominalDiameter() == 250 &&
                   copy.GetSerialNumber().CompareWithCase("RT-42") && copy.GetGUID().CompareWithCase(table.GetGUID());
        };

        vekRotaryTable assigned;
        assigned.Assign(table);
        Assert(70, same(assigned), "Assign should copy the equipment part, the cylinder, the calibration and the flag");

        // Compares addresses: the lookup by name must give the class's own static object, not
        // merely one with the same name.
        Assert(71,
               vekClassInfo::Find("vekRotaryTable") == &vekRotaryTable::s_classInfo &&
                   vekClassInfo::Find("vekRotaryCalibration") == &vekRotaryCalibration::s_classInfo,
               "The table and its calibration should be registered under their names");
        std::unique_ptr<vekClassBase> loaded = SavedAndLoaded(table);
        // Points into the object owned by loaded, so it is valid only as long as loaded is. The
        // cast gives null for an object of another class, which is why check 72 tests the pointer
        // before using it.
        const auto* read = dynamic_cast<const vekRotaryTable*>(loaded.get());
        Assert(72, read != nullptr && same(*read),
               "A saved and loaded table should keep every member, the equipment part included");

        // Filled through CopyFrom, so check 73 fails if either the copy or the saving and loading
        // loses one of the values it reads.
        vekRotaryCalibration calibration;
        calibration.CopyFrom(table.GetCalibration());
        std::unique_ptr<vekClassBase> loadedCalibration = SavedAndLoaded(calibration);
        const auto* readCalibration = dynamic_cast<const vekRotaryCalibration*>(loadedCalibration.get());
        Assert(73,
               readCalibration != nullptr && AxisIsBottomToTop(readCalibration->GetAxis()) &&
                   readCalibration->GetForm() == 0.002 && readCalibration->GetApproachDistance() == 8 &&
                   readCalibration->GetEnabled(),
               "A saved and loaded calibration should keep its members");
    }
};

// Nothing else in this file uses the class, so this line is what makes the test known to the test
// program.
VEK_REGISTER_UTEST(vekRotaryTableUTest);
