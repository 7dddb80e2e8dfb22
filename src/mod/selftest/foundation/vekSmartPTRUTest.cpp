// Reference-counted objects and the smart pointer that holds one reference.

#include "vekCastError.h"
#include "vekRefCountedBase.h"
#include "vekSmartPTR.h"
#include "vekUTest.h"
#include "vekUTestCastErrors.h"

#include <cstring>
#include <memory>

namespace
{
// Checks intrusive reference counting and its smart pointer by watching counts and deletions.
// Objects start at count 0, holders raise and lower that count, and the step from 1 to 0 deletes
// the object. The counter below is shared by all tests and goes up in the test object's
// destructor, so a test sets it to 0 before making objects and then compares it after each
// release. Raw pointers to the objects are kept for reading counts and may be used only while a
// holder, or the test itself, still keeps the object alive.
int s_deleted = 0;

class Counted : public vekRefCountedBase
{
public:
    Counted() = default;
    // Copies m_next as well, so a copy holds its own reference to the further object. The
    // reference count belongs to the base class and isn't carried over, as TestCopiedObject
    // checks.
    Counted(const Counted&) = default;
    // The body runs before m_next is destroyed, so this object is counted before any object that
    // it alone kept alive.
    ~Counted() override { ++s_deleted; }

    vekSmartPTR m_next; // a further object kept alive by this one
};
} // namespace

class vekSmartPTRUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestTwoHolders();
        TestAssignment();
        TestSetOrder();
        TestClone();
        TestReleaseWithoutReference();
        TestCopiedObject();
        return HasPassed();
    }

private:
    void TestTwoHolders()
    {
        s_deleted = 0;
        auto* object = new Counted();
        Assert(1, object->GetRefCount() == 0, "A new object should hold no reference");
        // Made on the heap so that the test can choose when this holder goes, while the second one
        // ends with its block.
        auto* first = new vekSmartPTR(object);
        {
            vekSmartPTR second(object);
            Assert(2, object->GetRefCount() == 2 && !second.IsNull(), "Two smart pointers on one object should give count 2");
        }
        Assert(3, object->GetRefCount() == 1 && s_deleted == 0, "Destroying one of two holders should leave count 1");
        delete first;
        Assert(4, s_deleted == 1, "Destroying the last holder should delete the object");

        vekSmartPTR empty;
        vekSmartPTR copyOfEmpty(empty);
        Assert(5, empty.IsNull() && copyOfEmpty.IsNull() && empty.Get() == nullptr, "A smart pointer made without an object should be null");
    }

    void TestAssignment()
    {
        s_deleted = 0;
        auto* a = new Counted();
        auto* b = new Counted();
        vekSmartPTR p(a);
        vekSmartPTR& alias = p;
        // This is self-assignment. Releasing first would take the count from 1 to 0 and delete the
        // object before it could gain its new reference.
        p = alias;
        Assert(10, s_deleted == 0 && a->GetRefCount() == 1, "Assigning a smart pointer to itself should keep its object alive");
        p.Set(p.Get());
        Assert(11, s_deleted == 0 && a->GetRefCount() == 1, "Set of the object already held should change nothing");

        vekSmartPTR q(b);
        // The count of a falls from 1 to 0, which deletes it, while b goes from 1 to 2 through p
        // and q.
        p = q;
        Assert(12, s_deleted == 1 && p.Get() == b && b->GetRefCount() == 2, "Assignment should release the old object and share the new one");
        vekSmartPTR r(b);
        // Both already point to b, so the reference gained and the one given up cancel out, and
        // the three holders p, q and r still give 3.
        r = q;
        Assert(13, b->GetRefCount() == 3, "Assigning a pointer on the same object should not change the count");
        p.Set(nullptr);
        q.Set(nullptr);
        Assert(14, p.IsNull() && b->GetRefCount() == 1 && s_deleted == 1, "Set(null) should release the object held");
        // By now r is the only holder of b, so taking over the null temporary deletes b as the
        // second object.
        r = vekSmartPTR();
        Assert(15, s_deleted == 2 && r.IsNull(), "Assigning a null pointer should release the last reference");
    }

    void TestSetOrder()
    {
        // The holder moves to an object that only the old one keeps alive: the new object
        // must gain its reference before the old one goes.
        s_deleted = 0;
        auto* outer = new Counted();
        auto* inner = new Counted();
        // Gives inner its only reference, so it will go when outer goes unless something else
        // holds it by then.
        outer->m_next.Set(inner);
        vekSmartPTR p(outer);
        // The source of this assignment is a member of the object it destroys. The right order
        // takes inner from 1 to 2, then outer from 1 to 0; deleting outer releases m_next and
        // brings inner back to 1. Releasing outer first would delete inner too and leave p
        // dangling.
        p = outer->m_next;
        Assert(20, s_deleted == 1, "The old object should be deleted after the holder moved on");
        Assert(21, p.Get() == inner && inner->GetRefCount() == 1, "The object kept alive only by the old one should survive with count 1");
        p.Set(nullptr);
        Assert(22, s_deleted == 2, "Releasing the last reference should delete the inner object");
    }

    void TestClone()
    {
        s_deleted = 0;
        auto* object = new Counted();
        vekSmartPTR p(object);
        // The caller owns the smart pointer that Clone allocates, hence the unique_ptr.
        std::unique_ptr<vekSmartPTR> copy(p.Clone());
        Assert(30, copy && copy->Get() == object && object->GetRefCount() == 2, "Clone should hold a further reference to the same object");
        copy.reset();
        Assert(31, object->GetRefCount() == 1 && s_deleted == 0, "Deleting the clone should release only its own reference");
        vekSmartPTR empty;
        std::unique_ptr<vekSmartPTR> emptyCopy(empty.Clone());
        // Cloning a null pointer still gives a real smart pointer object, which is itself null.
        Assert(32, emptyCopy && emptyCopy->IsNull(), "Clone of a null smart pointer should be null");
    }

    void TestReleaseWithoutReference()
    {
        s_deleted = 0;
        // Has to exist before the first Release, so that the report is caught and counted here.
        const vekUTestCastErrors reports;

        auto* object = new Counted();
        object->Release();
        Assert(40, s_deleted == 0, "Release of an object that holds no reference must not delete it");
        Assert(41, reports.GetCount() == 1 && reports.GetLastMessage() && std::strcmp(reports.GetLastMessage(), vekRELEASE_WITHOUT_REFERENCE) == 0,
               "Release at count 0 should be reported once");
        Assert(42, object->GetRefCount() == -1, "Release at count 0 should take the plain count below 0");

        // A holder that comes and goes afterwards never frees it: only the step from 1 to 0 deletes.
        {
            // This holder takes the count from -1 to 0 and, on leaving, from 0 back to -1. That is
            // a second release at 0, so it adds a second report but no deletion.
            vekSmartPTR p(object);
        }
        Assert(43, s_deleted == 0 && reports.GetCount() == 2, "An object released too often must never be deleted by a later holder");
        // No holder can free this object any more, so the test deletes it itself. That makes
        // s_deleted 1, and the normal object below brings it to 2.
        delete object;

        auto* held = new Counted();
        {
            vekSmartPTR p(held);
        }
        Assert(44, s_deleted == 2 && reports.GetCount() == 2, "A normal hold and release should report nothing");
    }

    void TestCopiedObject()
    {
        s_deleted = 0;
        auto* original = new Counted();
        vekSmartPTR p(original);
        vekSmartPTR q(original);
        // The original has two holders at this point. If the copy took over the count 2, releasing
        // its one real holder would never bring it to 0, and it would leak.
        auto* copy = new Counted(*original);
        Assert(50, copy->GetRefCount() == 0, "A copy of a shared object should start without references");
        *copy = *original;
        Assert(51, copy->GetRefCount() == 0 && original->GetRefCount() == 2, "Assignment between objects should keep both counts");
        vekSmartPTR r(copy);
        r.Set(nullptr);
        // The copy went from 0 to 1 and back to 0. The original is deleted only when p and q leave
        // scope, after this check.
        Assert(52, s_deleted == 1 && original->GetRefCount() == 2, "Releasing the copy should delete only the copy");
    }
};

VEK_REGISTER_UTEST(vekSmartPTRUTest);
