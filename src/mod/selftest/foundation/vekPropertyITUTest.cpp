// Walks over a property collection, forwards, backwards and read-only.

#include "vekProperty.h"
#include "vekPropertyCO.h"
#include "vekPropertyIT.h"
#include "vekUTest.h"

// Walks property collections with an iterator that starts outside the collection and moves by Next
// or Prev before a property can be read. Run does a short walk over mixed types, then two walks
// over a hundred equal entries, one in each direction. IsLast depends on the direction: it holds
// at the highest position going forwards and at 0 going backwards. Each test builds its own
// collection, so neither depends on the other.
class vekPropertyITUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestMixedWalk();
        TestLongWalks();
        return HasPassed();
    }

private:
    void TestMixedWalk()
    {
        vekPropertyCO properties;
        // Prop2 goes in before Prop1, so a collection that sorted by name would fail the order
        // check.
        properties.Add(vekProperty("Prop2", "String Value"));
        properties.Add(vekProperty("Prop1", 5));
        properties.Add(vekProperty("Prop3", true));
        properties.Add(vekProperty("Prop4", 10.0));

        vekPropertyIT it(&properties);
        Assert(1, it.GetPosition() == -1 && it.GetProperty() == nullptr, "The position should be -1 before the first Next");
        const char* const names[] = {"Prop2", "Prop1", "Prop3", "Prop4"};
        const char* const values[] = {"String Value", "5", "true", "10.0000000000000000"};
        int step = 0;
        bool inOrder = true;
        int lastAt = -1;
        while (it.Next())
        {
            const vekProperty* property = it.GetProperty();
            // The test step < 4 stands before the array look-ups, so a walk that runs too long
            // fails the check instead of reading past names and values.
            inOrder = inOrder && step < 4 && property->GetName() == names[step] && property->GetValueText() == values[step];
            if (it.IsLast())
                lastAt = step;
            ++step;
        }
        Assert(2, inOrder && step == 4, "The names and values should come back in the order they were added");
        Assert(3, lastAt == 3, "IsLast should hold at Prop4");

        const vekPropertyCO& readOnly = properties;
        // An iterator made from a const collection answers null from GetProperty, so code given
        // such a walk must use GetConstProperty. Comparing with GetAt(0) shows that it hands out
        // the stored property itself, not a copy.
        vekPropertyIT constIt(&readOnly);
        constIt.Next();
        Assert(4, constIt.GetConstProperty() == properties.GetAt(0) && constIt.GetProperty() == nullptr,
               "A read-only walk should give the properties through GetConstProperty only");

        properties.Reset();
        // The operands run left to right: the collection is already empty when the old iterator is
        // reset, and Next must then fail at once.
        Assert(5, properties.GetCount() == 0 && it.Reset() == 0 && !it.Next(), "Reset of the collection should give count 0");
    }

    void TestLongWalks()
    {
        vekPropertyCO properties;
        // Equal names are all kept, so positions, not names, tell these entries apart.
        for (int i = 0; i < 100; ++i)
            properties.Add(vekProperty("Prop", "PropTest"));

        vekPropertyIT forward(&properties);
        bool allText = true;
        int lastAt = -1;
        int steps = 0;
        while (forward.Next())
        {
            const vekProperty* property = forward.GetProperty();
            allText = allText && property->GetType() == vekProperty::TYPE_STRING && property->GetString() == "PropTest";
            if (forward.IsLast())
                lastAt = forward.GetPosition();
            ++steps;
        }
        Assert(10, allText && steps == 100, "A forward walk should see type 8 and \"PropTest\" at each of the 100 steps");
        Assert(11, lastAt == 99, "IsLast should hold at position 99 going forwards");

        vekPropertyIT backward(&properties);
        lastAt = -1;
        steps = 0;
        // The first Prev on a fresh iterator has to land on the last property, position 99, for
        // the walk to take 100 steps and end at 0.
        while (backward.Prev())
        {
            if (backward.IsLast())
                lastAt = backward.GetPosition();
            // Leaving on a mismatch skips the increment, so steps stays below 100 and check 12
            // reports it.
            if (backward.GetConstProperty() != properties.GetAt(backward.GetPosition()))
                break;
            ++steps;
        }
        Assert(12, steps == 100 && lastAt == 0, "A backward walk should end with IsLast at position 0");
    }
};

VEK_REGISTER_UTEST(vekPropertyITUTest);
