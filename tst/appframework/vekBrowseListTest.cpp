// Browse lists with empty lists among them: the iterator passes over any number of empty
// lists in either direction, and when only empty lists follow it ends and stays at the end,
// never on an address of an empty list. An iterator bound to an empty list gives nothing.

#include "vekBrowseList.h"
#include "vekBrowseListCO.h"
#include "vekBrowseListIT.h"
#include "vekUTest.h"

#include <string>
#include <vector>

namespace {

// Lists from a pattern such as "2,0,0,1": the number of addresses of each list; addresses are
// named "<list>.<n>".
void Fill(vekBrowseListCO& lists, const std::vector<int>& sizes)
{
    // Each caller passes an empty collection, so the i in a name is also the position of its list:
    // {2, 0, 1} gives "0.0", "0.1" and "2.0", and the gap in the names shows the empty list.
    for (size_t i = 0; i < sizes.size(); ++i) {
        const int index = lists.Add(new vekBrowseList());
        for (int n = 0; n < sizes[i]; ++n)
            lists.GetAt(index)->Add(vekString((std::to_string(i) + "." + std::to_string(n)).c_str()));
    }
}

// Steps before it reads, so a new or reset iterator has to stand before its first address. The
// guard ends a walk after 100 steps, far more than any row here holds, so that an iterator that
// never ends fails the comparison instead of hanging the test.
std::string Walk(vekBrowseListIT& it, bool forwards)
{
    std::string walked;
    for (int guard = 0; guard < 100 && (forwards ? it.Next() : it.Prev()); ++guard)
        walked += std::string(it.GetURL().GetString()) + " ";
    return walked;
}

} // namespace

class vekBrowseListTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Row
        {
            std::vector<int> sizes;
            const char* forwards;
            const char* backwards;
        };
        // Prev takes the lists from last to first but still gives the addresses inside a list in
        // forward order: {2, 0, 1, 0, 0, 0, 1} gives "6.0 2.0 0.0 0.1". Each address is followed
        // by a blank, as Walk writes it.
        const Row rows[] = {
            {{1, 0, 0, 1}, "0.0 3.0 ", "3.0 0.0 "},
            {{1, 0, 0}, "0.0 ", "0.0 "},
            {{0, 0, 2}, "2.0 2.1 ", "2.0 2.1 "},
            {{0, 0, 0}, "", ""},
            {{}, "", ""},
            {{2, 0, 1, 0, 0, 0, 1}, "0.0 0.1 2.0 6.0 ", "6.0 2.0 0.0 0.1 "},
        };
        for (const Row& row : rows) {
            vekBrowseListCO lists(0, 0);
            Fill(lists, row.sizes);
            std::string shape;
            for (int size : row.sizes)
                shape += std::to_string(size) + ",";
            vekBrowseListIT forwards(lists, vekBrowseListIT::ALL_LISTS);
            AssertText(1, vekString(Walk(forwards, true).c_str()), row.forwards, ("forwards over " + shape).c_str());
            Assert(2, !forwards.Next() && forwards.GetURL().IsEmpty() && forwards.GetList() == nullptr,
                   ("after the end the forward walk should stay at the end: " + shape).c_str());
            vekBrowseListIT backwards(lists, vekBrowseListIT::ALL_LISTS);
            AssertText(3, vekString(Walk(backwards, false).c_str()), row.backwards, ("backwards over " + shape).c_str());
            Assert(4, !backwards.Prev() && backwards.GetURL().IsEmpty(),
                   ("after the end the backward walk should stay at the end: " + shape).c_str());
            forwards.Reset();
            AssertText(5, vekString(Walk(forwards, true).c_str()), row.forwards, ("again after Reset: " + shape).c_str());
        }

        vekBrowseListCO lists(0, 0);
        // The last list is the empty one, so the two addresses of the first list must not be given
        // in its place.
        Fill(lists, {2, 0});
        vekBrowseListIT bound(lists, vekBrowseListIT::LAST_LIST);
        Assert(6, !bound.Next() && bound.GetURL().IsEmpty(), "an iterator bound to an empty list gives nothing");
        vekBrowseListCO none(0, 0);
        vekBrowseListIT unbound(none, vekBrowseListIT::LAST_LIST);
        // Filled only after the iterator was made: the list is chosen at construction, and one
        // added later is not picked up.
        Fill(none, {1});
        Assert(7, !unbound.Next(), "an iterator made on an empty collection is bound to no list");

        vekBrowseListCO three(0, 0);
        Fill(three, {2, 1, 3});
        vekBrowseListIT middle(three, vekBrowseListIT::ALL_LISTS);
        middle.Next();
        Assert(8, !middle.IsLast(), "the first of two addresses is not the last");
        middle.Next();
        // IsLast looks at the current list only: "0.1" is the last although two more lists with
        // addresses follow.
        Assert(9, middle.IsLast(), "the second of two addresses is its list's last");
        vekBrowseListIT last(three, vekBrowseListIT::LAST_LIST);
        AssertText(10, vekString(Walk(last, true).c_str()), "2.0 2.1 2.2 ", "a bound iterator walks its list");
        last.Reset();
        AssertText(11, vekString(Walk(last, true).c_str()), "2.0 2.1 2.2 ", "Reset keeps a bound iterator on its list");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekBrowseListTest);
