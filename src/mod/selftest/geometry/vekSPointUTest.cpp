// Points with their own frame: the default frame, frames from a position, S and N, copies,
// and the fall-back to the default frame when S and N are not unit length or not at right
// angles. Also the life stamp of records.

#include "vekCoordinate.h"
#include "vekObjectStamp.h"
#include "vekSPoint.h"
#include "vekUTest.h"
#include "vekVector.h"

#include <cstdint>
#include <cstring>
#include <new>

class vekSPointUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 0;
        const vekSPoint f;
        CheckFrame(check, f, vekCoordinate(0, 0, 0), vekVector(1, 0, 0), vekVector(0, 0, 1), vekVector(0, 1, 0), true);

        const vekCoordinate p(10.2, 9.3, -98.23);
        const vekVector s1(1, 0, 0);
        const vekVector n1(0, 0, 1);
        const vekSPoint d(p, s1, n1);
        CheckFrame(check, d, p, s1, n1, vekVector(0, 1, 0), false);
        const vekVector s2(0, 1, 0);
        const vekVector n2(-1, 0, 0);
        const vekSPoint b(p, s2, n2);
        CheckFrame(check, b, p, s2, n2, vekVector(0, 0, -1), false);
        vekSPoint a;
        a = b;
        CheckFrame(check, a, p, s2, n2, vekVector(0, 0, -1), false);
        const vekSPoint w(a);
        CheckFrame(check, w, p, s2, n2, vekVector(0, 0, -1), false);

        const vekSPoint v;
        struct Rejected
        {
            vekVector s;
            vekVector n;
        };
        const Rejected rejected[] = {{vekVector(1.5, 0, 0), vekVector(0, 0, 1)},
                                     {vekVector(1, 0, 0), vekVector(0, 0, 1.2)},
                                     {vekVector(1, 0, 0), vekVector(1, 0, 0)},
                                     {vekVector(1, 0, 0), vekVector(0.1, 0, 0.99498743710662)}};
        for (const Rejected& r : rejected)
        {
            SetExpectedAsserts(1);
            const vekSPoint frame(vekCoordinate(10, 11, 12), r.s, r.n);
            CheckExpectedAsserts(++check);
            CheckFrame(check, frame, v.GetPosition(), v.GetS(), v.GetN(), v.GetT(), false);
        }

        // The stamp's word, read from the record's storage while it lives and after it is gone.
        alignas(vekObjectStamp) unsigned char storage[sizeof(vekObjectStamp)];
        const vekObjectStamp* stamp = new (storage) vekObjectStamp();
        const bool alive = stamp->IsAlive() && stamp->GetStamp() == 12345;
        stamp->~vekObjectStamp();
        int32_t word = 0;
        std::memcpy(&word, storage, sizeof word);
        Assert(1001, alive && word == 10001, "A stamp should read 12345 while alive and 10001 once destroyed");
        return HasPassed();
    }

private:
    // Checks Pos, S, N and T (or Pos, S, T and N for the default frame), numbering on.
    void CheckFrame(int& check, const vekSPoint& frame, const vekCoordinate& pos, const vekVector& s,
                    const vekVector& n, const vekVector& t, bool tBeforeN)
    {
        Assert(++check, frame.GetPosition() == pos, "wrong pos");
        Assert(++check, frame.GetS() == s, "wrong S");
        if (tBeforeN)
            Assert(++check, frame.GetT() == t, "wrong T");
        Assert(++check, frame.GetN() == n, "wrong N");
        if (!tBeforeN)
            Assert(++check, frame.GetT() == t, "wrong T");
    }
};

VEK_REGISTER_UTEST(vekSPointUTest);
