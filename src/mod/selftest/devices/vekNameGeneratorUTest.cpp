// The unique-name generator against a list of names and against the children of a tree node:
// a free base name is kept, a taken one counts on from its own digit, a name without an
// underscore-digit ending gets "_2", similar names never count as taken, and an empty base
// gives an empty name.

#include "vekDBTypeTable.h"
#include "vekNameGenerator.h"
#include "vekStringArray.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekUTest.h"

namespace
{
const char* const kStartingSet[] = {"Dulm",  "Dulm_2", "Dulmy", "Frenzil", "Ostrag",
                                    "Frenzil_2", "Dulm2", "Dulm_3", "Dulm(4)", "Dulm_10"};

struct Row
{
    int check;
    const char* base;   // given with SetName, or with the call (GenerateFor)
    bool withCall;
    const char* expected;
};

// clang-format off
const Row kNameGeneratorRows[] = {
    {2, "Dulm", false, "Dulm_5"},
    {3, "Dulm_4", false, "Dulm_6"},
    {4, "Mirrel", false, "Mirrel"},
    {5, "Mirrel", true, "Mirrel_2"},
    {6, "Dulm(4)", true, "Dulm(4)_2"},
};
// clang-format on
} // namespace

class vekNameGeneratorUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekStringArray list;
        for (const char* name : kStartingSet)
            list.Add(name);
        vekNameGenerator generator("Dulm");
        vekString result = generator.Generate(list);
        AssertText(1, result, "Dulm_4", "Incorrect string generated");
        list.Add(result);
        for (const Row& row : kNameGeneratorRows) {
            if (row.withCall) {
                result = generator.GenerateFor(row.base, list);
            } else {
                generator.SetName(row.base);
                result = generator.Generate(list);
            }
            AssertText(row.check, result, row.expected, "Incorrect string generated");
            list.Add(result);
        }
        SetExpectedAsserts(3);
        Assert(7, generator.GenerateFor("", list).IsBlank(), "Incorrect string generated");
        CheckExpectedAsserts(8);

        vekTree root(new vekTreeData("Tree", vekDBTYPE_UNKNOWN), 1);
        root.AddPathValue("/Dulm", vekString("dummy"), 0, vekDBTYPE_UNKNOWN);
        for (const char* name : kStartingSet)
            if (name != kStartingSet[0])
                root.AddPath(vekString("/") + name, 0, vekDBTYPE_UNKNOWN);
        generator.SetName("Dulm");
        result = generator.Generate(root);
        AssertText(8, result, "Dulm_4", "Incorrect string generated");
        root.AddPathValue(vekString("/") + result, vekString("dummy"), 0, vekDBTYPE_UNKNOWN);
        for (const Row& row : kNameGeneratorRows) {
            if (row.withCall) {
                result = generator.GenerateFor(row.base, root);
            } else {
                generator.SetName(row.base);
                result = generator.Generate(root);
            }
            AssertText(row.check, result, row.expected, "Incorrect string generated");
            root.AddPathValue(vekString("/") + result, vekString("dummy"), 0, vekDBTYPE_UNKNOWN);
        }

        AssertText(9, generator.GenerateFor("", root), "", "an empty base name gives an empty name");
        TestSplitAndNumbered(list);
        return HasPassed();
    }

private:
    void TestSplitAndNumbered(const vekStringArray& list)
    {
        struct SplitRow
        {
            const char* name;
            const char* stem;
            int number;
        };
        const SplitRow rows[] = {
            {"Bill_3", "Bill", 3}, {"Bill", "Bill", 1}, {"Bill(4)", "Bill(4)", 1}, {"Bill_10", "Bill", 1}, {"a_b_7x", "a_b", 7},
        };
        for (const SplitRow& row : rows) {
            vekString stem;
            const int number = vekNameGenerator::SplitNumber(row.name, stem);
            vekString message;
            message.Format("SplitNumber(\"%s\") gave the number %d, expected %d", row.name, number, row.number);
            Assert(100, number == row.number, message);
            AssertText(101, stem, row.stem, "SplitNumber gave the wrong stem");
        }
        vekString numbered;
        FormatNumberedName("Component", 7, numbered);
        AssertText(102, numbered, "Component_7", "FormatNumberedName");
        // Numbered names start at the base's own number and never answer the base itself: the
        // list holds Dulm_2 to Dulm_6.
        vekNameGenerator generator("Dulm_2");
        AssertText(103, generator.GenerateNumbered(list), "Dulm_7", "GenerateNumbered of a taken name");
        generator.SetName("Zorn");
        AssertText(104, generator.GenerateNumbered(list), "Zorn_1", "GenerateNumbered of a free name");
    }
};

VEK_REGISTER_UTEST(vekNameGeneratorUTest);
