// The rotary table as a model-database node: its name, diameter, property nodes kept up to
// date by every setter (also when the axis comes from sphere centres), edited properties
// taken back (TableForm included), defaults, configuration files (raised counts, "Never"
// for an uncalibrated table, one approach distance whichever way the table was filled),
// the render database it joins once calibrated, and the table frame along its axis.

#include "vekCoordinateSystem.h"
#include "vekDBRotaryTable.h"
#include "vekFileName.h"
#include "vekRenderDB.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekVector.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// The tolerance is absolute, which suits the small numbers used here. A value that is not a number
// fails, as its comparison is false.
bool Near(double value, double expected)
{
    return std::fabs(value - expected) <= 1e-9;
}

// For unit vectors this is the cosine of the angle between them: 0 when they are perpendicular, 1
// or -1 when they are parallel. A vector with itself gives its squared length.
double Dot(const vekVector& a, const vekVector& b)
{
    return a.GetI() * b.GetI() + a.GetJ() * b.GetJ() + a.GetK() * b.GetK();
}
} // namespace

class vekDBRotaryTableUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekDBRotaryTable table(vekString("MyTable1"));
        // CompareWithCase answers true for equal texts, not 0 as strcmp does, so it can stand as
        // the condition itself.
        Assert(1, table.GetName().CompareWithCase("MyTable1"), "Name incorrect: " + table.GetName());
        TestDiameter();
        TestSettersShowValues();
        TestReadDisplayProperties();
        TestDefaultsAndConfigFiles();
        TestRenderDB();
        TestTableCsy();
        return HasPassed();
    }

private:
    void TestDiameter()
    {
        vekDBRotaryTable table(vekString("T"));
        // The -1 is the answer for a missing property. It can never match the expected value, so a
        // missing node fails just like a wrong one.
        Assert(2, table.GetNominalDiameter() == 100 && Near(table.GetChildDouble("Table Diameter", -1), 100),
               "A new table should be 100 across, also in its property");
        table.SetTableDiameter(300);
        // The radius is half of the 300 that was set. The size and the property are checked
        // together because the setter has to update both.
        Assert(3, table.GetNominalSize().GetRadius() == 150 && Near(table.GetChildDouble("Table Diameter", -1), 300),
               "SetTableDiameter(300) should give radius 150 and the property 300");
    }

    void TestSettersShowValues()
    {
        using Set = std::function<void(vekDBRotaryTable&)>;
        using Shown = std::function<bool(const vekDBRotaryTable&)>;
        struct Row
        {
            // Used only in the message of a failed check; the full path of the property is spelled
            // out in the function that reads it.
            const char* path;
            Set set;
            Shown shown;
        };
        // Each row calls one setter and reads the result back from the property nodes. The
        // fallbacks are values that no row sets, false or -1, so a property that is missing cannot
        // pass.
        const std::vector<Row> rows = {
            {"Rotation Reversed", [](vekDBRotaryTable& t) { t.SetReversed(true); },
             [](const vekDBRotaryTable& t) { return t.GetChildBool("Rotation Reversed", false) && t.IsReversed(); }},
            {"Enabled", [](vekDBRotaryTable& t) { t.SetEnabled(true); },
             [](const vekDBRotaryTable& t) { return t.GetChildBool("Enabled", false); }},
            {"Location Determined", [](vekDBRotaryTable& t) { t.SetCalibrated(true); },
             [](const vekDBRotaryTable& t)
             { return t.GetChildBool("Location Information/Location Determined", false); }},
            {"Last Located", [](vekDBRotaryTable& t) { t.SetLastCalibrated("202612131500"); },
             [](const vekDBRotaryTable& t)
             { return t.GetChildString("Location Information/Last Located").CompareWithCase("202612131500"); }},
            {"Double Height", [](vekDBRotaryTable& t) { t.SetDoubleHeightCalibration(true); },
             [](const vekDBRotaryTable& t) { return t.GetChildBool("Location Information/Double Height", false); }},
            {"Points on sphere", [](vekDBRotaryTable& t) { t.SetPointsOnSphere(9); },
             [](const vekDBRotaryTable& t) { return t.GetChildInt("Location Information/Points on sphere", -1) == 9; }},
            {"Times to measure sphere", [](vekDBRotaryTable& t) { t.SetTimesToMeasureSphere(6); },
             [](const vekDBRotaryTable& t)
             { return t.GetChildInt("Location Information/Times to measure sphere", -1) == 6; }},
            {"Sphere Radius", [](vekDBRotaryTable& t) { t.SetSphereRadius(12.5); },
             [](const vekDBRotaryTable& t)
             { return Near(t.GetChildDouble("Location Information/Sphere Radius", -1), 12.5); }},
            {"Maximum Rotation", [](vekDBRotaryTable& t) { t.SetMaxRotation(270); },
             [](const vekDBRotaryTable& t)
             { return Near(t.GetChildDouble("Location Information/Maximum Rotation", -1), 270); }},
            {"TableForm", [](vekDBRotaryTable& t) { t.SetForm(0.25); },
             [](const vekDBRotaryTable& t)
             { return Near(t.GetChildDouble("Location Information/TableForm", -1), 0.25); }},
            {"Approach Distance", [](vekDBRotaryTable& t) { t.SetApproachDistance(7); },
             [](const vekDBRotaryTable& t)
             {
                 // The search distance must still show the 0 of a new table, so that a setter
                 // writing to the wrong one of the two nodes is noticed. SetDefaults, in contrast,
                 // gives a search distance of 10.
                 return Near(t.GetChildDouble("Location Information/Distances/Approach Distance", -1), 7) &&
                        Near(t.GetChildDouble("Location Information/Distances/Search Distance", -1), 0);
             }},
            {"Search Distance", [](vekDBRotaryTable& t) { t.SetSearchDistance(3); },
             [](const vekDBRotaryTable& t)
             {
                 // The same test the other way round: the approach distance must keep its 0.
                 return Near(t.GetChildDouble("Location Information/Distances/Search Distance", -1), 3) &&
                        Near(t.GetChildDouble("Location Information/Distances/Approach Distance", -1), 0);
             }},
            {"Location and Axis",
             [](vekDBRotaryTable& t) { t.SetAxis(vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 1, 0))); },
             [](const vekDBRotaryTable& t)
             {
                 // One setter has to update two properties, the point and the direction. The
                 // direction is already of unit length, so it comes back unchanged.
                 return (t.GetChildCoordinate("Location") == vekCoordinate(1, 2, 3)) &&
                        (t.GetChildVector("Axis") == vekVector(0, 1, 0));
             }},
            {"Location and Axis from centres",
             [](vekDBRotaryTable& t) { t.GenerateFromCentres(vekCoordinate(4, 5, 6), vekCoordinate(4, 5, 16)); },
             [](const vekDBRotaryTable& t)
             {
                 // The first centre becomes the location. The difference of the centres is (0, 0,
                 // 10), which normalised gives (0, 0, 1). Double Height has to turn true as well,
                 // although its own setter is not called.
                 return (t.GetChildCoordinate("Location") == vekCoordinate(4, 5, 6)) &&
                        (t.GetChildVector("Axis") == vekVector(0, 0, 1)) &&
                        t.GetChildBool("Location Information/Double Height", false);
             }},
        };
        // The 14 rows take the numbers 10 to 23 in their order. A new row belongs at the end, so
        // that the others keep their numbers, and the next test starts at 30.
        int check = 10;
        for (const Row& row : rows)
        {
            // A new table for each row, so that no value set by an earlier row can make a later
            // one pass.
            vekDBRotaryTable table(vekString("T"));
            row.set(table);
            Assert(check++, row.shown(table),
                   vekString("The property ") + row.path + " should show the value just set");
        }
    }

    void TestReadDisplayProperties()
    {
        vekDBRotaryTable table(vekString("T"));
        // These calls change the property nodes, as an edit in the display would.
        // ReadDisplayProperties then has to carry the values into the table, the reverse of what
        // the setters do.
        table.SetChildBool("Rotation Reversed", true);
        table.SetChildDouble("Table Diameter", 240);
        table.SetChildCoordinate("Location", vekCoordinate(7, 8, 9));
        table.SetChildVector("Axis", vekVector(1, 0, 0));
        table.SetChildInt("Location Information/Points on sphere", 11);
        table.SetChildDouble("Location Information/TableForm", 0.125);
        table.SetChildDouble("Location Information/Distances/Approach Distance", 15);
        table.ReadDisplayProperties();
        // Exact comparison works here because the numbers are stored and read back without any
        // arithmetic that could round them.
        Assert(30,
               table.IsReversed() && table.GetNominalDiameter() == 240 &&
                   (table.GetAxis().GetPoint() == vekCoordinate(7, 8, 9)) &&
                   (table.GetAxis().GetVector() == vekVector(1, 0, 0)) && table.GetPointsOnSphere() == 11 &&
                   table.GetApproachDistance() == 15,
               "Edited property values should reach the table");
        // Checked apart from the others, so that a failure to read this one property shows under
        // its own number.
        Assert(31, Near(table.GetForm(), 0.125), "An edited TableForm should be read back");
    }

    void TestDefaultsAndConfigFiles()
    {
        vekDBRotaryTable table(vekString("T"));
        // Moves the form away from 0 first, so that check 40 proves SetDefaults resets it and does
        // not merely find it untouched.
        table.SetForm(3);
        table.SetDefaults();
        Assert(40,
               table.IsEnabled() && !table.IsCalibrated() && table.GetPointsOnSphere() == 5 &&
                   table.GetTimesToMeasureSphere() == 4 && table.GetSphereRadius() == 12.5 &&
                   table.GetMaxRotation() == 360 && table.GetSearchDistance() == 10 && table.GetForm() == 0 &&
                   table.GetLastCalibrated().CompareWithCase("Never") && table.GetNominalDiameter() == 100 &&
                   (table.GetAxis().GetVector() == vekVector(0, 0, 1)),
               "SetDefaults should give the table's default settings");
        // The table and its property nodes are separate, so setting the defaults has to refresh
        // the nodes too; the form would otherwise still show 3.
        Assert(41,
               Near(table.GetChildDouble("Location Information/TableForm", -1), 0) &&
                   table.GetChildBool("Enabled", false),
               "SetDefaults should leave the properties showing the defaults");
        // Kept for check 46, which asks only that both ways of filling a table agree, whatever the
        // distance is.
        const double defaultApproach = table.GetApproachDistance();

        vekTmpUTestFile file(this, "rotarytable.cfg");
        // The values are chosen to need treatment: an axis of length 2, a date for a table that is
        // not calibrated, and counts that are too low. Approach and search distances are left out,
        // so the table has to supply them.
        file.WriteText("[General]\nTableDiameter=400\nLocation=1 2 3\nAxis=0 0 2\n"
                       "[Calibration]\nCalibrated=false\nLastCalibrated=202612131500\nPointsOnSphere=2\n"
                       "TimesToMeasureSphere=1\nForm=0.5\n");
        vekDBRotaryTable loaded(vekString("L"));
        Assert(42, loaded.LoadFromConfigFile(vekFileName(file.GetString())),
               "An existing configuration file should be read");
        // The lower limits 4 and 3 differ from the defaults 5 and 4, so the check can tell a
        // raised count from one replaced by its default.
        Assert(43, loaded.GetPointsOnSphere() == 4 && loaded.GetTimesToMeasureSphere() == 3,
               "Too few points and measurements should be raised to 4 and 3");
        // The file does give a date, but it also says Calibrated=false, and that must win both in
        // the table and in its property.
        Assert(44,
               loaded.GetLastCalibrated().CompareWithCase("Never") &&
                   loaded.GetChildString("Location Information/Last Located").CompareWithCase("Never"),
               "An uncalibrated table's last calibration should be \"Never\", was " + loaded.GetLastCalibrated());
        // The axis 0 0 2 is divided by its length 2 and becomes (0, 0, 1).
        Assert(45,
               loaded.GetNominalDiameter() == 400 && (loaded.GetAxis().GetPoint() == vekCoordinate(1, 2, 3)) &&
                   (loaded.GetAxis().GetVector() == vekVector(0, 0, 1)) && loaded.GetForm() == 0.5,
               "Diameter, location, normalised axis and form should come from the file");
        Assert(46, loaded.GetApproachDistance() == defaultApproach && loaded.GetSearchDistance() == 10,
               "A file without Approach should give the same approach distance as SetDefaults");

        vekTmpUTestFile missing(this, "rotarymissing.cfg");
        vekDBRotaryTable untouched(vekString("U"));
        // Only the name is made and nothing is written under it, so the load has no file to read.
        // The diameter must stay at the 100 of a new table.
        Assert(47,
               !untouched.LoadFromConfigFile(vekFileName(missing.GetString())) && untouched.GetNominalDiameter() == 100,
               "A missing configuration file should answer false and change nothing");
    }

    void TestRenderDB()
    {
        // A number no other test registers.
        const int number = 47;
        // The registry is given a plain pointer while the database stays owned here, so it must be
        // unregistered before this function lets it go.
        auto renderDB = std::make_unique<vekRenderDB>(number);
        if (!RegisterRenderDB(renderDB.get()))
        {
            // The checks below need the registered database, so the test ends here with a failure
            // under the number of the first of them.
            Assert(50, false, "A render database for the test could not be registered");
            return;
        }
        vekDBRotaryTable table(vekString("T"));
        // The table is not calibrated yet, so this only stores the number.
        table.SetRenderDB(number);
        Assert(50, !renderDB->Contains(&table) && table.GetRenderDB() == number,
               "A table that is not calibrated should join no render database, but keep the number");
        table.SetCalibrated(true);
        // The same number is set again after the calibration. The table must not skip the call
        // because the number is unchanged, or it would never join.
        table.SetRenderDB(number);
        Assert(51, renderDB->Contains(&table), "A calibrated table should join its render database");
        // The number 0 stands for no database here, and setting it has to take the table out of
        // the one it was in.
        table.SetRenderDB(0);
        Assert(52, !renderDB->Contains(&table), "A calibrated table should leave the render database it had");
        // Must come before the unique_ptr deletes the database, or the registry would keep a
        // pointer to freed memory.
        UnregisterRenderDB(renderDB.get());
    }

    void TestTableCsy()
    {
        vekDBRotaryTable table(vekString("T"));
        // The axis (1, 1, 0) has the length of the square root of 2, so its unit vector is (s, s,
        // 0), with s about 0.7071. A slanted axis shows that the frame follows it and not simply
        // the world's Z.
        const double s = std::sqrt(0.5);
        table.SetAxis(vekVPoint(vekCoordinate(10, 20, 30), vekVector(1, 1, 0)));
        vekVector x0, y0, z0, x90, y90, z90;
        table.UpdateTableCsy(0);
        table.GetTableCsy().GetAxes(x0, y0, z0);
        // Copied by value, because the next update changes the same frame and would change a
        // reference along with it.
        const vekCoordinate origin0 = table.GetTableCsy().GetOrigin();
        table.UpdateTableCsy(90);
        table.GetTableCsy().GetAxes(x90, y90, z90);
        // Turning happens about Z, so Z must be the same at 0 and at 90 degrees.
        Assert(60, (z0 == vekVector(s, s, 0)) && (z90 == vekVector(s, s, 0)),
               "The table frame's Z should run along the unit axis");
        Assert(61,
               (origin0 == vekCoordinate(10, 20, 30)) && (table.GetTableCsy().GetOrigin() == vekCoordinate(10, 20, 30)),
               "The table frame's origin should be the axis point, turned or not");
        // Products of 0 mean right angles between the axes, and the product of X with itself is
        // its squared length, which must be 1.
        Assert(62, Near(Dot(x0, z0), 0) && Near(Dot(y0, z0), 0) && Near(Dot(x0, y0), 0) && Near(Dot(x0, x0), 1),
               "The table frame's axes should be orthonormal");
        // After a quarter turn X lies along the old Y or against it. The absolute value accepts
        // both, so the check does not fix the sense of rotation.
        Assert(63, Near(Dot(x0, x90), 0) && Near(std::fabs(Dot(x90, y0)), 1),
               "Turning the table by 90 degrees should turn its X axis by a quarter about the axis");
    }
};

VEK_REGISTER_UTEST(vekDBRotaryTableUTest);
