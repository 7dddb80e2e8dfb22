// The scoped group of a server interface: a motion group runs while its guard lives and is
// ended when the guard goes, also when the scope is left by a throw; an inner guard closes
// only its own level.

#include "vekUTest.h"
#include "zolGroupGuard.h"
#include "zolServerInterface.h"

#include <stdexcept>

class zolGroupGuardTest : public vekUTest
{
public:
    bool Run() override
    {
        zolServerInterface server;
        Assert(1, !server.IsMotionGroupRunning(), "no group may run before a guard is made");
        {
            zolGroupGuard motion(server, zolGroupGuard::Kind::Motion);
            Assert(2, server.IsMotionGroupRunning(), "a motion guard must open a motion group");
            {
                zolGroupGuard inner(server);
            }
            Assert(3, server.IsMotionGroupRunning(), "an inner guard must leave the outer group open");
        }
        Assert(4, !server.IsMotionGroupRunning(), "the group must end when its guard goes");

        try
        {
            zolGroupGuard motion(server, zolGroupGuard::Kind::Motion);
            throw std::runtime_error("left by a throw");
        }
        catch (const std::runtime_error&)
        {
        }
        Assert(5, !server.IsMotionGroupRunning(), "a scope left by a throw must end its group");
        Assert(6, server.AllGroupsIdle(), "no group may stay open after the guards are gone");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(zolGroupGuardTest);
