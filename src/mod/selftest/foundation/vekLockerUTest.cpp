// Busy flags and their scoped holders; nesting does not count.

#include "vekLock.h"
#include "vekLocker.h"
#include "vekUTest.h"

// Checks that the lock is a plain flag and not a counter. Lock sets it, one Unlock clears it
// whatever the number of Lock calls, and a vekLocker does the same at its construction and
// destruction. Code that nests lockers on one lock therefore loses the flag when the innermost one
// ends.
class vekLockerUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekLock lock;
        Assert(1, !lock.IsLocked(), "A new lock should not be locked");
        lock.Lock();
        // The second Lock would need a second Unlock if the lock kept a count.
        lock.Lock();
        Assert(2, lock.IsLocked(), "Lock should set the flag");
        lock.Unlock();
        Assert(3, !lock.IsLocked(), "One Unlock should clear the flag however often it was set");

        {
            vekLocker locker(lock);
            Assert(4, lock.IsLocked(), "A locker should set the flag while it lives");
        }
        Assert(5, !lock.IsLocked(), "A locker should clear the flag when it ends");

        {
            vekLocker outer(lock);
            {
                vekLocker inner(lock);
                Assert(6, lock.IsLocked(), "A nested locker should leave the flag set");
            }
            Assert(7, !lock.IsLocked(), "The inner locker's end should clear the flag of the outer one too");
        }
        Assert(8, !lock.IsLocked(), "The flag should stay clear after the outer locker ends");

        vekLock other;
        {
            vekLocker locker(other);
            Assert(9, other.IsLocked() && !lock.IsLocked(), "A locker should set only its own lock");
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekLockerUTest);
