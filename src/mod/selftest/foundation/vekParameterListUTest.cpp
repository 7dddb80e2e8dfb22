// Named parameter lists: typed values, look-ups ignoring case, merging, delimiters,
// change notifications, shared objects, saving, dialog requests, the collection of lists
// and the UTF-8 form of values.

#include "vekDlgCallbackInfo.h"
#include "vekParameterList.h"
#include "vekParameterListCO.h"
#include "vekParametersCBInfo.h"
#include "vekProperty.h"
#include "vekRefCountedBase.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekSmartPTR.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestJoined.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataSaver.h"
#include "vekUTestProcessorTimer.h"

#include <memory>
#include <vector>

namespace
{
// What a change callback heard.
struct Heard
{
    // The checks below expect 12 for an added parameter and 10 for a changed one.
    int code;
    vekString name;
    vekString value;
    // Only compared by address, to tell which list sent the notification. It is not owned.
    const vekParameterList* list;
    // The pointer handed over with the callback, expected back unchanged.
    void* userData;
};

// Where Listen records. It points at a local vector of the running test, so it must be null again
// before that vector goes out of scope.
std::vector<Heard>* s_heard = nullptr;

// Appends one Heard entry per notification. The downcast is unchecked, so this callback may only
// be given to parameter lists, whose notifications carry a vekParametersCBInfo.
int32_t Listen(vekCallbackInfo& info)
{
    const auto& parameters = static_cast<vekParametersCBInfo&>(info);
    // Some tests install Listen without recording, for instance TestCopiesAndSaving, and then
    // there is no vector to write to.
    if (s_heard)
        s_heard->push_back({info.GetId(), info.GetText(), parameters.GetValueText(), parameters.GetParameterList(), info.GetData()});
    return 0;
}

// A shared collection of points, as a caller would store one.
class SharedPoints : public vekRefCountedBase
{
public:
    // The checks compare the address of the object and its reference count, not these numbers.
    std::vector<double> m_coordinates;
};

} // namespace

// Exercises a parameter list from single typed values up to saving, collections and conversion to
// UTF-8. Most tests build a small list, change it through one group of methods and read it back by
// name, index and type. The notification tests also go through Listen and s_heard, so they must
// switch recording on and off around the steps they measure.
class vekParameterListUTest : public vekUTest
{
public:
    // The tests share no lists, and each uses its own range of check numbers, starting at a
    // multiple of ten.
    bool Run() override
    {
        TestTypedValues();
        TestMergeAndDelimiter();
        TestNamesAndValues();
        TestNotifications();
        TestSharedObjects();
        TestProperties();
        TestCopiesAndSaving();
        TestDialogRequest();
        TestCollection();
        TestUTF8();
        TestSpeed();
        return HasPassed();
    }

private:
    // The order matters: the callers rely on P1, P2 and P3 having the indexes 0, 1 and 2 and being
    // a bool, a double and a text.
    static void FillFirst(vekParameterList& list)
    {
        list.SetBool("P1", true);
        list.SetDouble("P2", 5.0);
        list.SetValue("P3", "Test");
    }

    void TestTypedValues()
    {
        vekParameterList list;
        FillFirst(list);
        Assert(1, list.GetCount() == 3, "Three parameters should have been added");
        // The type codes checked in these tests are 1 for a bool, 2 for an integer, 4 for a
        // double, 8 for a text and 32 for a shared object. An absent parameter gives 0.
        Assert(2, list.GetType("P1") == 1 && list.GetType("P2") == 4 && list.GetType("P3") == 8 && list.GetTypeAt(2) == 8,
               "The types should read 1, 4 and 8");
        Assert(3, list.GetBool("P1") && list.GetDouble("P2") == 5.0 && SameText(list.GetValue("P3"), "Test"),
               "P1 should read true, P2 5.0 and P3 \"Test\"");
        Assert(4, list.IndexOf("p1") == 0 && list.HasParameter("P3") && list.GetBool("p1") && SameText(list.GetValue("p3"), "Test"),
               "A name differing only in case should find the parameter");
        Assert(5, !list.HasParameter("P9") && list.GetValue("P9").IsEmpty() && list.GetType("P9") == 0 && !list.GetBool("P9") &&
                      list.GetInt("P9") == 0 && list.GetDouble("P9") == 0.0 && list.FindProperty("P9") == nullptr,
               "An absent name should give neutral answers");
        // No conversion happens in these forms: P2 holds the double 5.0, yet GetInt("P2", 7)
        // answers 7. Likewise GetBool("P2", true) is true only because the default is.
        Assert(6, list.GetBool("P1", false) && list.GetBool("P2", true) && list.GetDouble("P2", 1.0) == 5.0 && list.GetDouble("P1", 2.0) == 2.0 &&
                      list.GetInt("P2", 7) == 7 && SameText(list.GetString("P3", "d"), "Test") && SameText(list.GetString("P1", "d"), "d"),
               "The forms with a default should answer the value only for the exact type");
        // The name is new, so the parameter is appended at index 3. The index setters below depend
        // on that.
        list.SetInt("P4", 12);
        Assert(7, list.GetInt("P4", 0) == 12 && SameText(list.GetValueAt(3), "12") && SameText(list.GetName(3), "P4"),
               "SetInt should add an integer parameter");
        Assert(8, list.GetValueAt(-1).IsEmpty() && list.GetName(9).IsEmpty() && list.GetTypeAt(9) == 0,
               "Indexes outside the list should give empty texts and type 0");

        list.SetDoubleAt(1, 2.5);
        list.SetIntAt(3, 13);
        list.SetBoolAt(0, false);
        Assert(9, list.GetDouble("P2") == 2.5 && list.GetInt("P4") == 13 && !list.GetBool("P1") && list.GetType("P2") == 4,
               "The index setters should change the typed values");
        // Index 4 equals the count. Unlike the setters by name, the index setters never append, so
        // even this nearest index is refused.
        Assert(10, !list.SetValueAt(4, "x") && !list.SetDoubleAt(4, 1.0) && !list.SetIntAt(-1, 1) && !list.SetBoolAt(9, true) &&
                       list.GetCount() == 4,
               "Setters at an index at or beyond the count should answer false and change nothing");
        // P4 held the integer 13 until here. The parameter keeps its place and changes its type
        // from 2 to 8.
        list.SetValue("P4", "text now");
        Assert(11, list.GetType("P4") == 8 && SameText(list.GetValue("P4"), "text now"), "SetValue should turn a present parameter into a text");
    }

    // Merges a list with changed, new and unmergeable parameters into another, then follows what a
    // delimiter does to values already present and to those set later.
    void TestMergeAndDelimiter()
    {
        vekParameterList list;
        FillFirst(list);
        vekParameterList other;
        other.SetBool("P1", false);
        other.SetDouble("P2", 1.0);
        other.SetValue("P4", "Test2");
        int object = 0;
        // A plain pointer property, added directly to the properties. Merge must leave it out:
        // three parameters plus the new P4 make four, and a fifth would mean that it was carried
        // over.
        other.GetProperties().Add(vekProperty("Skipped", static_cast<void*>(&object)));
        Assert(20, list.Merge(other), "Merging should succeed");
        Assert(21, list.GetCount() == 4 && !list.GetBool("P1") && list.GetDouble("P2") == 1.0 && list.GetType("P4") == 8 &&
                       SameText(list.GetValue("P4"), "Test2"),
               "Merging should give four parameters: P1 false, P2 1.0, P4 a text \"Test2\"");
        Assert(22, vekParameterList().Merge(vekParameterList()), "Merging an empty list should answer true");

        // Values already in the list are enclosed as well. Bools and doubles are written out
        // first, the double with 16 decimals, so 1.0 becomes ".1.0000000000000000.".
        list.SetDelimiter(".");
        Assert(23, SameText(list.GetValue("P1"), ".false.") && SameText(list.GetValue("P2"), ".1.0000000000000000.") && SameText(list.GetValue("P3"), ".Test."),
               "After SetDelimiter(\".\") P1, P2 and P3 should read \".false.\", \".1.0000000000000000.\" and \".Test.\"");
        // This text already begins and ends with the delimiter, so it must not become "..kept..".
        list.SetValue("P3", ".kept.");
        list.SetValue("P5", "");
        // While a delimiter is set, a double is stored as its enclosed text. That is why P6 is
        // expected to have type 8 and not 4.
        list.SetDouble("P6", 1.0);
        list.SetInt("P2", 3);
        Assert(24, SameText(list.GetValue("P3"), ".kept.") && SameText(list.GetValue("P5"), "..") && SameText(list.GetValue("P6"), ".1.0000000000000000.") &&
                       list.GetType("P6") == 8 && SameText(list.GetValue("P2"), ".3."),
               "With a delimiter every new value should be enclosed once, an empty one too");
        // Setting the same delimiter again must not enclose twice, or ".false." would turn into
        // "..false..".
        list.SetDelimiter(".");
        AssertText(25, list.GetValue("P1"), ".false.", "Values already enclosed should stay as they are");
    }

    void TestNamesAndValues()
    {
        vekParameterList list;
        list.SetValue("P1", "Test3");
        list.SetValue("P2", "Test4");
        list.SetValue("P3", "Test5");
        vekStringArray names;
        vekStringArray values;
        list.GetNames(names);
        list.GetValues(values);
        Assert(30, SameText(Joined(names), "P1|P2|P3") && SameText(Joined(values), "Test3|Test4|Test5"), "GetNames and GetValues should give every item in order");

        // The search text is only part of each value: "Test4" becomes "Run4" and keeps its digit.
        list.ReplaceInValues("Test", "Run");
        AssertText(31, list.GetValue("P2"), "Run4", "ReplaceInValues should replace inside every value");

        vekParameterList named;
        // A parameter added by name alone gets a single space as its value, not an empty text, as
        // the check below expects.
        named.AddName("A");
        named.AddName("B");
        named.AddName("C");
        // Removal ignores case, so "a" takes out "A" and the later parameters move down by one. An
        // absent name is passed over.
        named.Remove("a");
        named.Remove("missing");
        Assert(32, named.GetCount() == 2 && SameText(named.GetName(0), "B") && SameText(named.GetValue("B"), " "),
               "Removing the first of three names should leave the former second first");
        named.Clear();
        Assert(33, named.GetCount() == 0, "Clear should remove every parameter");
    }

    // Records what Listen hears while a list is changed in different ways. The vector is emptied
    // between steps so that each check sees only the notifications of its own step.
    void TestNotifications()
    {
        std::vector<Heard> heard;
        s_heard = &heard;
        int userData = 0;
        vekParameterList list;
        Assert(40, list.SetCallback(&Listen, &userData) == nullptr, "SetCallback should answer the previous callback");
        list.SetValue("Name", "first");
        // Differs from "Name" only in case, so it changes the first parameter and is heard as 10,
        // not 12.
        list.SetValue("NAME", "second");
        list.SetDouble("D", 2.0);
        // Index 1 is "D", because "NAME" above added no second parameter.
        list.SetDoubleAt(1, 3.0);
        Assert(41, heard.size() == 4, "Each add and change should notify once");
        // The checks inside index the vector directly, so they may run only when all four entries
        // are there.
        if (heard.size() == 4)
        {
            Assert(42, heard[0].code == 12 && SameText(heard[0].name, "Name") && SameText(heard[0].value, "first") && heard[0].list == &list &&
                           heard[0].userData == &userData,
                   "An added parameter should notify 12 with its name, value, the list and the user data");
            Assert(43, heard[1].code == 10 && SameText(heard[1].value, "second") && heard[2].code == 12 && heard[3].code == 10 &&
                           SameText(heard[3].value, "3.0000000000000000"),
                   "A changed parameter should notify 10 with its new value text");
        }
        heard.clear();
        list.Remove("D");
        list.Clear();
        Assert(44, heard.empty(), "Remove and Clear should not notify");
        list.SetValue("A", "x");
        list.SetValue("B", "y");
        // Drops the two additions just heard, leaving only what SetDelimiter sends: one change for
        // "A" and one for "B".
        heard.clear();
        list.SetDelimiter("'");
        Assert(45, heard.size() == 2 && heard[0].code == 10 && SameText(heard[0].value, "'x'"), "SetDelimiter should notify each enclosed value");
        // Passing null removes the callback. The answer is the one that was in force, which the
        // next check relies on being gone.
        Assert(46, list.SetCallback(nullptr, nullptr) == &Listen, "SetCallback should answer the callback it replaces");
        heard.clear();
        list.SetValue("C", "z");
        Assert(47, heard.empty(), "Without a callback nothing should be notified");
        // The vector dies at the end of this method, and a later notification would otherwise
        // write into it.
        s_heard = nullptr;
    }

    // Follows one reference-counted object through storing, replacing and merging. The counts show
    // who holds it at each step.
    void TestSharedObjects()
    {
        // Never deleted by hand: the smart pointer below takes it over, and it lives as long as
        // some holder refers to it.
        auto* points = new SharedPoints();
        points->m_coordinates = {1.0, 2.0, 3.0};
        const vekSmartPTR holder(points);
        vekParameterList list;
        list.SetObject("Points", holder);
        const vekProperty* property = list.FindProperty("points");
        // The count of 2 is made up of holder and the list, so the list shares the object and does
        // not copy it.
        Assert(50, list.GetType("Points") == 32 && property && property->GetSmartPointer() &&
                       property->GetSmartPointer()->Get() == points && points->GetRefCount() == 2,
               "A shared collection of points should read back as type 32 and the same points");
        const vekSmartPTR other(new SharedPoints());
        // The list lets go of the points, leaving holder alone with a count of 1. The new object
        // now has two holders, other and the list.
        list.SetObjectAt(0, other);
        Assert(51, points->GetRefCount() == 1 && other.Get()->GetRefCount() == 2, "SetObjectAt should release the old object");

        vekParameterList target;
        // A shared object is merged by reference, unlike the plain pointer property that Merge
        // leaves out.
        target.Merge(list);
        Assert(52, target.GetType("Points") == 32 && target.FindProperty("Points")->GetSmartPointer()->Get() == other.Get(),
               "Merging should carry the shared object itself");
        Assert(53, !list.SetObjectAt(3, holder), "SetObjectAt beyond the count should answer false");
    }

    void TestProperties()
    {
        vekParameterList list;
        list.SetInt("A", 1);
        // "a" finds "A", so the integer is replaced by a text and the count stays at 1.
        Assert(60, list.SetProperty(vekProperty("a", "replaced")) && list.GetCount() == 1 && SameText(list.GetValue("A"), "replaced"),
               "SetProperty should replace the parameter of that name");
        list.SetProperty(vekProperty("B", 2.0));
        // This makes a second "B". A look-up by name answers the first one, so GetInt("B") gives 2
        // from the double 2.0, while the integer 3 is reached only by its index.
        list.AddProperty(vekProperty("B", 3));
        Assert(61, list.GetCount() == 3 && list.GetInt("B") == 2 && list.GetTypeAt(2) == 2,
               "AddProperty should append without looking for the name");
        vekPropertyCO properties;
        properties.Add(vekProperty("C", true));
        properties.Add(vekProperty("A", 4));
        // The list holds A, B and B. C is new and goes to index 3, while A is replaced in place,
        // so the count becomes 4.
        Assert(62, list.SetProperties(properties) && list.GetCount() == 4 && list.GetInt("A") == 4 && list.GetBool("C"),
               "SetProperties should set each property in order");
        // Both overloads of GetProperties must refer to the same collection, hence the comparison
        // of addresses.
        Assert(63, list.GetProperty(3) && SameText(list.GetProperty(3)->GetName(), "C") && list.GetProperty(4) == nullptr &&
                       &list.GetProperties() == &static_cast<const vekParameterList&>(list).GetProperties(),
               "GetProperty should answer the parameter at the index");
    }

    // Checks that copies are independent of their source, then sends the list through a saver and
    // a loader and compares name, values and types.
    void TestCopiesAndSaving()
    {
        int userData = 0;
        vekParameterList list(&Listen);
        list.SetCallback(&Listen, &userData);
        list.SetName("Tool");
        list.SetValue("Text", "value");
        list.SetInt("Count", 3);
        list.SetBool("Flag", true);

        vekParameterList copy(list);
        // SetCallback comes last because it also removes the callback from the copy while
        // answering it.
        Assert(70, copy.IsEqual(list) && SameText(copy.GetName(), "Tool") && copy.SetCallback(nullptr, nullptr) == &Listen,
               "A copy should equal its source and take its callback");
        copy.SetInt("Count", 4);
        Assert(71, !copy.IsEqual(list) && list.GetInt("Count") == 3, "Changing the copy should leave the source alone");
        // The assignment undoes the changed count, so the added "More" is the only difference
        // left. Equality is tried from both sides, as either list may be the shorter.
        copy = list;
        copy.SetValue("More", "x");
        Assert(72, !copy.IsEqual(list) && !list.IsEqual(copy), "Lists of different counts should differ");

        list.SetDelimiter("");
        vekUTestDataSaver writer("vekXMLTree");
        {
            // The block ends the saver before the written tree is read, while the writer it points
            // to lives on for the loader.
            vekSessionSaver saver(&writer);
            saver.SaveObject(&list, "");
        }
        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        // The loaded object belongs to the caller, so it is held by a unique_ptr.
        std::unique_ptr<vekClassBase> object(loader.LoadObject(0));
        // Gives null both when nothing was loaded and when the object has another type. The check
        // below tests for that first.
        const auto* loaded = dynamic_cast<vekParameterList*>(object.get());
        // The getters with a default answer the stored value only for the exact type. An integer
        // that came back as a text would give 0 here and fail.
        Assert(73, loaded && SameText(loaded->GetName(), "Tool") && loaded->GetCount() == 3 && loaded->GetInt("Count", 0) == 3 &&
                       loaded->GetBool("Flag", false) && SameText(loaded->GetValue("Text"), "value"),
               "A saved list should load with its name and typed parameters");
    }

    void TestDialogRequest()
    {
        // The answer has no parameter of its own until SetReturn is called, so the count below
        // covers just the two inputs.
        vekDlgCallbackInfo request(102, nullptr);
        request.GetParameterList().SetBool("CanUseExisting", true);
        request.GetParameterList().SetValue("ValidNamePatt", "^[A-Z]+$");
        Assert(80, request.GetId() == 102 && request.GetReturn().IsEmpty() && request.GetParameterList().GetCount() == 2,
               "A new request should carry its inputs and no answer");
        request.SetReturn("CSY1");
        // The answer can be read both through GetReturn and as an ordinary parameter, whose name
        // is matched ignoring case.
        Assert(81, SameText(request.GetReturn(), "CSY1") && SameText(request.GetParameterList().GetValue("return"), "CSY1"),
               "SetReturn should store the answer as the parameter \"Return\"");
    }

    // Checks that asking for a list by index creates the lists needed to reach it, in steps of 32,
    // and that they carry the callback given to the collection.
    void TestCollection()
    {
        int userData = 0;
        vekParameterListCO lists(&Listen, &userData);
        Assert(90, lists.GetCount() == 0 && lists.GetAt(-1) == nullptr, "A new collection should be empty");
        // Asking for an index at or above the count is what grows the collection, so a single call
        // turns 0 lists into 32.
        vekParameterList* first = lists.GetAt(0);
        Assert(91, first && lists.GetCount() == 32 && lists.GetMaxSize() == 32, "GetAt(0) should grow the collection to 32 usable lists");
        first->SetValue("Kept", "yes");
        // Index 100 needs four steps of 32, giving 128 lists. The first list is then fetched again
        // to show that its value outlasted the growth.
        vekParameterList* far = lists.GetAt(100);
        Assert(92, far && lists.GetCount() == 128 && SameText(lists.GetAt(0)->GetValue("Kept"), "yes"),
               "An index far beyond the slots should be served, keeping the lists");
        std::vector<Heard> heard;
        // Recording starts only here. The collection's callback also went to the first list, but
        // the value set there was not recorded.
        s_heard = &heard;
        far->SetInt("N", 1);
        s_heard = nullptr;
        Assert(93, heard.size() == 1 && heard[0].userData == &userData, "Lists made by the collection should get its callback and user data");
        lists.Expand();
        Assert(94, lists.GetCount() == 160 && lists.GetAt(100)->GetInt("N") == 1, "Expand should add 32 lists");
    }

    // Converts a list holding three kinds of text and one integer, each of which must be treated
    // differently.
    void TestUTF8()
    {
        vekParameterList list;
        // A lone 0xE9 at the end is not valid UTF-8, so it is read as a Windows-1252 character and
        // becomes the two bytes C3 A9.
        list.SetValue("Latin", "caf\xE9");
        // Already valid UTF-8, with a two-byte and a three-byte character. Converting it again
        // would garble both.
        list.SetValue("Utf8", "caf\xC3\xA9 \xE2\x82\xAC");
        // The 0x85 byte is expected to disappear, leaving "az". The hex escape ends before the
        // "z", which is not a hex digit.
        list.SetValue("Control", "a\x85z");
        list.SetInt("Number", 5);
        ConvertParametersToUTF8(list);
        Assert(100, SameText(list.GetValue("Latin"), "caf\xC3\xA9") && SameText(list.GetValue("Utf8"), "caf\xC3\xA9 \xE2\x82\xAC") &&
                        SameText(list.GetValue("Control"), "az") && list.GetType("Number") == 2,
               "Stray Windows-1252 bytes should become UTF-8, valid UTF-8 stay, typed values stay typed");
    }

    void TestSpeed()
    {
        vekParameterList list;
        list.SetValue("Alpha", "a");
        list.SetInt("Beta", 1);
        list.SetBool("Gamma", true);
        // Added before the timing, so that the loop measures changes to an existing parameter and
        // never an addition.
        list.SetDouble("Delta", 0.0);
        list.SetValue("Epsilon", "e");
        // Best of three runs each: one run on a loaded machine shares its caches with the load.
        const double updating = vekUTestProcessorTimer::Best(3, [&] {
            // Each pass writes a different value, and the last one, 9999, is what the reading loop
            // must find.
            for (int i = 0; i < 10000; ++i)
                list.SetDouble("Delta", i);
        });
        AssertFactoredTime(110, updating, 0.2, "10000 updates of a double parameter too slow.");
        double sum = 0.0;
        const double reading = vekUTestProcessorTimer::Best(3, [&] {
            // The lambda runs three times, so without this the sum would be three times too large.
            sum = 0.0;
            for (int i = 0; i < 10000; ++i)
                sum += list.GetDouble("Delta");
        });
        AssertFactoredTime(111, reading, 0.15, "10000 reads of a double parameter too slow.");
        // 9999 * 10000 = 99990000 is a whole number that a double holds exactly, so comparing with
        // == is sound. Using the sum here also keeps the timed reads from being without effect.
        Assert(112, sum == 9999.0 * 10000, "The reads should see the last update");
    }
};

VEK_REGISTER_UTEST(vekParameterListUTest);
