// The state every I++ property keeps: what the constructor stores, the defaults of the flags
// and of the tree node, their setters, and the configuration section that loses its dots.

#include "vekDBTypeTable.h"
#include "vekIPPPropBaseTester.h"
#include "vekUTest.h"

// Builds one property through the tester subclass and drives that same object through its setters,
// so a later check sees the state the earlier ones left. Checks 1 to 9 read the fresh object, 10
// to 12 follow one setter call apiece, and from 13 on a table of section names is written into it
// in turn. The failures gathered by Assert decide what Run returns.
class vekIPPPropBaseUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekMask plane = vekDBTypeTable::GetTypeOfString("Plane");
        const vekMask line = vekDBTypeTable::GetTypeOfString("Line");
        vekIPPPropBaseTester property(5, "TestProp", 16, plane);
        Assert(1, property.GetName().CompareWithCase("TestProp"), "Name value returned differs from that set");
        Assert(2, property.GetPropType() == 5, "PropType returned differs from that set");
        Assert(3, !property.IsReadOnly(), "Read only should be false");
        Assert(4, !property.HasTree() && property.GetTree() == nullptr, "Shouldn't have tree");
        Assert(5, property.IsVisibleInTree(), "Should be visible in tree");
        Assert(6, property.GetPropResponse().IsEmpty(), "The base answers GetProp with an empty text");
        Assert(7, property.GetCommandsMask() == 16, "Commands mask returned differs from that set");
        // The second half keeps the first one honest: an equality that held for two different
        // masks would pass the comparison with plane, but not the one with line.
        Assert(8, property.GetDBType() == plane && !(property.GetDBType() == line), "DBType returned differs from that set");
        Assert(9, property.GetConfigSection().IsEmpty(), "The configuration section starts empty");
        property.SetReadOnly(true);
        Assert(10, property.IsReadOnly(), "Read only should be true");
        property.SetVisibleInTree(false);
        Assert(11, !property.IsVisibleInTree(), "Shouldn't be visible in tree");
        property.SetDBType(line);
        Assert(12, property.GetDBType() == line, "DBType returned differs from that set");

        struct Row
        {
            const char* set;
            const char* expected;
        };
        // A row overwrites the section the previous row left. ".a..b." loses its four dots and
        // gives "ab"; "..." must then clear that "ab", since nothing remains once the dots are
        // gone.
        const Row rows[] = {{"", ""}, {"TestSection", "TestSection"}, {"TestSection.Test", "TestSectionTest"},
                            {".a..b.", "ab"}, {"...", ""}};
        int check = 13;
        for (const Row& row : rows)
        {
            property.SetConfigSection(row.set);
            vekString message;
            message.Format("Config section of \"%s\" should be \"%s\", is \"%s\"", row.set, row.expected,
                           property.GetConfigSection().GetString());
            Assert(check++, property.GetConfigSection().CompareWithCase(row.expected), message);
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekIPPPropBaseUTest);
