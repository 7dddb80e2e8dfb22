// The method set: no duplicates, removing (also from an empty set and of absent methods),
// positions, the current method following removals, intersection order and current
// method, equality, and the method names.

#include "vekMeasMethodSet.h"
#include "vekString.h"
#include "vekUTest.h"

namespace {
// Checks the set through a common starting point: Fill gives AUTO, TOUCH, HELIX and CURVE at
// indices 0 to 3 with TOUCH as the current method. The tests then remove, intersect or compare and
// look at both the positions and the current method, since a removal can shift the one and drop
// the other. The last test covers the free functions between codes and names, which the other
// tests use for their messages.
template <class... Args>
vekString Say(const char* format, Args... args)
{
    vekString text;
    text.Format(format, args...);
    return text;
}

// Clearing first makes the result independent of what the set held. The current method is chosen
// last, once TOUCH is in the set.
void Fill(vekMeasMethodSet& set)
{
    set.Clear();
    set.Add(vekMeasMethod::AUTO);
    set.Add(vekMeasMethod::TOUCH);
    set.Add(vekMeasMethod::HELIX);
    set.Add(vekMeasMethod::CURVE);
    set.SetCurrent(vekMeasMethod::TOUCH);
}
} // namespace

class vekMeasMethodSetUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestAddRemove();
        TestCurrent();
        TestIntersect();
        TestNames();
        return HasPassed();
    }

private:
    void TestAddRemove()
    {
        vekMeasMethodSet set;
        Assert(m_check++, !set.Remove(vekMeasMethod::AUTO), "Removed a method from an empty set");
        Assert(m_check++, !set.HasCurrent() && set.GetCurrentIndex() == -1, "A new set has a current method");
        Fill(set);
        // A refused duplicate answers false and leaves the count at 4.
        Assert(m_check++, !set.Add(vekMeasMethod::HELIX) && set.GetCount() == 4, "A duplicate was added");
        const int order[] = {vekMeasMethod::AUTO, vekMeasMethod::TOUCH, vekMeasMethod::HELIX, vekMeasMethod::CURVE};
        for (int i = 0; i < 4; ++i)
            Assert(m_check++, set.IndexOf(order[i]) == i, Say("%s is not at index %d", MeasMethodToText(order[i]), i));
        Assert(m_check++, set.Remove(vekMeasMethod::CURVE) && set.GetCount() == 3, "Removing a method");
        Assert(m_check++, !set.Remove(vekMeasMethod::CURVE) && set.GetCount() == 3, "Removing an absent method");
    }

    // The current index follows its method when an earlier one goes and is cleared when the
    // current method itself goes.
    void TestCurrent()
    {
        struct Case
        {
            int removed;
            bool hasCurrent;
            int current;
        };
        // Removing AUTO moves TOUCH from index 1 to 0, so a current index left at 1 would point to
        // HELIX. Removing CURVE lies behind it and shifts nothing. Removing TOUCH itself leaves no
        // current method, and GetCurrent then answers AUTO, so HasCurrent is needed to tell that
        // from a real AUTO.
        const Case cases[] = {{vekMeasMethod::AUTO, true, vekMeasMethod::TOUCH},
                              {vekMeasMethod::CURVE, true, vekMeasMethod::TOUCH},
                              {vekMeasMethod::TOUCH, false, vekMeasMethod::AUTO}};
        for (const Case& c : cases)
        {
            vekMeasMethodSet set;
            Fill(set);
            set.Remove(c.removed);
            Assert(m_check++, set.HasCurrent() == c.hasCurrent && set.GetCurrent() == c.current,
                   Say("After removing %s the current method is %s", MeasMethodToText(c.removed),
                                     set.HasCurrent() ? MeasMethodToText(set.GetCurrent()) : "none"));
        }
        vekMeasMethodSet set;
        Fill(set);
        // A failed SetCurrent does not keep the old choice: TOUCH was current before the call and
        // nothing is afterwards.
        Assert(m_check++, set.SetCurrent(7) == -1 && !set.HasCurrent(), "An absent code became current");
    }

    void TestIntersect()
    {
        vekMeasMethodSet first, second, result;
        Fill(first);
        Fill(second);
        second.Remove(vekMeasMethod::HELIX);
        Assert(m_check++, first.Intersect(second, result) == 3, "The intersection should hold 3 methods");
        // The second column is the index in the result, with -1 for absent. HELIX drops out, so
        // CURVE closes the gap and moves from 3 to 2.
        const int expected[][2] = {{vekMeasMethod::AUTO, 0}, {vekMeasMethod::TOUCH, 1}, {vekMeasMethod::HELIX, -1},
                                   {vekMeasMethod::CURVE, 2}};
        for (const auto& e : expected)
            Assert(m_check++, result.IndexOf(e[0]) == e[1],
                   Say("%s is at %d, expected %d", MeasMethodToText(e[0]), result.IndexOf(e[0]), e[1]));
        Assert(m_check++, result.HasCurrent() && result.GetCurrent() == vekMeasMethod::TOUCH,
               "The intersection did not take the current method");
        Assert(m_check++, !(first == second), "Sets of different methods compare equal");
        // One set came about by removal and the other by intersection, so equality must rest on
        // the contents and not on how they were reached.
        Assert(m_check++, second == result, "Sets of the same methods compare unequal");

        // Neither current method in the result: TOUCH when present.
        vekMeasMethodSet a, b, common;
        a.Add(vekMeasMethod::HELIX);
        a.Add(vekMeasMethod::TOUCH);
        // HELIX is current in the first set but missing from the second, so it cannot carry over
        // into the result.
        a.SetCurrent(vekMeasMethod::HELIX);
        b.Add(vekMeasMethod::TOUCH);
        a.Intersect(b, common);
        Assert(m_check++, common.HasCurrent() && common.GetCurrent() == vekMeasMethod::TOUCH,
               "Without a shared current method the result's current method should be TOUCH");
    }

    void TestNames()
    {
        struct Case
        {
            const char* text;
            int code;
        };
        // Upper and lower case are treated alike, and an unknown word such as "spiral" gives 0,
        // the code of AUTO.
        const Case cases[] = {{"helix", 1}, {"HELIX", 1}, {"Curve", 2}, {"touch", 3}, {"auto", 0}, {"spiral", 0}, {"", 0}};
        for (const Case& c : cases)
            Assert(m_check++, MeasMethodFromText(c.text) == c.code, Say("\"%s\" gave a wrong code", c.text));
        // A null pointer is valid input and must be caught before any comparison of the text.
        Assert(m_check++, MeasMethodFromText(nullptr) == 0, "No text should give AUTO");
        const char* const names[] = {"AUTO", "HELIX", "CURVE", "TOUCH", "AUTO", "AUTO"};
        // Codes outside 0 to 3, here 7 and -1, are named AUTO, so a name alone does not prove that
        // the code was valid.
        const int codes[] = {0, 1, 2, 3, 7, -1};
        for (int i = 0; i < 6; ++i)
            AssertText(m_check++, vekString(MeasMethodToText(codes[i])), names[i],
                       Say("Name of code %d", codes[i]));
    }

    int m_check = 0;
};

VEK_REGISTER_UTEST(vekMeasMethodSetUTest);
