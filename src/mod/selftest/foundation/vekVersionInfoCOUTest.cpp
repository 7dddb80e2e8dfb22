// The known rack versions: the whole table, ranges of it by first and last version, and a
// first version that is not in the table.

#include "vekString.h"
#include "vekUTest.h"
#include "vekVersionInfoCO.h"

#include <vector>

class vekVersionInfoCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* first;
            const char* last;
            std::vector<const char*> expected;
        };
        // Both ends belong to the range. A last version that is empty or unknown lets the range
        // run to the end of the table, while an unknown first version gives an empty list.
        // "20060722000" falls between the first two versions by its digits and still gives
        // nothing, so the first version must match an entry exactly.
        const Case cases[] = {
            {"20060721141", "20060804143", {"20060721141", "20060803142", "20060804143"}},
            {"20060803142", "", {"20060803142", "20060804143", "*"}},
            {"20060803142", "not in the table", {"20060803142", "20060804143", "*"}},
            {"20060804143", "20060804143", {"20060804143"}},
            {"*", "*", {"*"}},
            {"20060722000", "*", {}},
            {"", "*", {}},
        };
        for (const Case& c : cases)
        {
            const vekVersionInfoCO versions(c.first, c.last);
            // The counts are compared first; when they differ the loop does not start, so expected
            // is not read past its end.
            bool same = versions.GetCount() == static_cast<int>(c.expected.size());
            for (int i = 0; same && i < versions.GetCount(); ++i)
                same = versions.GetVersion(i) == c.expected[static_cast<size_t>(i)] && versions.GetNumber(i) == 1;
            // All rows share check number 1, so the message has to name the range that failed.
            vekString message;
            message.Format("From \"%s\" to \"%s\" should hold %d versions in table order, each numbered 1", c.first,
                           c.last, static_cast<int>(c.expected.size()));
            Assert(1, same, message);
        }

        const vekVersionInfoCO all;
        Assert(2, all.GetCount() == 4 && SameText(all.GetVersion(0), "20060721141") && SameText(all.GetVersion(3), "*"),
               "The default list should hold all four versions in table order");
        // Index 3 is the last of the four pairs, 4 the first one outside.
        Assert(3, all.GetMaxSize() == 4 && all.IsValidIndex(3) && !all.IsValidIndex(4),
               "The default list should have room for exactly its four pairs");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekVersionInfoCOUTest);
