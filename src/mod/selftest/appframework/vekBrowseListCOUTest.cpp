// The browse-list collection: lists added with their index, their addresses read back in
// place, the middle list removed (the last moves down with its addresses), and a reset that
// empties it.

#include "vekBrowseList.h"
#include "vekBrowseListCO.h"
#include "vekUTest.h"

class vekBrowseListCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekBrowseListCO lists(0, 0);
        Assert(1, lists.GetCount() == 0, "Should have been No BrowseList");
        for (int i = 0; i < 3; ++i) {
            const int index = lists.Add(new vekBrowseList());
            Assert(2 + i, lists.GetCount() == i + 1 && index == i, "Missing BrowseList");
            for (int j = 0; j < 3; ++j) {
                vekString url;
                url.Format("TestURL%d.%d", i, j);
                if (vekBrowseList* list = lists.GetAt(index))
                    list->Add(url);
            }
        }
        int check = 5;
        for (int i = 0; i < 3; ++i)
            CheckList(check, lists, i, i);

        lists.RemoveAt(1);
        CheckList(check, lists, 0, 0);
        CheckList(check, lists, 1, 2);

        lists.Reset();
        Assert(20, lists.GetCount() == 0 && lists.GetAt(0) == nullptr, "Unexpected BrowseList");
        return HasPassed();
    }

private:
    // The three addresses of the list at index were added as "TestURL<source>.<j>".
    void CheckList(int& check, const vekBrowseListCO& lists, int index, int source)
    {
        const vekBrowseList* list = lists.GetAt(index);
        for (int j = 0; j < 3; ++j) {
            vekString expected;
            expected.Format("TestURL%d.%d", source, j);
            AssertText(check++, list != nullptr ? *(*list)[j] : vekString(), expected.GetString(),
                       "Missing BrowseList item");
        }
    }
};

VEK_REGISTER_UTEST(vekBrowseListCOUTest);
