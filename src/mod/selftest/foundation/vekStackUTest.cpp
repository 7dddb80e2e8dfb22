// Stack of untyped pointers, the doubly linked list it is built on, and the list's
// removing iterator.

#include "vekDListVoidPtr.h"
#include "vekDListVoidPtrIT.h"
#include "vekStack.h"
#include "vekUTest.h"

#include <vector>

namespace
{
// Records what the hooks see.
class RecordingStack : public vekStack
{
public:
    // Clear has to run here, while the object is still a RecordingStack. In the base destructor,
    // virtual calls no longer reach this class's OnPop, and the vectors below would already be
    // gone.
    ~RecordingStack() override { Clear(); }
    void OnPush(void* item) override { m_pushed.push_back(item); }
    void OnPop(void* item) override { m_popped.push_back(item); }

    std::vector<void*> m_pushed;
    // Also receives the items that Clear takes off, in the order they leave.
    std::vector<void*> m_popped;
};

// Where the delete callback records the items it is given, and the user data it last saw.
std::vector<void*>* s_removed = nullptr;
int32_t s_userData = 0;

// The user data is stored even when nothing is being recorded. Nothing is freed, since the items
// are numbers or addresses that the list doesn't own.
void CollectRemoved(int32_t userData, void* item)
{
    s_userData = userData;
    if (s_removed)
        s_removed->push_back(item);
}

// The result is an identity to compare and must never be dereferenced. Item(0) is a null pointer,
// which the list accepts as an item, so a null from GetCurrent doesn't by itself prove that there
// is no cursor.
void* Item(intptr_t n)
{
    return reinterpret_cast<void*>(n);
}
} // namespace

class vekStackUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestStack();
        TestHooks();
        TestListCursor();
        TestListSeek();
        TestListInsertAndRemove();
        TestListDeleteCallback();
        TestListIterator();
        return HasPassed();
    }

private:
    void TestStack()
    {
        // Only the addresses matter; the stack never needs the values.
        int a = 1, b = 2, c = 3;
        vekStack stack;
        // IsLastElement means exactly one item, so it is false for an empty stack as well as for a
        // fuller one.
        Assert(1, stack.IsEmpty() && !stack.IsLastElement(), "A new stack should be empty and not IsLastElement");
        Assert(2, stack.StackTop() == nullptr && stack.StackPop() == nullptr, "An empty stack has no top and pops null");
        Assert(3, !stack.IsPresent(&a), "An empty stack holds nothing");
        stack.StackPush(&a);
        Assert(4, !stack.IsEmpty() && stack.IsLastElement() && stack.StackTop() == &a,
               "After one push the stack should hold exactly that item on top");
        stack.StackPush(&b);
        stack.StackPush(&c);
        Assert(5, stack.GetCount() == 3 && !stack.IsLastElement() && stack.StackTop() == &c, "The last push should be on top");
        // A search in the underlying list moves that list's cursor, so the top is read again to
        // show that looking for the deepest item doesn't disturb it.
        Assert(6, stack.IsPresent(&a) && stack.StackTop() == &c, "IsPresent should find a deep item and leave the top unchanged");
        int absent = 4;
        Assert(7, !stack.IsPresent(&absent) && stack.StackTop() == &c, "IsPresent of an absent item should leave the top unchanged");
        // The && operator evaluates from left to right, so the first StackPop takes c before the
        // second one takes b.
        Assert(8, stack.StackPop() == &c && stack.StackPop() == &b, "Pops should answer the third, then the second item");
        Assert(9, stack.StackTop() == &a && stack.IsLastElement(), "After two pops the first item should be on top");
        // Puts a second item back, so that Clear has more than one to remove.
        stack.StackPush(&b);
        stack.Clear();
        Assert(10, stack.IsEmpty() && stack.StackTop() == nullptr, "Clear should empty the stack");
    }

    void TestHooks()
    {
        {
            RecordingStack stack;
            for (intptr_t i = 1; i <= 3; ++i)
                stack.StackPush(Item(i));
            Assert(20, stack.m_pushed == std::vector<void*>({Item(1), Item(2), Item(3)}), "OnPush should see every push in order");
            stack.StackPop();
            Assert(21, stack.m_popped == std::vector<void*>({Item(3)}), "OnPop should see the popped item");
            // After 1, 2, 3 and one pop the stack holds 1 and 2. With 4 on top, Clear must pop 4,
            // 2, 1, which follow the 3 already recorded.
            stack.StackPush(Item(4));
            stack.Clear();
            Assert(22, stack.m_popped == std::vector<void*>({Item(3), Item(4), Item(2), Item(1)}),
                   "Clear should pop every item, top first");
        }
    }

    // The assertions build on each other: each leaves the cursor where the next one expects it, so
    // they can't be reordered freely.
    void TestListCursor()
    {
        vekDListVoidPtr list;
        Assert(30, list.GetCount() == 0 && list.GetMaxSize() == 2147483647 && !list.IsFull(),
               "A new list is empty and never full");
        // First, Last and Next also report through their result whether they found a node, which
        // is what lets loops such as the one in Contents end.
        Assert(31, !list.HasCursor() && !list.First() && !list.Last() && !list.Next() && list.GetCursorIndex() == -1,
               "An empty list has no cursor");
        Assert(32, list.GetCurrent() == nullptr, "GetCurrent without a cursor should answer null");
        Assert(33, list.IndexOf(Item(1)) == -1, "IndexOf in an empty list should be -1");
        for (intptr_t i = 0; i < 5; ++i)
            list.Append(Item(i + 10));
        Assert(34, list.First() && list.GetCurrent() == Item(10) && list.GetCursorIndex() == 0, "First should be the head");
        Assert(35, list.Last() && list.GetCurrent() == Item(14) && list.GetCursorIndex() == 4, "Last should be the tail");
        // The cursor is on the tail at index 4 here, so this step leaves the list and Prev must
        // then start again from the tail.
        Assert(36, !list.Next() && !list.HasCursor(), "Next past the tail should clear the cursor");
        Assert(37, list.Prev() && list.GetCursorIndex() == 4, "Prev without a cursor should act as Last");
        list.First();
        Assert(38, !list.Prev() && list.GetCursorIndex() == -1, "Prev before the head should clear the cursor");
        Assert(39, list.Next() && list.GetCursorIndex() == 0, "Next without a cursor should act as First");
        // The items 10 to 14 stand at indexes 0 to 4, so 13 is at index 3.
        Assert(40, list.IndexOf(Item(13)) == 3 && list.GetCurrent() == Item(13), "IndexOf should leave the cursor on the item");
        Assert(41, list.IndexOf(Item(99)) == -1 && !list.HasCursor(), "IndexOf of an absent item should clear the cursor");
    }

    void TestListSeek()
    {
        // Every target from every start: the walk may take the head, cursor or tail.
        const int count = 9;
        vekDListVoidPtr list;
        for (intptr_t i = 0; i < count; ++i)
            list.Append(Item(i + 100));
        bool allRight = true;
        // A start of -1 stands for no cursor, so 10 starts and 9 targets make 90 seeks.
        for (int from = -1; from < count; ++from)
        {
            for (int to = 0; to < count; ++to)
            {
                if (from >= 0)
                    list.Seek(from);
                else
                    list.Seek(-1);
                // Both index and item are compared, because a walk that miscounts could report the
                // right index on the wrong node. From cursor 5 to target 6, for example, it is one
                // step from the cursor, two back from the tail at 8 and six from the head.
                const bool ok = list.Seek(to) && list.GetCursorIndex() == to && list.GetCurrent() == Item(to + 100);
                allRight = allRight && ok;
            }
        }
        Assert(50, allRight, "Seek should reach the right item from any cursor position");
        Assert(51, !list.Seek(count) && !list.HasCursor(), "Seek past the end should clear the cursor and fail");
        Assert(52, !list.Seek(-1) && list.GetCursorIndex() == -1, "Seek(-1) should clear the cursor and fail");
    }

    void TestListInsertAndRemove()
    {
        vekDListVoidPtr list;
        list.InsertAfterCurrent(Item(2)); // empty list: append
        list.InsertBeforeCurrent(Item(1)); // no cursor: prepend
        list.Append(Item(4));
        // The list is 1, 2, 4 now and the cursor goes on the 2, so the next insertion makes it 1,
        // 2, 3, 4.
        list.Seek(1);
        list.InsertAfterCurrent(Item(3));
        Assert(60, list.GetCursorIndex() == 1 && list.GetCurrent() == Item(2), "InsertAfterCurrent should keep the cursor");
        // A node added in front shifts all the others, so the cursor stays on 2 while its index
        // grows from 1 to 2. An index left unchanged would mislead later seeks that start from the
        // cursor.
        list.Prepend(Item(0));
        Assert(61, list.GetCursorIndex() == 2 && list.GetCurrent() == Item(2), "Prepend should move the cursor index on by one");
        // The 15 takes index 2 and pushes the cursor's node to index 3.
        list.InsertBeforeCurrent(Item(15));
        Assert(62, list.GetCursorIndex() == 3 && list.GetCurrent() == Item(2), "InsertBeforeCurrent should keep the cursor on its node");
        // Contents and Backwards walk with the list's own cursor and leave none behind, so each
        // later step has to set the cursor again.
        Assert(63, Contents(list) == std::vector<void*>({Item(0), Item(1), Item(15), Item(2), Item(3), Item(4)}),
               "Inserts should link the items in the expected order");
        Assert(64, Backwards(list) == std::vector<void*>({Item(4), Item(3), Item(2), Item(15), Item(1), Item(0)}),
               "The backward links should mirror the forward ones");

        // Index 2 holds the 15. Once it is gone the 2 moves up into that index, so the cursor's
        // number stays the same although its node changes.
        list.Seek(2);
        list.RemoveCurrent();
        Assert(65, list.GetCursorIndex() == 2 && list.GetCurrent() == Item(2) && list.GetCount() == 5,
               "RemoveCurrent should move the cursor to the next node with the same index");
        // The tail, 4, has no next node for the cursor to move to. What remains is 0, 1, 2, 3.
        list.Last();
        list.RemoveCurrent();
        Assert(66, !list.HasCursor() && list.GetCount() == 4 && list.Last() && list.GetCurrent() == Item(3),
               "Removing the tail should clear the cursor and make the previous node the tail");
        list.First();
        list.RemoveCurrent();
        Assert(67, list.GetCursorIndex() == 0 && list.GetCurrent() == Item(1) && list.First() && list.GetCurrent() == Item(1),
               "Removing the head should make the next node the head");
        // Clears the cursor, so the removal below has no target and the list must stay 1, 2, 3.
        list.Seek(-1);
        list.RemoveCurrent();
        Assert(68, list.GetCount() == 3, "RemoveCurrent without a cursor should do nothing");
        Assert(69, Backwards(list) == std::vector<void*>({Item(3), Item(2), Item(1)}), "Links should stay consistent after removals");

        list.Shrink(1);
        Assert(70, Contents(list) == std::vector<void*>({Item(1)}) && list.GetCount() == 1, "Shrink(1) should keep only the head");
        // A limit above the count has nothing to cut off.
        list.Shrink(5);
        Assert(71, list.GetCount() == 1, "Shrink should never raise the count");
        list.Reset();
        Assert(72, list.GetCount() == 0 && !list.First() && !list.HasCursor(), "Reset should empty the list");
    }

    void TestListDeleteCallback()
    {
        std::vector<void*> removed;
        s_removed = &removed;
        {
            vekDListVoidPtr list(&CollectRemoved, 77);
            for (intptr_t i = 1; i <= 4; ++i)
                list.Append(Item(i));
            // Index 1 is the item 2, so it leaves first, and Reset then passes 1, 3 and 4.
            list.Seek(1);
            list.RemoveCurrent();
            Assert(80, removed == std::vector<void*>({Item(2)}) && s_userData == 77,
                   "The delete callback should get the user data and the removed item");
            list.Reset();
            Assert(81, removed == std::vector<void*>({Item(2), Item(1), Item(3), Item(4)}),
                   "Reset should pass every item to the delete callback, head first");
            // Shows that the list can be used after Reset and still has its callback, and gives
            // the destructor an item to pass on.
            list.Append(Item(9));
        }
        Assert(82, removed.back() == Item(9) && removed.size() == 5, "Destroying the list should pass its items to the callback");
        // The vector is local, so the pointer must not outlive this function. CollectRemoved
        // accepts null.
        s_removed = nullptr;
    }

    void TestListIterator()
    {
        vekDListVoidPtr empty;
        // A new iterator stands before the first item, so Next has to be called before GetCurrent,
        // even for the first item.
        vekDListVoidPtrIT overEmpty(&empty);
        Assert(90, !overEmpty.Next() && overEmpty.GetCurrent() == nullptr, "The first Next over an empty list should be false");

        std::vector<void*> removed;
        s_removed = &removed;
        vekDListVoidPtr list(&CollectRemoved, 0);
        for (intptr_t i = 1; i <= 3; ++i)
            list.Append(Item(i));
        {
            vekDListVoidPtrIT it(&list);
            std::vector<void*> seen;
            while (it.Next())
            {
                seen.push_back(it.GetCurrent());
                // The item has been recorded already, since after the removal it can no longer be
                // read from the iterator as the current one.
                if (it.GetCurrent() == Item(2))
                    it.RemoveCurrent();
            }
            // The list's RemoveCurrent already moves its cursor to the following node. If the
            // iterator then stepped on once more, the 3 would be skipped.
            Assert(91, seen == std::vector<void*>({Item(1), Item(2), Item(3)}),
                   "After removing the second item the walk should go on with the third");
            Assert(92, removed == std::vector<void*>({Item(2)}) && Contents(list) == std::vector<void*>({Item(1), Item(3)}),
                   "RemoveCurrent should remove the item through the list");
            Assert(93, !it.Next(), "A finished walk should stay finished");
        }
        {
            // Remove every item, including the tail, in one walk.
            vekDListVoidPtrIT it(&list);
            int visits = 0;
            while (it.Next())
            {
                it.RemoveCurrent();
                ++visits;
            }
            Assert(94, visits == 2 && list.GetCount() == 0, "Removing each item during a walk should visit and remove all");
            // RemoveCurrent answers the list it works on, even when there is no item to remove.
            Assert(95, it.RemoveCurrent() == &list && list.GetCount() == 0, "RemoveCurrent after the walk should do nothing");
        }
        s_removed = nullptr;
    }

    // Goes by the result of First and Next rather than by the items, so a stored null such as
    // Item(0) doesn't end the walk early. The walk moves the list's cursor, which is why the list
    // isn't const, and ends with no cursor.
    static std::vector<void*> Contents(vekDListVoidPtr& list)
    {
        std::vector<void*> items;
        for (bool more = list.First(); more; more = list.Next())
            items.push_back(list.GetCurrent());
        return items;
    }

    // Uses only Last and Prev, so comparing it with Contents reveals a backward link that an
    // insertion or removal failed to update.
    static std::vector<void*> Backwards(vekDListVoidPtr& list)
    {
        std::vector<void*> items;
        for (bool more = list.Last(); more; more = list.Prev())
            items.push_back(list.GetCurrent());
        return items;
    }
};

VEK_REGISTER_UTEST(vekStackUTest);
