// The open-port record: defaults, one round trip, copy and equality on the values only.

#include "vekOpenPortInfo.h"
#include "vekUTest.h"

// Three records take part: a new one for the defaults, a filled one that is copied and assigned,
// and one that shares just the number and name with the filled one.
class vekOpenPortInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        int n = 1;
        vekOpenPortInfo fresh;
        Assert(n++, vekError(0).IsEqual(fresh.GetError()), "Unexpected initial error value");
        Assert(n++, fresh.GetTag().CompareWithCase("BADTAG"), "Unexpected initial tag");
        Assert(n++, fresh.GetPortNumber() == 0 && fresh.GetPortName() == 0, "Port number and name should start at 0");

        vekOpenPortInfo a;
        a.SetPortNumber(42000);
        a.SetPortName(1);
        a.SetTag("first");
        a.SetError(vekError(2, vekString("hint")));
        Assert(n++, a.GetPortNumber() == 42000 && a.GetPortName() == 1, "Port number and name should read back");
        const vekOpenPortInfo copy(a);
        vekOpenPortInfo assigned;
        assigned = a;
        // The cast gives both pointers the same type. Without it the braced list would mix const
        // and non-const pointers and its element type could not be deduced.
        for (const vekOpenPortInfo* r : {&copy, static_cast<const vekOpenPortInfo*>(&assigned)})
            Assert(n++, r->GetPortNumber() == 42000 && r->GetPortName() == 1 && r->GetTag().CompareWithCase("first") &&
                            r->GetError().IsEqual(a.GetError()),
                   "Copy and assignment should carry tag, error, number and name");

        // Tag and error keep their defaults here, while a holds "first" and error 2. Equality must
        // ignore both.
        vekOpenPortInfo b;
        b.SetPortNumber(42000);
        b.SetPortName(1);
        Assert(n++, a == b, "Equal numbers and names should be equal whatever the tags");
        // The names still match, so the port number alone has to make the records unequal.
        b.SetPortNumber(42003);
        Assert(n++, !(a == b), "Different port numbers should be unequal");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekOpenPortInfoUTest);
