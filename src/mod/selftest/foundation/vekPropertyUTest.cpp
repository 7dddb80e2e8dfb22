// Named typed values: construction, conversions, value texts, comparison, copies,
// ownership of texts and smart pointers, and saving and loading.

#include "vekClassInfo.h"
#include "vekProperty.h"
#include "vekPropertyCO.h"
#include "vekRefCountedBase.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekSmartPTR.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekValueFormat.h"

#include <memory>

namespace
{
// Number of SharedThing objects alive: the constructor adds one and the destructor takes one away.
// TestOwnership sets it to 0 before its own count, since TestEquality creates such an object too.
int s_sharedAlive = 0;

// A reference-counted object whose lifetime can be watched from outside through s_sharedAlive,
// which shows whether the last release really destroyed it.
class SharedThing : public vekRefCountedBase
{
public:
    SharedThing() { ++s_sharedAlive; }
    ~SharedThing() override { --s_sharedAlive; }
};

// Sets both options explicitly, so checks using it do not rest on the defaults of a new format.
// The flag is passed on as 1 or 0.
vekValueFormat Format(bool boolsAsNumbers, int precision)
{
    vekValueFormat format;
    format.SetBoolsAsNumbers(boolsAsNumbers ? 1 : 0);
    format.SetPrecision(precision);
    return format;
}

// The text of the named child of a saved section, or "" when missing.
vekString ChildText(const vekUTestDataNode* section, const char* name)
{
    // A null section is accepted and gives "", so a failed look-up further up ends in a failed
    // comparison, not a crash. A missing child and a child with an empty text look the same here.
    const vekUTestDataNode* child = section ? section->FindChild(name) : nullptr;
    return child ? child->GetText() : vekString();
}
} // namespace

// Checks named values that hold one type at a time, alone and in a collection. Run goes from
// construction and texts through conversions, comparison and copying to ownership, saving and
// look-ups; each group builds its own properties. The operations differ in what they keep: Assign
// keeps the target's name, SetValueFrom keeps name and type, and CopyFrom replaces both. The typed
// getters GetString, GetObject and GetSmartPointer answer nothing for another type, while GetInt,
// GetDouble and GetBool convert.
class vekPropertyUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestConstruction();
        TestValueTexts();
        TestConversions();
        TestEquality();
        TestCopies();
        TestOwnership();
        TestSaveAndLoad();
        TestCollection();
        return HasPassed();
    }

private:
    void TestConstruction()
    {
        const vekProperty empty;
        Assert(1, empty.GetName().IsEmpty() && empty.GetType() == vekProperty::TYPE_EMPTY, "A default property should be nameless and empty");
        int object = 0;
        const vekProperty text("P", "abc");
        const vekProperty number("P", 5);
        const vekProperty real("P", 2.5);
        const vekProperty truth("P", true);
        const vekProperty pointer("P", static_cast<void*>(&object));
        // The codes are compared as plain numbers because they are also written to saved data,
        // where TestSaveAndLoad expects "4" for a double. Changing a code would change the meaning
        // of existing data. The full set used here is 0 empty, 1 truth value, 2 integer, 4 double,
        // 8 text, 16 object and 32 smart pointer.
        Assert(2, text.GetType() == 8 && number.GetType() == 2 && real.GetType() == 4 && truth.GetType() == 1 && pointer.GetType() == 16,
               "Each constructor should give its type code");
        // GetString does not convert: an integer property gives an empty text here, although
        // GetValueText would give "5".
        Assert(3, SameText(text.GetString(), "abc") && pointer.GetObject() == &object && number.GetObject() == nullptr &&
                      number.GetString().IsEmpty() && number.GetSmartPointer() == nullptr,
               "The typed getters should answer the held value, or nothing for another type");
        Assert(4, vekProperty("Named").GetType() == 0 && SameText(vekProperty("Named").GetName(), "Named"), "A named property should start empty");
    }

    void TestValueTexts()
    {
        // One property with its expected text in three forms: plain without a format, words6 with
        // truth values as words and 6 decimals, numbers4 with truth values as 1 or 0 and 4
        // decimals.
        struct Case
        {
            vekProperty property;
            const char* plain;
            const char* words6;
            const char* numbers4;
        };
        // Precision counts decimals, not significant digits, so 0.0123 with 4 gives "0.0123". The
        // plain form has 16 decimals, enough to show that 5.2 has no exact binary form:
        // "5.2000000000000002". Integers and texts ignore the format, and types without a text
        // give "#type-error#" in all three forms.
        const Case cases[] = {
            {vekProperty("I", 2), "2", "2", "2"},
            {vekProperty("D", 5.2), "5.2000000000000002", "5.200000", "5.2000"},
            {vekProperty("D", 0.0123), "0.0123000000000000", "0.012300", "0.0123"},
            {vekProperty("B", true), "true", "true", "1"},
            {vekProperty("B", false), "false", "false", "0"},
            {vekProperty("S", "text"), "text", "text", "text"},
            {vekProperty("E"), "#type-error#", "#type-error#", "#type-error#"},
            {vekProperty("O", static_cast<void*>(nullptr)), "#type-error#", "#type-error#", "#type-error#"},
        };
        // Eight cases use checks 10 to 17, so two more rows fit before check 20.
        int check = 10;
        for (const Case& c : cases)
        {
            vekString message;
            message.Format("The value texts of %s should be \"%s\", \"%s\" and \"%s\"", c.property.GetName().GetString(), c.plain,
                           c.words6, c.numbers4);
            Assert(check++,
                   c.property.GetValueText().CompareWithCase(c.plain) &&
                       c.property.GetValueText(Format(false, 6)).CompareWithCase(c.words6) &&
                       c.property.GetValueText(Format(true, 4)).CompareWithCase(c.numbers4),
                   message);
        }
        const vekProperty small("D", 0.0123);
        AssertText(20, small.GetValueText(Format(false, 5)), "0.01230", "0.0123 with precision 5 should give \"0.01230\"");
        const vekValueFormat fresh;
        // A new format is not the same as no format: it gives 8 decimals, while GetValueText
        // without one gives 16.
        Assert(21, fresh.GetBoolsAsNumbers() == 0 && fresh.GetPrecision() == 8, "A new format should give words and precision 8");
        // One digit, a separator and 16 decimals make 18 characters. The length is compared, not
        // the text, because the separator depends on the locale.
        Assert(22, vekProperty("D", 1.5).GetLocalValueText().Length() == 18, "The local value text should keep the 16 decimals");
    }

    void TestConversions()
    {
        // The negative value tells truncation from rounding down: -5.9 gives -5, where rounding
        // down would give -6.
        Assert(30, vekProperty("D", 5.05).GetInt() == 5 && vekProperty("D", -5.9).GetInt() == -5, "GetInt of a double should truncate towards zero");
        // Exact comparison works here because the text and the literal name the same decimal
        // number and must both become the nearest double.
        Assert(31, vekProperty("S", "5.05").GetDouble() == 5.05, "GetDouble of the text \"5.05\" should give 5.05");
        Assert(32, vekProperty("S", "42").GetInt() == 42 && vekProperty("S", "").GetInt() == 0 && vekProperty("S", "abc").GetInt() == 0,
               "GetInt of a text should read its integer, 0 when there is none");
        // The integer 7 goes through its text "7" to 7.0. An empty property has the text
        // "#type-error#", which holds no number, so the result is 0.0.
        Assert(33, vekProperty("I", 7).GetDouble() == 7.0 && vekProperty("E").GetDouble() == 0.0, "GetDouble should read the value text");
        Assert(34, vekProperty("I", 3).GetBool() && !vekProperty("I", 0).GetBool() && vekProperty("S", "yes").GetBool() &&
                       !vekProperty("S", "no").GetBool() && vekProperty("B", true).GetBool(),
               "GetBool should read the value text as a truth value");
        // A truth value does not convert to an integer: true gives 0 here, not 1. Use GetBool for
        // such a property, since 0 from GetInt does not mean false.
        Assert(35, vekProperty("B", true).GetInt() == 0 && vekProperty("O", static_cast<void*>(nullptr)).GetInt() == 0,
               "GetInt of other types should answer 0");
    }

    void TestEquality()
    {
        int object = 0;
        SharedThing* thing = new SharedThing();
        // The smart pointer takes charge of the new object, so nothing here deletes it. The
        // properties in the table below add their own references, which go when the table does.
        const vekSmartPTR shared(thing);
        struct Case
        {
            vekProperty a;
            vekProperty b;
            bool equal;
            const char* what;
        };
        // Names and texts compare ignoring case, but the type must match, so "5" and 5 differ. The
        // gap of 1e-12 is far above the spacing of doubles near 1, about 2.2e-16, so the two
        // values are really distinct and a comparison with a tolerance would fail this row. Two
        // smart-pointer properties are unequal even when they share one object, unlike plain
        // object pointers.
        const Case cases[] = {
            {vekProperty("Name", 5), vekProperty("NAME", 5), true, "names differing in case with equal values"},
            {vekProperty("P", "5"), vekProperty("P", 5), false, "a text and an integer of the same name"},
            {vekProperty("P", "Abc"), vekProperty("P", "aBC"), true, "texts equal ignoring case"},
            {vekProperty("P", 1.0), vekProperty("P", 1.0 + 1e-12), false, "doubles that differ at all"},
            {vekProperty("P", true), vekProperty("P", true), true, "equal truth values"},
            {vekProperty("P"), vekProperty("P"), true, "two empty properties"},
            {vekProperty("P", static_cast<void*>(&object)), vekProperty("P", static_cast<void*>(&object)), true, "the same object"},
            {vekProperty("P", shared), vekProperty("P", shared), false, "smart pointers"},
            {vekProperty("P", 1), vekProperty("Q", 1), false, "different names"},
        };
        int check = 40;
        for (const Case& c : cases)
        {
            vekString message;
            message.Format("IsEqual should answer %s for %s", c.equal ? "true" : "false", c.what);
            // IsNotEqual is tested on the same pair because it must be the exact opposite of
            // IsEqual, also for smart pointers.
            Assert(check++, c.a.IsEqual(c.b) == c.equal && c.a.IsNotEqual(c.b) != c.equal, message);
        }
    }

    void TestCopies()
    {
        vekProperty source("Source", "text");
        vekProperty target("Target", 3);
        target.Assign(source);
        // The source changes after the assignment: a target that merely shared the text buffer
        // would now read "changed".
        source.SetString("changed");
        Assert(50, SameText(target.GetName(), "Target") && target.GetType() == 8 && SameText(target.GetString(), "text"),
               "Assign should take a copy of the value and keep the name");

        vekProperty copy(source);
        Assert(51, SameText(copy.GetName(), "Source") && SameText(copy.GetString(), "changed"), "The copy constructor should take name and value");
        // Unlike Assign, CopyFrom also takes the name, so "Source" becomes "Empty" and the old
        // text is dropped.
        copy.CopyFrom(vekProperty("Empty"));
        Assert(52, SameText(copy.GetName(), "Empty") && copy.GetType() == 0, "CopyFrom of an empty property should give an empty copy");

        vekProperty number("N", 1);
        // SetValueFrom converts to the type the target already has: the text "17" becomes the
        // integer 17, the double 2.5 becomes its 16-decimal text, and the integer 4 becomes true.
        number.SetValueFrom(vekProperty("S", "17"));
        vekProperty text("T", "x");
        text.SetValueFrom(vekProperty("D", 2.5));
        vekProperty truth("B", false);
        truth.SetValueFrom(vekProperty("I", 4));
        Assert(53, SameText(number.GetName(), "N") && number.GetType() == 2 && number.GetInt() == 17 && text.GetType() == 8 &&
                       SameText(text.GetString(), "2.5000000000000000") && truth.GetType() == 1 && truth.GetBool(),
               "SetValueFrom should keep name and type and convert the other's value");

        vekProperty self("Self", "me");
        // The argument may refer to the text the property itself holds, so the setter must not
        // release the old value before it has taken the new one. Assign to itself in the next step
        // runs the same risk.
        self.SetString(self.GetString());
        self.Assign(self);
        AssertText(54, self.GetString(), "me", "Assigning a property's own value should keep it");
    }

    void TestOwnership()
    {
        s_sharedAlive = 0;
        {
            // The reference count follows the steps of this block: 1 for holder, 2 with property,
            // 3 with copy, 2 after SetInt, 1 after ClearValue, and 0 when holder leaves the block.
            const vekSmartPTR holder(new SharedThing());
            vekProperty property("S", holder);
            Assert(60, property.GetType() == 32 && property.GetSmartPointer() && property.GetSmartPointer()->Get() == holder.Get() &&
                           holder.Get()->GetRefCount() == 2,
                   "A smart-pointer property should hold its own reference to the object");
            vekProperty copy(property);
            Assert(61, holder.Get()->GetRefCount() == 3, "A copy should hold a further reference");
            // Setting another type must drop the reference by itself, since callers need not call
            // ClearValue first.
            property.SetInt(1);
            Assert(62, holder.Get()->GetRefCount() == 2 && property.GetSmartPointer() == nullptr,
                   "A new value should release the smart pointer");
            copy.ClearValue();
            Assert(63, holder.Get()->GetRefCount() == 1 && copy.GetType() == 0, "ClearValue should release the smart pointer and empty the property");
        }
        // Checked outside the block, because holder keeps the object alive until the block ends.
        Assert(64, s_sharedAlive == 0, "The shared object should go with its last reference");

        vekProperty text("T", "abc");
        text.SetString("def");
        text.SetDouble(1.0);
        text.ClearValue();
        // ClearValue does not empty a property of every type. A smart pointer is released and the
        // type becomes 0, but a double keeps both its type 4 and its value 1.0, so do not use the
        // call as a general reset.
        Assert(65, text.GetType() == 4 && text.GetDouble() == 1.0, "ClearValue should leave a double to the next setter");
    }

    void TestSaveAndLoad()
    {
        vekPropertyCO properties;
        properties.Add(vekProperty("Prop4", 10.0));
        properties.Add(vekProperty("Flag", true));
        properties.Add(vekProperty("Count", -3));
        // The "<" has a meaning of its own in XML, so the text must survive saving without being
        // taken for markup.
        properties.Add(vekProperty("Text", "a < b"));
        int object = 0;
        // The order of adding matters: the checks below address the object property as position 4
        // and the empty one as position 5.
        properties.Add(vekProperty("Object", static_cast<void*>(&object)));
        properties.Add(vekProperty("Empty"));

        vekUTestDataSaver writer("vekXMLTree");
        {
            vekSessionSaver saver(&writer);
            // The first property is saved by itself and again as part of the collection, so the
            // single form and the nested form can be checked separately.
            saver.SaveObject(properties.GetAt(0), "");
            saver.SaveObject(&properties, "List");
        }
        // Tree children count from 1, while GetAt and LoadObject count from 0. The single property
        // is therefore child 1 here and object 0 for the loader, and the object property at
        // GetAt(4) is child 5 of the list.
        const vekUTestDataNode* single = writer.GetRoot().GetChildAt(1);
        // The double is saved as "10", not as its value text with 16 decimals, so the saved form
        // is separate from GetValueText.
        Assert(70, single && SameText(single->GetName(), "vekProperty") && single->GetChildCount() == 3 &&
                       SameText(single->GetChildAt(1)->GetName(), "PropertyName") && SameText(ChildText(single, "PropertyName"), "Prop4") &&
                       SameText(ChildText(single, "PropertyType"), "4") && SameText(ChildText(single, "PropertyValue"), "10"),
               "A double property should be saved as name, type 4 and value");
        const vekUTestDataNode* list = writer.GetRoot().GetChildAt(2);
        Assert(71, list && SameText(list->GetName(), "vekPropertyCO") && list->GetChildCount() == 6 &&
                       SameText(ChildText(list->GetChildAt(5), "PropertyValue"), "0"),
               "The collection should hold one vekProperty section per property, objects saved as 0");

        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        // The caller owns what LoadObject returns. The cast pointer is null if another class was
        // loaded, and is valid just as long as the owning pointer.
        std::unique_ptr<vekClassBase> loadedSingle(loader.LoadObject(0));
        const auto* property = dynamic_cast<vekProperty*>(loadedSingle.get());
        Assert(72, property && property->IsEqual(*properties.GetAt(0)), "The saved property should load with name, type and value");

        std::unique_ptr<vekClassBase> loadedList(loader.LoadObject(1));
        const auto* loaded = dynamic_cast<vekPropertyCO*>(loadedList.get());
        Assert(73, loaded && loaded->GetCount() == 6, "The collection should load every property");
        // A failed Assert does not stop the test, so the count is tested again before the loaded
        // properties are used.
        if (loaded && loaded->GetCount() == 6)
        {
            // Position 4 is left out, because an object pointer does not come back as saved; check
            // 75 covers it.
            Assert(74, loaded->GetAt(1)->IsEqual(*properties.GetAt(1)) && loaded->GetAt(2)->IsEqual(*properties.GetAt(2)) &&
                           loaded->GetAt(3)->IsEqual(*properties.GetAt(3)) && loaded->GetAt(5)->IsEqual(*properties.GetAt(5)),
                   "Truth values, integers, texts and empty properties should load as saved");
            // An address means nothing after loading, so "0" was saved in its place. The type 16
            // survives, the pointer does not.
            Assert(75, loaded->GetAt(4)->GetType() == 16 && loaded->GetAt(4)->GetObject() == nullptr,
                   "An object property should load as a null object pointer");
        }
        // Comparing addresses shows that looking up the name gives the same class information that
        // the objects themselves report.
        Assert(76, vekClassInfo::Find("vekProperty") == properties.GetAt(0)->GetClassInfo() &&
                       vekClassInfo::Find("vekPropertyCO") == properties.GetClassInfo(),
               "vekProperty and vekPropertyCO should be registered by their class names");
    }

    void TestCollection()
    {
        vekPropertyCO properties;
        properties.Add(vekProperty("A", 1));
        properties.Add(vekProperty("B"));
        properties.Add(vekProperty("C", "three"));
        // "A" and "a" count as the same name, yet both are kept. Look-ups give the one added
        // first, at position 0.
        properties.Add(vekProperty("a", 9));
        Assert(80, properties.IndexOf("a") == 0 && properties.Find("c") == properties.GetAt(2) && properties.Find("Z") == nullptr &&
                       properties.GetByName("B") == properties.GetAt(1),
               "Look-ups should find the first property of a name ignoring case, null when none has it");
        properties.RemoveAt(0);
        // Moving entries down must carry name and type along, even from an empty property. A move
        // that kept the target's name or type would leave "A" or an integer at position 0.
        Assert(81, properties.GetCount() == 3 && SameText(properties.GetAt(0)->GetName(), "B") && properties.GetAt(0)->GetType() == 0 &&
                       SameText(properties.GetAt(1)->GetString(), "three") && properties.GetAt(2)->GetInt() == 9,
               "Removing the first property should move the empty second one whole into its place");
        // The valid positions are now 0 to 2, so 7 lies outside, and GetAt(3) is the first
        // position that gives null.
        properties.RemoveAt(7);
        Assert(82, properties.GetCount() == 3 && properties.GetAt(3) == nullptr, "RemoveAt outside the collection should change nothing");

        vekPropertyCO copy(properties);
        Assert(83, copy.IsEqual(properties) && properties.IsEqual(copy), "A copied collection should equal its source");
        copy.Add(vekProperty("Extra", 1));
        // Equality is not symmetric: the left collection compares its own properties. With 3
        // against 4 entries all three find a partner, but the other way round "Extra" has none.
        // Compare both ways, or the counts too, when the collections must match in full.
        Assert(84, properties.IsEqual(copy) && !copy.IsEqual(properties), "Only this collection's properties should be compared");
        // The copy holds properties of its own, so this change turns its empty "B" into an integer
        // and leaves the source as it was.
        copy.GetAt(0)->SetInt(5);
        Assert(85, !properties.IsEqual(copy), "A changed property should make the collections differ");
        copy.Shrink(1);
        // The count is 1 by now; a larger limit must not add entries to reach 10.
        copy.Shrink(10);
        Assert(86, copy.GetCount() == 1, "Shrink should drop properties and never raise the count");
        copy.Assign(properties);
        Assert(87, copy.GetCount() == 3 && copy.IsEqual(properties), "Assign should replace the properties by copies");
        // The argument lies inside the collection that is about to grow. If growing moves the
        // stored properties, the reference no longer holds, so the value must be taken in time.
        copy.Add(*copy.GetAt(2));
        Assert(88, copy.GetCount() == 4 && copy.GetAt(3)->IsEqual(*copy.GetAt(2)), "Adding one of the collection's own properties should copy it");
    }
};

VEK_REGISTER_UTEST(vekPropertyUTest);
