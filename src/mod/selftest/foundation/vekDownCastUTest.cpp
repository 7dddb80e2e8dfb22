// Objects stored through a base or untyped pointer come back as the same object when
// cast down again: listeners and handlers mixed in as a second base (their pointer
// differs from the object's), iterators owned by an iterator stack, containers reached
// through an iterator, and objects carried in callback records.

#include "vekCallbackInfo.h"
#include "vekCallbackInfoCO.h"
#include "vekCallbackInfoIT.h"
#include "vekEventHDLR.h"
#include "vekEventHDLRCO.h"
#include "vekEventHDLRIT.h"
#include "vekIntStringMapCO.h"
#include "vekIntStringMapIT.h"
#include "vekIteratorSTK.h"
#include "vekListener.h"
#include "vekListenerCO.h"
#include "vekStack.h"
#include "vekUTest.h"

namespace
{
// A window-like class with state of its own before the mixed-in interfaces, so that the
// interface subobjects do not start at the object's address.
class Window
{
public:
    // The virtual destructor makes the class polymorphic, which a dynamic_cast starting from a
    // Window pointer would require, and lets derived objects be deleted through it.
    virtual ~Window() = default;
    int m_windowId = 0;
    double m_padding[3] = {};
};

// Window comes first among the bases, so converting to vekListener or vekEventHDLR moves the
// pointer. Each callback notes the id of the record it received, which lets a test see that the
// call arrived in the right object.
class ListeningWindow : public Window, public vekListener, public vekEventHDLR
{
public:
    explicit ListeningWindow(int id) { m_windowId = id; }
    void OnNotify(vekCallbackInfo& info) override
    {
        m_notified = info.GetId();
        // Leaves the address of the whole window in the record, not that of its listener part, so
        // a reader must cast it back to ListeningWindow.
        info.SetObject(this);
    }
    int HandleEvent(vekCallbackInfo& info) override
    {
        m_handled = info.GetId();
        // Answering the window's own id lets a sum over several handlers show which of them were
        // reached.
        return m_windowId;
    }

    int m_notified = 0;
    int m_handled = 0;
};

// Shared by all CountedMapIT objects and kept between runs, so a test sets it to 0 before
// counting.
int s_destroyedIterators = 0;

class CountedMapIT : public vekIntStringMapIT
{
public:
    explicit CountedMapIT(vekIntStringMapCO* map) : vekIntStringMapIT(map) {}
    ~CountedMapIT() override { ++s_destroyedIterators; }
};
} // namespace

// Each test stores an object under a base or untyped pointer, fetches it back and compares its
// address with the original. Most also use the object afterwards, because a wrongly adjusted
// pointer would show up in its fields or virtual calls.
class vekDownCastUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestListenerMixIn();
        TestHandlerMixIn();
        TestIteratorStack();
        TestContainerThroughIterator();
        TestObjectInRecord();
        return HasPassed();
    }

private:
    void TestListenerMixIn()
    {
        ListeningWindow a(1), b(2);
        vekListener* asListener = &a;
        // Both sides are cast to void* to compare raw addresses. Compared directly, the window
        // pointer would first be converted to vekListener* and the two would be equal.
        Assert(1, static_cast<void*>(asListener) != static_cast<void*>(&a), "The listener part should not start at the window's address");

        vekListenerCO listeners;
        listeners.Add(&a);
        listeners.Add(&b);
        vekCallbackInfo info(31, nullptr);
        listeners.Notify(info);
        Assert(2, a.m_notified == 31 && b.m_notified == 31 && a.m_windowId == 1 && b.m_windowId == 2,
               "Notify should reach the right window objects without disturbing them");
        // static_cast moves the pointer back by a fixed offset without any check, so it is right
        // only because the held listener really is a ListeningWindow.
        Assert(3, static_cast<ListeningWindow*>(listeners.GetAt(1)) == &b, "A static down-cast of a held listener should give the window");
        // The second cast goes sideways, from the listener part to the unrelated base Window. Only
        // the run-time type can settle that, so static_cast wouldn't compile here.
        Assert(4, dynamic_cast<ListeningWindow*>(listeners.GetAt(0)) == &a && dynamic_cast<Window*>(listeners.GetAt(0)) == &a,
               "A dynamic cast of a held listener should give the window and its first base");
        Assert(5, listeners.Remove(&b) == 1 && listeners.GetAt(0) == static_cast<vekListener*>(&a),
               "Removing through the derived pointer should find the listener part");
    }

    void TestHandlerMixIn()
    {
        ListeningWindow a(10), b(20);
        vekEventHDLRCO handlers;
        handlers.Add(&a);
        handlers.Add(&b);
        vekEventHDLRIT it(&handlers);
        int sum = 0;
        bool castsBack = true;
        vekCallbackInfo info(55, nullptr);
        // Next comes before the first access and moves to position 0, which holds a. The returned
        // ids add up to 10 + 20 = 30.
        while (it.Next())
        {
            sum += it.GetHandler()->HandleEvent(info);
            auto* window = dynamic_cast<ListeningWindow*>(it.GetHandler());
            castsBack = castsBack && window == (it.GetPosition() == 0 ? &a : &b);
        }
        Assert(10, sum == 30 && a.m_handled == 55 && b.m_handled == 55, "HandleEvent should reach both windows");
        Assert(11, castsBack, "Handlers should cast back to their windows");
    }

    void TestIteratorStack()
    {
        vekIntStringMapCO map;
        map.SetAt(1, "one");
        map.SetAt(2, "two");
        vekCallbackInfoCO records;
        records.Add(vekCallbackInfo(3, nullptr));

        s_destroyedIterators = 0;
        {
            // The map and records are declared outside this block, so they outlive the iterators
            // that walk them.
            vekIteratorSTK stack;
            // Made with new because the stack takes ownership. The test deletes neither iterator
            // itself.
            auto* mapWalk = new CountedMapIT(&map);
            auto* recordWalk = new vekCallbackInfoIT(&records);
            stack.Push(mapWalk);
            stack.Push(recordWalk);
            Assert(20, dynamic_cast<vekCallbackInfoIT*>(stack.Top()) == recordWalk, "The top should cast back to the record iterator");
            Assert(21, dynamic_cast<vekIntStringMapIT*>(stack.Top()) == nullptr, "The top is not a map iterator");
            stack.Pop();
            auto* top = dynamic_cast<vekIntStringMapIT*>(stack.Top());
            // The conditions run left to right, so Next is called only after the cast has given
            // the right iterator, and GetPair only once Next has found an entry.
            Assert(22, top == mapWalk && top->Next() && top->GetPair() != nullptr, "The map iterator should work through the cast");
        }
        // The count rises only in ~CountedMapIT. Reaching it through the stack's base pointer
        // depends on a virtual destructor in the iterator base.
        Assert(23, s_destroyedIterators == 1, "Destroying the stack should run the derived iterator's destructor");
    }

    void TestContainerThroughIterator()
    {
        vekCallbackInfoCO records;
        records.Add(vekCallbackInfo(4, nullptr));
        vekCallbackInfoIT it(&records);
        Assert(30, dynamic_cast<vekCallbackInfoCO*>(it.GetContainer()) == &records, "The iterated container should cast back to its collection");
        Assert(31, dynamic_cast<const vekIntStringMapCO*>(it.GetConstContainer()) == nullptr, "It should not cast to another collection");
    }

    void TestObjectInRecord()
    {
        ListeningWindow window(7);
        vekListenerCO listeners;
        listeners.Add(&window);
        vekCallbackInfo info(1, nullptr);
        // OnNotify puts the window into info during this call, so GetObject has something to
        // answer afterwards.
        listeners.Notify(info);
        Assert(40, static_cast<ListeningWindow*>(info.GetObject()) == &window && static_cast<ListeningWindow*>(info.GetObject())->m_windowId == 7,
               "An object carried untyped in a record should come back as the same object");

        vekStack stack;
        // An untyped pointer keeps just an address, here that of the listener part. It must first
        // be cast back to vekListener*, and only then down to the window; a direct cast to
        // ListeningWindow* would skip the adjustment and point to the wrong place.
        stack.StackPush(static_cast<vekListener*>(&window));
        vekListener* back = static_cast<vekListener*>(stack.StackTop());
        Assert(41, static_cast<ListeningWindow*>(back) == &window, "An interface pointer kept untyped should cast back through its own type");
    }
};

VEK_REGISTER_UTEST(vekDownCastUTest);
