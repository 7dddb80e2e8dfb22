// The method collection: order kept by adding and appending (also across pages), equality
// by count and order, removing from the end and from inside, inserting after an index,
// assigning, emptying and shrinking.

#include "vekMeasMethodCO.h"
#include "vekString.h"
#include "vekUTest.h"

#include <initializer_list>
#include <string>

namespace {
// Exercises the collection by comparing short strings instead of single elements. Make fills a
// collection from method codes and Codes turns it back into one letter per method, so {0, 3, 1, 2}
// reads "ATHC" and a wrong order shows in the message. Say formats the messages for the
// table-driven cases. The tests build their own collections and share just the running check
// number.
template <class... Args>
vekString Say(const char* format, Args... args)
{
    vekString text;
    text.Format(format, args...);
    return text;
}

vekMeasMethodCO Make(std::initializer_list<int> codes)
{
    vekMeasMethodCO methods;
    for (int code : codes)
        methods.Add(vekMeasMethod(code));
    return methods;
}

// The first letters of AUTO, HELIX, CURVE and TOUCH differ, so one letter is enough to identify a
// method. A new name that starts with one of them would make the strings ambiguous.
vekString Codes(const vekMeasMethodCO& methods)
{
    std::string text;
    for (int i = 0; i < methods.GetCount(); ++i)
        text += MeasMethodToText(methods.GetAt(i)->GetCode())[0];
    return vekString(text.c_str());
}
} // namespace

class vekMeasMethodCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestOrderAndEquality();
        TestAppend(10);
        TestAppend(350);
        TestRemoveAndInsert();
        TestResetAndShrink();
        return HasPassed();
    }

private:
    void TestOrderAndEquality()
    {
        const vekMeasMethodCO methods = Make({0, 3, 1, 2});
        AssertText(m_check++, Codes(methods), "ATHC", "Added methods are not kept in order");
        // The valid indices are 0 to 3, so this tries the first index past either end.
        Assert(m_check++, methods.GetAt(4) == nullptr && methods.GetAt(-1) == nullptr,
               "An index outside the collection gives a method");
        vekMeasMethodCO shorter = Make({0, 3, 1});
        Assert(m_check++, !(methods == shorter), "Collections of different counts compare equal");
        shorter.Add(vekMeasMethod(2));
        Assert(m_check++, methods == shorter, "Equal collections compare unequal");
        Assert(m_check++, !(Make({0, 3, 1, 2}) == Make({0, 1, 3, 2})), "The same methods in another order compare equal");
        vekMeasMethodCO copy(methods);
        Assert(m_check++, copy == methods, "A copy differs from its original");
        // The target starts with a method of its own, which would remain in front if Assign
        // appended.
        vekMeasMethodCO assigned = Make({0});
        assigned.Assign(methods);
        AssertText(m_check++, Codes(assigned), "ATHC", "Assign did not replace the methods");
    }

    void TestAppend(int n)
    {
        vekMeasMethodCO lhs, rhs, expected;
        for (int i = 0; i < n; ++i)
        {
            lhs.Add(vekMeasMethod(vekMeasMethod::AUTO));
            rhs.Add(vekMeasMethod(vekMeasMethod::TOUCH));
        }
        expected.AddAll(lhs);
        expected.AddAll(rhs);
        // From here on lhs holds 2 * n methods, which the next two checks rely on.
        Assert(m_check++, lhs.AddAll(rhs) == n, "AddAll does not answer the other's count");
        Assert(m_check++, lhs == expected, Say("Appending %d methods lost the order", n));
        // Source and target are the same object, so the count to append must be fixed before it
        // grows. With n = 10, lhs holds 20, the call answers 20 and 40 remain. The && makes sure
        // the count is read after the append.
        Assert(m_check++, lhs.AddAll(lhs) == 2 * n && lhs.GetCount() == 4 * n,
               "Appending a collection to itself did not double it");
    }

    void TestRemoveAndInsert()
    {
        // The insert table further down uses the same struct, where removeAt is the index to
        // insert after.
        struct Case
        {
            const char* name;
            int removeAt;
            const char* expected;
        };
        const Case removals[] = {{"last", 3, "ATH"}, {"inner", 1, "AHC"}, {"first", 0, "THC"},
                                 {"beyond the end", 4, "ATHC"}, {"negative", -1, "ATHC"}};
        for (const Case& c : removals)
        {
            vekMeasMethodCO methods = Make({0, 3, 1, 2});
            methods.RemoveAt(c.removeAt);
            AssertText(m_check++, Codes(methods), c.expected, Say("Removing the %s method", c.name));
        }
        vekMeasMethodCO all = Make({0, 3, 1, 2});
        // Counting down keeps the remaining indices valid; counting up would skip methods as the
        // later ones move forward.
        for (int i = 3; i >= 0; --i)
            all.RemoveAt(i);
        Assert(m_check++, all.GetCount() == 0, "Removing every index from the last left methods behind");

        // The new method lands at index + 1: after 0 in "THC" gives "TAHC", and -1 puts it in
        // front. An index beyond the end appends, so 9 gives the same as 2.
        const Case inserts[] = {{"after the last", 2, "THCA"}, {"after the first", 0, "TAHC"},
                                {"at the front", -1, "ATHC"}, {"beyond the end", 9, "THCA"}};
        for (const Case& c : inserts)
        {
            vekMeasMethodCO methods = Make({3, 1, 2});
            methods.InsertAfter(c.removeAt, vekMeasMethod(vekMeasMethod::AUTO));
            AssertText(m_check++, Codes(methods), c.expected, Say("Inserting %s", c.name));
        }
        vekMeasMethodCO empty;
        // Index 3 does not exist here, yet the method is still taken and becomes the first.
        empty.InsertAfter(3, vekMeasMethod(vekMeasMethod::CURVE));
        AssertText(m_check++, Codes(empty), "C", "Inserting into an empty collection");
    }

    void TestResetAndShrink()
    {
        vekMeasMethodCO methods = Make({2, 3, 1, 2});
        // Shrink sets an upper limit on the count, so 250 must neither remove nor add anything.
        methods.Shrink(250);
        AssertText(m_check++, Codes(methods), "CTHC", "Shrinking above the count changed the collection");
        methods.Shrink(1);
        AssertText(m_check++, Codes(methods), "C", "Shrinking to 1 did not keep only the first method");
        methods.Reset();
        Assert(m_check++, methods.GetCount() == 0, "Reset left methods behind");
        methods.Add(vekMeasMethod(vekMeasMethod::HELIX));
        AssertText(m_check++, Codes(methods), "H", "A reset collection does not take new methods");
    }

    int m_check = 0;
};

VEK_REGISTER_UTEST(vekMeasMethodCOUTest);
