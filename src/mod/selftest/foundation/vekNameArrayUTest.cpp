// Unique names invented by a string array.

#include "vekNameArray.h"
#include "vekString.h"
#include "vekUTest.h"

#include <initializer_list>

// Runs a table of held names, requested name and expected answer through MakeUniqueName, then
// calls it once with one string as both input and output. Each row gets a fresh array, so names
// held for one row cannot influence the next.
class vekNameArrayUTest : public vekUTest
{
public:
    bool Run() override
    {
        const struct
        {
            std::initializer_list<const char*> held;
            const char* name;
            const char* expected;
        } cases[] = {
            {{"Probe"}, "Probe", "Probe_2"},
            {{"Probe", "Probe_2"}, "Probe", "Probe_3"},
            {{"Probe_5"}, "Probe_5", "Probe_6"},
            {{"Probe_5", "Probe_6"}, "Probe_5", "Probe_7"},
            {{"Probe_12"}, "Probe_12", "Probe_2"}, // one digit after the underscore is read
            {{"a_b_3"}, "a_b_3", "a_b_4"},
            {{"probe"}, "PROBE", "PROBE_2"},       // held names are matched ignoring case
            {{"Probe"}, "Stylus", "Stylus"},
            {{"Probe_3"}, "Probe", "Probe"},
            {{"  "}, "  ", "  "},                  // a blank name is answered unchanged
            {{}, "", ""},
        };
        // Two checks a row over 11 rows use the numbers 1 to 22, clear of the 50 below.
        int check = 1;
        for (const auto& c : cases)
        {
            vekNameArray names;
            for (const char* held : c.held)
                names.Add(held);
            // The old text must be overwritten even when the name comes back unchanged, as in the
            // "Stylus" row.
            vekString out = "previous";
            names.MakeUniqueName(c.name, out);
            vekString message;
            message.Format("MakeUniqueName(\"%s\") gave \"%s\", expected \"%s\"", c.name, out.GetString(), c.expected);
            Assert(check++, out.CompareWithCase(c.expected), message);
            Assert(check++, names.GetCount() == static_cast<int>(c.held.size()), "MakeUniqueName must not change the array");
        }

        vekNameArray names;
        names.Add("Probe");
        vekString name = "Probe";
        // Clearing the result before reading the name would lose "Probe" here.
        names.MakeUniqueName(name, name);
        Assert(50, name.CompareWithCase("Probe_2"), "The name and the result may be one text");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekNameArrayUTest);
