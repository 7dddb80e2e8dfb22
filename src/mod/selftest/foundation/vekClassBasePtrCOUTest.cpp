// Collection of non-owned persistent objects and its class-filtering iterator.

#include "vekClassBase.h"
#include "vekClassBasePtrCO.h"
#include "vekClassBasePtrIT.h"
#include "vekClassInfo.h"
#include "vekIterator.h"
#include "vekUTest.h"

#include <memory>
#include <vector>

namespace
{
// Two small persistent classes and a class derived from the first.
class Gauge : public vekClassBase
{
public:
    // Each class answers with its own static record, so an object held through a base pointer
    // still names its exact class.
    const vekClassInfo* GetClassInfo() const override { return &s_classInfo; }
    // Hands back a new heap object that the caller must delete. The method is static, so its
    // address is a plain function pointer that the class record can take.
    static vekClassBase* CreateDefault() { return new Gauge(); }
    static const vekClassInfo s_classInfo;
};

class Fixture : public vekClassBase
{
public:
    const vekClassInfo* GetClassInfo() const override { return &s_classInfo; }
    static vekClassBase* CreateDefault() { return new Fixture(); }
    static const vekClassInfo s_classInfo;
};

class DialGauge : public Gauge
{
public:
    // This override is needed although Gauge has one: with the inherited answer a dial would name
    // Gauge's record, and the walk that expects exactly four gauges could not tell it apart.
    const vekClassInfo* GetClassInfo() const override { return &s_classInfo; }
    static vekClassBase* CreateDefault() { return new DialGauge(); }
    static const vekClassInfo s_classInfo;
};

const vekClassInfo Gauge::s_classInfo("vekUTestPtrCOGauge", &Gauge::CreateDefault);
const vekClassInfo Fixture::s_classInfo("vekUTestPtrCOFixture", &Fixture::CreateDefault);
// Statics in one source file are constructed in the order of their definitions, so the Gauge
// record is complete before its address is passed here as the third argument. Keep this definition
// after Gauge's.
const vekClassInfo DialGauge::s_classInfo("vekUTestPtrCODialGauge", &DialGauge::CreateDefault, &Gauge::s_classInfo);
} // namespace

// Exercises the collection from plain adding and removing up to creation through its class record.
// Each group builds its own collections and stack objects, so no state passes from one group to
// the next, and each group has its own range of assertion numbers. Many of the tested calls stand
// inside the Assert conditions and change the collection, so the order of the assertions matters
// within a group.
class vekClassBasePtrCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestAddAndRemove();
        TestDuplicates();
        TestFilteredWalk();
        TestWalkWithoutCollection();
        TestRegistration();
        return HasPassed();
    }

private:
    void TestAddAndRemove()
    {
        vekClassBasePtrCO collection;
        Assert(1, collection.GetCount() == 0 && collection.GetMaxSize() == 32, "A new collection should be empty with max size 32");
        Assert(2, collection.GetAt(0) == nullptr && collection.GetAt(-1) == nullptr, "GetAt outside the collection should answer null");
        Assert(3, !collection.Add(nullptr) && collection.GetCount() == 0, "Adding a null object should be refused");

        // These objects are declared after the collection and so are destroyed before it. The
        // collection still holds their addresses at that moment, so its destructor must not reach
        // through them.
        Gauge objects[4];
        for (Gauge& object : objects)
            collection.Add(&object);
        Assert(4, collection.GetCount() == 4, "Four different objects should give count 4");
        // The flag true permits the same address again. The count goes from 4 to 36, past the
        // first room of 32, which should bring the next step of 64.
        for (int i = 0; i < 32; ++i)
            collection.Add(&objects[0], true);
        Assert(5, collection.GetCount() == 36 && collection.GetMaxSize() == 64,
               "32 duplicates more should give count 36 and max size 64");
        // Index 36 lies within the room of 64 but past the count, so this shows that GetAt is
        // bounded by the count and not by the room.
        Assert(6, collection.GetAt(4) == &objects[0] && collection.GetAt(35) == &objects[0] && collection.GetAt(36) == nullptr,
               "The appended duplicates should sit at 4 to 35 and nothing beyond");

        // Starts afresh with one slot per object, because the first collection holds objects[0] in
        // 33 slots.
        vekClassBasePtrCO four;
        for (Gauge& object : objects)
            four.Add(&object);
        Assert(7, four.Remove(&objects[1]) && four.GetCount() == 3, "Removing one of four objects should leave 3");
        // Slots 0 to 3 held objects 0, 1, 2, 3. With object 1 gone they should read 0, 2, 3, with
        // no gap left behind.
        Assert(8, four.GetAt(1) == &objects[2] && four.GetAt(2) == &objects[3], "The later objects should move down after a removal");
        Assert(9, four.Remove(&objects[0]) && four.GetCount() == 2, "Removing a second object should leave 2");
        // Relies on the removal just before: objects[0] is gone, so a second try finds nothing and
        // the count stays at 2.
        Assert(10, !four.Remove(&objects[0]) && four.GetCount() == 2, "Removing an object not held should answer false and change nothing");
        Assert(11, !four.Contains(&objects[1]) && four.Contains(&objects[3]), "Contains should find held objects only");
    }

    void TestDuplicates()
    {
        vekClassBasePtrCO collection;
        Gauge a, b;
        collection.Add(&a);
        collection.Add(&b);
        Assert(20, !collection.Add(&a) && collection.GetCount() == 2, "A held object added without duplicates should be refused");
        // The slots go from a, b to a, b, a. The refusal just above is what keeps the count at 2
        // before this step.
        Assert(21, collection.Add(&a, true) && collection.GetCount() == 3, "A held object added with duplicates should be appended");
        // Taking slot 0 out of a, b, a leaves b, a. Had the last slot been taken instead, a would
        // still be at index 0.
        Assert(22, collection.Remove(&a) && collection.GetAt(0) == &b && collection.GetAt(1) == &a,
               "Remove should take the first slot holding the object");
    }

    void TestFilteredWalk()
    {
        // Four gauges mixed with three fixtures and a derived gauge, which the exact filter passes over.
        Gauge gauges[4];
        Fixture fixtures[3];
        DialGauge dial;
        vekClassBasePtrCO collection;
        // The order begins with a fixture, so the first Next has to skip, and puts the dial
        // between gauges. The gauges land at indices 1, 2, 5 and 7.
        vekClassBase* order[] = {&fixtures[0], &gauges[0], &gauges[1], &dial, &fixtures[1], &gauges[2], &fixtures[2], &gauges[3]};
        for (vekClassBase* object : order)
            collection.Add(object);

        std::vector<vekClassBase*> reached;
        // A new iterator stands before the first object, so Next must succeed once before
        // GetObject has anything to give.
        vekClassBasePtrIT it(&collection, &Gauge::s_classInfo);
        while (it.Next())
            reached.push_back(it.GetObject());
        const std::vector<vekClassBase*> expected = {&gauges[0], &gauges[1], &gauges[2], &gauges[3]};
        Assert(30, reached == expected, "The filtered walk should reach exactly the four gauges, in collection order");

        reached.clear();
        // Prev on an iterator that has not moved starts from the end of the collection, so a
        // backward walk needs no positioning call first.
        vekClassBasePtrIT backwards(&collection, &Gauge::s_classInfo);
        while (backwards.Prev())
            reached.push_back(backwards.GetObject());
        const std::vector<vekClassBase*> reversed = {&gauges[3], &gauges[2], &gauges[1], &gauges[0]};
        Assert(31, reached == reversed, "The filtered backward walk should reach the four gauges in reverse");

        vekClassBasePtrCO copies;
        vekClassBasePtrIT copier(&collection, &Gauge::s_classInfo);
        // AddAllTo runs until Next fails, so false is its normal answer after a full copy and does
        // not mean that nothing was added. The count of the target tells that.
        Assert(32, !copier.AddAllTo(copies), "AddAllTo should answer the last result of Next");
        Assert(33, copies.GetCount() == 4 && copies.GetAt(0) == &gauges[0] && copies.GetAt(3) == &gauges[3],
               "AddAllTo should copy exactly the four gauges");

        int all = 0;
        vekClassBasePtrIT unfiltered(&collection);
        while (unfiltered.Next())
            ++all;
        Assert(34, all == 8, "An unfiltered walk should reach every object");

        // The one iterator is carried through both assertions: the first Next stops at index 3,
        // the second runs off the end, and GetObject is then asked in that state.
        vekClassBasePtrIT dials(&collection, &DialGauge::s_classInfo);
        Assert(35, dials.Next() && dials.GetObject() == &dial && !dials.Next(), "A filter on the derived class should reach only its object");
        Assert(36, dials.GetObject() == nullptr, "GetObject past the end should answer null");
    }

    void TestWalkWithoutCollection()
    {
        // A null collection is a permitted argument. Moving either way should then answer false,
        // and the position stays at -1, the place before the first object.
        vekClassBasePtrIT it(nullptr, &Gauge::s_classInfo);
        Assert(40, it.GetContainer() == nullptr && it.GetPosition() == -1, "An iterator without a collection should have no container");
        Assert(41, !it.Next() && it.GetObject() == nullptr, "Next without a collection should answer false");
        Assert(42, !it.Prev() && it.GetObject() == nullptr, "Prev without a collection should answer false");
        vekClassBasePtrCO target;
        // The answer is false here just as after a successful copy, so the empty target is the
        // part that proves something.
        Assert(43, !it.AddAllTo(target) && target.GetCount() == 0, "AddAllTo without a collection should add nothing");
    }

    void TestRegistration()
    {
        // Compares addresses, not contents: the lookup by name must lead to the very record that
        // the class holds.
        const vekClassInfo* record = vekClassInfo::Find("vekClassBasePtrCO");
        Assert(50, record == &vekClassBasePtrCO::s_classInfo, "vekClassBasePtrCO should be registered under its class name");
        // The created object belongs to the caller, here the unique_ptr. A failed lookup gives an
        // empty pointer, so CreateObject is not called through null.
        std::unique_ptr<vekClassBase> made(record ? record->CreateObject() : nullptr);
        // The cast gives null both for an empty pointer and for an object of another class, which
        // is why the conditions below test the pointer before using it. It does not own the
        // object.
        auto* collection = dynamic_cast<vekClassBasePtrCO*>(made.get());
        Assert(51, collection && collection->GetCount() == 0 && collection->GetMaxSize() == 32,
               "The factory should make an empty collection");
        Assert(52, collection && collection->GetClassInfo() == record && collection->IsKindOf(record),
               "The collection should answer its own record");
        Assert(53, collection && collection->GetMemberTable() == nullptr && collection->Clone() == nullptr,
               "The collection should keep the root's table and copy behaviour");
    }
};

VEK_REGISTER_UTEST(vekClassBasePtrCOUTest);
