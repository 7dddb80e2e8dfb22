// The tip dialog's parameter list: values read from a list, changed on the dialog (radius,
// length, disc flag) and saved into another list give all nine parameters, with the changed
// values and the read offset and vector.

#include "vekDlgTemplate.h"
#include "vekDlgTip.h"
#include "vekParameterList.h"
#include "vekUTest.h"

#include <memory>
#include <string>

// Values travel from one parameter list into the dialog, are partly replaced through its setters,
// and travel out into a second list. The dialog is the only link between the two lists, so what
// the second one holds shows what the dialog kept. The last step reads an incomplete list into the
// same dialog and depends on the values set before.
class vekDlgTipUTest : public vekUTest
{
public:
    bool Run() override
    {
        SetExpectedAsserts(1);
        auto description = std::make_unique<vekDlgTemplate>(vekString(), vekString("Test Tip Dlg"));
        vekDlgTip dialog(nullptr, *description, nullptr);
        // The description is destroyed as soon as the dialog is made, so everything after this
        // line requires a dialog that no longer needs it.
        description.reset();
        CheckExpectedAsserts(1);

        vekParameterList input;
        input.SetDouble("Radius", 1.0);
        input.SetDouble("Length", 21.0);
        input.SetDouble("OffsetX", 0.0);
        input.SetDouble("OffsetY", 0.0);
        input.SetDouble("OffsetZ", 0.0);
        input.SetDouble("VectorI", 0.0);
        input.SetDouble("VectorJ", 0.0);
        input.SetDouble("VectorK", -1.0);
        input.SetBool("IsDisc", false);
        Assert(2, input.GetCount() != 0, "ReadParams should not be empty");
        dialog.ReadParams(input);

        vekParameterList output;
        Assert(3, output.GetCount() == 0, "ParamList should have 0 entries");

        // Each new value differs from the one read (21 to 32, 1 to 3.5, false to true), so a
        // setter without effect is noticed.
        dialog.SetLength(32.0);
        dialog.SetRadius(3.5);
        dialog.SetDisc(true);
        Assert(4, dialog.GetLength() == 32.0, "Length not set correctly in dlg");
        Assert(5, dialog.GetRadius() == 3.5, "Radius not set correctly in dlg");
        Assert(6, dialog.IsDisc(), "IsDisc not set correctly in dlg");

        dialog.SaveParamList(output);
        Assert(7, output.GetCount() != 0, "ParamList empty after SaveParamList()");
        Assert(8, output.GetCount() == input.GetCount(), "Paramlists should be same size");

        struct Row
        {
            const char* name;
            double value;
        };
        const Row rows[] = {{"Radius", 3.5},  {"Length", 32.0}, {"OffsetX", 0.0}, {"OffsetY", 0.0},
                            {"OffsetZ", 0.0}, {"VectorI", 0.0}, {"VectorJ", 0.0}, {"VectorK", -1.0}};
        int check = 9;
        for (const Row& row : rows) {
            // The fallback 1e300 is no row's value. With a fallback of 0 a missing OffsetX would
            // pass as correct.
            const double got = output.GetDouble(row.name, 1e300);
            Assert(check++, got == row.value,
                   (std::string(row.name) + " incorrect in paramlist: " + std::to_string(got) + " instead of " + std::to_string(row.value)).c_str());
        }
        // The fallback is the opposite of the expected value, so a missing flag fails here.
        Assert(check++, output.GetBool("IsDisc", false), "IsDisc incorrect in paramlist");

        // Saving again into the emptied list shows that the first save took nothing away from the
        // dialog.
        output.Clear();
        dialog.SaveParamList(output);
        for (const char* name : {"Radius", "Length", "OffsetX", "OffsetY", "OffsetZ", "VectorI", "VectorJ", "VectorK", "IsDisc"})
            Assert(check++, output.HasParameter(name) && input.HasParameter(name), (std::string(name) + " param not found in both lists").c_str());

        // A list without some of the names keeps the values the dialog holds.
        vekParameterList partial;
        partial.SetDouble("Radius", 2.0);
        dialog.ReadParams(partial);
        Assert(check++, dialog.GetRadius() == 2.0 && dialog.GetLength() == 32.0 && dialog.GetVector()[2] == -1.0 && dialog.IsDisc(),
               "reading a list without some names changed the values it does not name");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekDlgTipUTest);
