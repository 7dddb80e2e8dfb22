// Growable persistent array of doubles: growth, statistics, storage hand-over, reading the
// numbers of a text, and saving through the saved-object-graph layer.

#include "vekClassInfo.h"
#include "vekDoubleArray.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekUTestProcessorTimer.h"

#include <memory>
#include <vector>

namespace
{
// Copies the held values so that a whole array can be compared at once. For an array without
// storage, GetData is null and the count 0, which gives an empty vector.
std::vector<double> Values(const vekDoubleArray& array)
{
    return std::vector<double>(array.GetData(), array.GetData() + array.GetCount());
}
} // namespace

// Each test builds its own arrays, so their order in Run doesn't matter. Contents are mostly
// compared through Values, while capacity and null storage are checked separately, because two
// arrays can hold equal values and still differ in what they have allocated.
class vekDoubleArrayUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestConstructionAndGrowth();
        TestStatistics();
        TestStorage();
        TestParseNumbers();
        TestSaveAndLoad();
        return HasPassed();
    }

private:
    void TestConstructionAndGrowth()
    {
        vekDoubleArray array;
        Assert(1, array.GetCount() == 0 && array.GetCapacity() == 0 && array.GetData() == nullptr,
               "A new array should hold no storage");
        array.Add(1.5);
        Assert(2, array.GetCapacity() == 32 && array.Get(0) == 1.5, "The first Add should make room for 32 values");
        // Index 0 already holds 1.5, so value i lands at index i + 1. The last one, 31, goes to
        // index 32, the first place beyond the original 32, and so forces the growth.
        for (int i = 0; i < 32; ++i)
            array.Add(i);
        Assert(3, array.GetCapacity() == 64 && array.GetCount() == 33 && *array.GetAt(32) == 31.0,
               "The 33rd value should double the capacity and keep the values");

        const double values[] = {2.0, 3.0, 4.0};
        const vekDoubleArray copied(values, 3);
        Assert(4, Values(copied) == std::vector<double>({2.0, 3.0, 4.0}) && copied.GetCapacity() == 3,
               "The array made from values should hold them");
        Assert(5, copied.Find(3) == 1 && copied.Find(5) == -1 && vekDoubleArray().Find(0) == -1,
               "Find should give the index of the first equal value, -1 when none");

        vekDoubleArray assigned(8);
        assigned.Add(9.0);
        // The source has neither values nor storage. The target loses its 9.0 and ends with
        // capacity 32, neither the source's 0 nor its own earlier 8.
        assigned.Assign(vekDoubleArray());
        Assert(6, assigned.GetCount() == 0 && assigned.GetCapacity() == 32, "Assigning an array without storage should give capacity 32");
        assigned = copied;
        Assert(7, Values(assigned) == Values(copied), "Copies should hold the same values");
        // Emptying one of the two equal arrays shows that assignment gave it storage of its own:
        // copied still counts 3.
        assigned.Clear();
        Assert(8, assigned.GetCount() == 0 && copied.GetCount() == 3, "Clear should empty only the copy");
    }

    void TestStatistics()
    {
        // An empty array has a count of 0, so the mean needs an answer that doesn't come from
        // dividing by the count.
        Assert(10, vekDoubleArray().Mean() == 0.0, "The mean of an empty array should be 0");
        const double values[] = {1.0, 2.0, 6.0};
        Assert(11, vekDoubleArray(values, 3).Mean() == 3.0, "The mean of 1, 2 and 6 should be 3");

        vekDoubleArray array;
        for (int i = 0; i < 500000; ++i)
            array.Add(i);
        // The smallest value is put last, at index 500000, so a scan that stopped one short would
        // miss it and report 0 as the minimum.
        array.Add(-100);
        double max = 0.0;
        double min = 0.0;
        // Best of three: one run on a loaded machine shares its caches with the load.
        const double took = vekUTestProcessorTimer::Best(3, [&] { array.GetMaxMin(max, min); });
        Assert(12, max == 499999.0 && min == -100.0, "GetMaxMin over 0 to 499999 and -100 should give 499999 and -100");
        AssertFactoredTime(13, took, 0.08, "GetMaxMin over 500001 values too slow.");

        // Starting values with the maximum below the minimum can't come from a real scan, so
        // finding them unchanged shows that the outputs weren't written.
        max = 7.0;
        min = 8.0;
        vekDoubleArray().GetMaxMin(max, min);
        Assert(14, max == 7.0 && min == 8.0, "GetMaxMin of an empty array should leave the outputs alone");
    }

    void TestStorage()
    {
        const double values[] = {1.0, 2.0, 3.0, 4.0};
        vekDoubleArray array(values, 4);
        // Allocate doesn't carry values over: the count falls from 4 to 2, and index 0 reads 0
        // where it held 1.
        array.Allocate(2);
        Assert(20, array.GetCapacity() == 2 && array.GetCount() == 2 && array.Get(0) == 0.0,
               "Allocate below the count should cut the count to the new, zeroed storage");
        *array.GetAt(1) = 5.0;
        // Count and capacity are both 2, so this Add must grow the storage and bring 0 and 5
        // along.
        array.Add(6.0);
        Assert(21, Values(array) == std::vector<double>({0.0, 5.0, 6.0}), "Values written through GetAt should be kept by Add");

        // The caller owns the block from here on and must free it with delete[]. The array forgets
        // it, so a later Add has to allocate anew.
        double* storage = array.Detach();
        Assert(22, storage && storage[1] == 5.0 && array.GetCount() == 0 && array.GetData() == nullptr,
               "Detach should hand over the storage and leave the array empty");
        delete[] storage;
        array.Add(7.0);
        Assert(23, Values(array) == std::vector<double>({7.0}), "The array should be usable after Detach");

        array.Allocate(0);
        Assert(24, array.GetCapacity() == 0 && array.GetCount() == 0 && array.GetData() == nullptr, "Allocate(0) should leave no storage");
        // Growth can't rely on doubling alone, because twice a capacity of 0 is still 0.
        array.Add(8.0);
        Assert(25, array.GetCount() == 1 && array.Get(0) == 8.0, "Add after Allocate(0) should grow the storage");
    }

    void TestParseNumbers()
    {
        // A number here is a run of digits, and the point ends it just as the comma does. "1.0"
        // therefore gives 1 and then 0, which is why three decimals become six values.
        vekDoubleArray array;
        Assert(30, array.ParseNumbers("1.0,2.0,3.0") && Values(array) == std::vector<double>({1, 0, 2, 0, 3, 0}),
               "\"1.0,2.0,3.0\" should give six values, the first 1");
        vekDoubleArray other;
        Assert(31, other.ParseNumbers("5.0,8.0,10.0,12.0") && Values(other) == std::vector<double>({5, 0, 8, 0, 10, 0, 12, 0}),
               "\"5.0,8.0,10.0,12.0\" should give eight values");
        vekDoubleArray none;
        Assert(32, !none.ParseNumbers("-,.") && !none.ParseNumbers("") && none.GetCount() == 0,
               "A text without digits should add nothing and answer false");
        vekDoubleArray big;
        // These 20 digits exceed the largest signed 64-bit integer, about 9.22e18, so the run
        // can't be gathered in such an integer without overflowing. The minus sign isn't a digit
        // and is skipped.
        big.ParseNumbers("-12345678901234567890");
        Assert(33, big.GetCount() == 1 && big.Get(0) == 12345678901234567890.0, "A long digit run should be read as one number without its sign");
    }

    void TestSaveAndLoad()
    {
        const double values[] = {2.0, 7.0};
        const vekDoubleArray original(values, 2);
        vekUTestDataSaver writer("vekXMLTree");
        {
            // The block ends the saver's life before the tree it wrote is examined.
            vekSessionSaver saver(&writer);
            saver.SetSaveAll(true);
            saver.SaveObject(&original, "Values");
        }
        // The array's section is the root's child at index 1 and is named after the class, not
        // after the "Values" passed to SaveObject.
        const vekUTestDataNode* section = writer.GetRoot().GetChildAt(1);
        Assert(40, section && SameText(section->GetName(), "vekDoubleArray") && section->GetChildCount() == 2 &&
                       section->FindChild("Index_0") && section->FindChild("Index_1") &&
                       SameText(section->FindChild("Index_1")->GetText(), "7"),
               "Each value should be saved as \"Index_<i>\" inside the array's section");

        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        // The loaded object belongs to the caller, and the unique_ptr deletes it through its base
        // class.
        std::unique_ptr<vekClassBase> object(loader.LoadObject(0));
        // Gives null when nothing was loaded or the object is of another class, so the check tests
        // the pointer before using it.
        auto* loaded = dynamic_cast<vekDoubleArray*>(object.get());
        Assert(41, loaded && Values(*loaded) == std::vector<double>({2.0, 7.0}), "[2, 7] saved and loaded should give count 2 with 2 and 7");

        vekDoubleArray appended;
        appended.Add(1.0);
        // Load is called directly here, without LoadObject, so the reader must first be placed
        // inside the array's section, the same child 1 as above.
        reader.EnterChildAt(1);
        appended.Load(loader);
        Assert(42, Values(appended) == std::vector<double>({1.0, 2.0, 7.0}), "Load should append to the values already held");
        Assert(43, vekClassInfo::Find("vekDoubleArray") == original.GetClassInfo(), "vekDoubleArray should be registered by its class name");
    }
};

VEK_REGISTER_UTEST(vekDoubleArrayUTest);
