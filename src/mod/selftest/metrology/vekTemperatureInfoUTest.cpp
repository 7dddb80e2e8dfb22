// The temperature record: all ten values 0 or false at construction, and one round trip.

#include "vekTemperatureInfo.h"
#include "vekUTest.h"

// Drives the eight temperature values through a table of getter and setter pointers, so that each
// is tested by the same loops and a new value needs only a new row. The two compensation switches
// hold bool, do not fit the table's function types and are checked by hand. One record is used
// throughout: its starting state has to be checked before the first setter runs.
class vekTemperatureInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        using Get = double (vekTemperatureInfo::*)() const;
        using Set = void (vekTemperatureInfo::*)(double);
        struct Row
        {
            const char* name;
            Get get;
            Set set;
            double value;
        };
        // The values are all different and none is 0, so a setter that does nothing or writes to
        // another row's field is noticed on reading back.
        const Row rows[] = {
            {"ThermalDatumX", &vekTemperatureInfo::GetThermalDatumX, &vekTemperatureInfo::SetThermalDatumX, 89.0},
            {"ThermalDatumY", &vekTemperatureInfo::GetThermalDatumY, &vekTemperatureInfo::SetThermalDatumY, -234.5},
            {"ThermalDatumZ", &vekTemperatureInfo::GetThermalDatumZ, &vekTemperatureInfo::SetThermalDatumZ, 678.9},
            {"MachineTemp", &vekTemperatureInfo::GetMachineTemp, &vekTemperatureInfo::SetMachineTemp, 63.1},
            {"PartTemp", &vekTemperatureInfo::GetPartTemp, &vekTemperatureInfo::SetPartTemp, 56.7},
            {"XTemp", &vekTemperatureInfo::GetXTemp, &vekTemperatureInfo::SetXTemp, 12.3},
            {"YTemp", &vekTemperatureInfo::GetYTemp, &vekTemperatureInfo::SetYTemp, -23.4},
            {"ZTemp", &vekTemperatureInfo::GetZTemp, &vekTemperatureInfo::SetZTemp, 34.5},
        };
        int n = 1;
        vekTemperatureInfo t;
        for (const Row& row : rows)
        {
            vekString text;
            text.Format("%s should start at 0, got %g", row.name, (t.*row.get)());
            Assert(n++, (t.*row.get)() == 0.0, text.GetString());
        }
        Assert(n++, !t.GetPartThermalComp() && !t.GetMachineThermalComp(), "Both compensations should start off");
        // Every value is written before any is read. Setting and reading row by row would miss a
        // later setter that overwrites an earlier value.
        for (const Row& row : rows)
            (t.*row.set)(row.value);
        t.SetPartThermalComp(true);
        for (const Row& row : rows)
        {
            vekString text;
            text.Format("%s should read back %g, got %g", row.name, row.value, (t.*row.get)());
            // Exact comparison of doubles is right here, since the value is stored and returned
            // with no arithmetic in between.
            Assert(n++, (t.*row.get)() == row.value, text.GetString());
        }
        // Switching on one compensation while the other must stay off shows that the two do not
        // share a flag.
        Assert(n++, t.GetPartThermalComp() && !t.GetMachineThermalComp(), "Only the part compensation was switched on");
        t.SetMachineThermalComp(true);
        Assert(n++, t.GetMachineThermalComp(), "The machine compensation should switch on");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekTemperatureInfoUTest);
