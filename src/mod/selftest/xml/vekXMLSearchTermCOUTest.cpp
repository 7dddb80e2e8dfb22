// The collection of search terms: copies kept in the order added, across growth, and
// changed in place through GetAt.

#include "vekUTest.h"
#include "vekXMLSearchTermCO.h"

// Fills one collection step by step and checks it after each stage, so the later checks rest on
// the counts and positions left by the earlier ones. The term numbered i sits at index i - 1
// throughout, which is how the loops find it again. The last stages fill the collection to its
// maximum size, add one of its own terms and then empty it.
class vekXMLSearchTermCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekXMLSearchTermCO terms;
        terms.Add(vekXMLSearchTerm("name", 2, "value", "ancestor::Part"));
        terms.Add(vekXMLSearchTerm("name2", 0, "value2", "ancestor::Part"));
        AssertText(1, terms.GetAt(0).GetName(), "name", "Wrong name returned");
        AssertText(2, terms.GetAt(1).GetValue(), "value2", "Wrong value returned");
        for (int i = 3; i <= 8; ++i)
        {
            vekString name("name");
            name.AppendInt(i);
            vekString value("value");
            value.AppendInt(i);
            // Odd numbers take comparison code 2 and even ones 0. The loop adds six terms to the
            // first two, so "name8" ends at index 7.
            terms.Add(vekXMLSearchTerm(name, i % 2 == 1 ? 2 : 0, value, "ancestor::Part"));
        }
        AssertText(3, terms.GetAt(7).GetName(), "name8", "Wrong name returned");
        // Index 4 held "name5". The new name shows in the next GetAt only because GetAt gives
        // access to the stored term itself, and it serves as a mark in the growth checks below.
        terms.GetAt(4).SetName("newName");
        AssertText(4, terms.GetAt(4).GetName(), "newName", "Wrong name returned");

        // Growth beyond the first storage keeps every term in its place.
        for (int i = 9; i <= 200; ++i)
        {
            vekString name("name");
            name.AppendInt(i);
            terms.Add(vekXMLSearchTerm(name, i % 6, "v", ".."));
        }
        // 2 terms, then 6, then the 192 numbered 9 to 200.
        Assert(5, terms.GetCount() == 200, "Every term added should be counted");
        bool inPlace = terms.GetAt(4).GetName() == "newName";
        for (int i = 9; i <= 200 && inPlace; ++i)
        {
            vekString name("name");
            name.AppendInt(i);
            inPlace = terms.GetAt(i - 1).GetName() == name && terms.GetAt(i - 1).GetConditional() == i % 6;
        }
        Assert(6, inPlace, "Terms should keep their order and fields when the collection grows");

        vekXMLSearchTerm original("kept", 0, "v", "..");
        terms.Add(original);
        // The original is changed after the Add, so a collection that shared the term would now
        // read "changed" at index 200, the place of term 201.
        original.SetName("changed");
        AssertText(7, terms.GetAt(200).GetName(), "kept", "The collection should hold a copy of the term");
        Assert(8, terms.GetAt(100000).GetName().IsEmpty(), "An index beyond the storage should give a default term");

        // The term added is one of the full collection's own, which growing moves.
        while (terms.GetCount() < terms.GetMaxSize())
            terms.Add(vekXMLSearchTerm("a filler term with a name long enough to live on the heap", 0, "v", ".."));
        const int full = terms.GetCount();
        // The count equals the maximum size here, so this Add has to grow while its argument still
        // refers to a term in the old storage.
        terms.Add(terms.GetAt(4));
        Assert(10, terms.GetCount() == full + 1 && terms.GetAt(full).GetName().CompareWithCase("newName"),
               "Adding a term of the full collection itself should add a whole copy of it");
        terms.Reset();
        Assert(9, terms.IsEmpty(), "Reset should empty the collection");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekXMLSearchTermCOUTest);
