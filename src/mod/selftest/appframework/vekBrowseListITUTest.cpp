// The browse-list iterator: every address forwards list by list; backwards the lists from the
// last to the first, each list's addresses in their own order; two iterators bound to the
// list that was last when each was made, walked nested, each giving only its own list.

#include "vekBrowseList.h"
#include "vekBrowseListCO.h"
#include "vekBrowseListIT.h"
#include "vekUTest.h"

#include <vector>

class vekBrowseListITUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekBrowseListCO lists(0, 0);
        AddList(lists, 0);
        vekBrowseListIT first(lists, vekBrowseListIT::LAST_LIST);
        AddList(lists, 3);
        vekBrowseListIT second(lists, vekBrowseListIT::LAST_LIST);
        AddList(lists, 6);

        int check = 0;
        {
            vekBrowseListIT it(lists, vekBrowseListIT::ALL_LISTS);
            const std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7, 8};
            Walk(check, it, true, order, "URL not found in iterated ++ list");
        }
        {
            vekBrowseListIT it(lists, vekBrowseListIT::ALL_LISTS);
            const std::vector<int> order = {6, 7, 8, 3, 4, 5, 0, 1, 2};
            Walk(check, it, false, order, "URL not found in iterated -- list");
        }

        int expected = 0;
        int inner = 3;
        while (first.Next()) {
            AssertText(++check, first.GetURL(), Url(expected).GetString(), "URL not found in iterated ++ list");
            if (expected == 1) {
                while (second.Next())
                    AssertText(++check, second.GetURL(), Url(inner++).GetString(), "URL not found in iterated ++ list");
            }
            ++expected;
        }
        // A walk that ends early or gives more than its list makes a failure of its own.
        if (expected != 3 || inner != 6)
            Assert(++check, false, "Each bound iterator should give exactly the three addresses of its list");
        return HasPassed();
    }

private:
    static vekString Url(int n)
    {
        vekString url;
        url.Format("TestURL%d", n);
        return url;
    }

    static void AddList(vekBrowseListCO& lists, int firstUrl)
    {
        const int index = lists.Add(new vekBrowseList());
        for (int n = firstUrl; n < firstUrl + 3; ++n)
            lists.GetAt(index)->Add(Url(n));
    }

    // The walk gives exactly the addresses of the order, one check each, and then ends.
    void Walk(int& check, vekBrowseListIT& it, bool forwards, const std::vector<int>& order, const char* message)
    {
        size_t step = 0;
        while (forwards ? it.Next() : it.Prev()) {
            const vekString expected = step < order.size() ? Url(order[step]) : vekString("(the end)");
            AssertText(++check, it.GetURL(), expected.GetString(), message);
            ++step;
        }
        if (step < order.size())
            Assert(++check, false, message);
    }
};

VEK_REGISTER_UTEST(vekBrowseListITUTest);
