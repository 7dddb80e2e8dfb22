// Walking a surface profile of 10000 sections forwards and backwards, over the writable
// and the read-only collection side by side; the profile's copies, point pitch, equality
// and the handler that collects sections.

#include "vekMoveCO.h"
#include "vekSurfaceProfileCO.h"
#include "vekSurfaceProfileHandler.h"
#include "vekSurfaceProfileIT.h"
#include "vekUTest.h"
#include "vekVPointCO.h"

// Walks one large profile with two iterators in step, one made from the writable profile and one
// from a const reference to it, and checks at each stop that both see the same section. The walk
// goes to the end and then back from there, so the backward half depends on where the forward half
// left the iterators. After that, small hand-made profiles test pitch, order, copying, building
// from moves and collecting through a handler. The check number is passed by reference through the
// helpers, so the numbering continues across them.
class vekSurfaceProfileITUTest : public vekUTest
{
public:
    bool Run() override
    {
        int n = 1;
        vekSurfaceProfileCO profile;
        // Width is the index and height its negative, so a section tells its own position: the one
        // at 42 has width 42 and height -42.
        for (int i = 0; i < 10000; ++i)
            profile.Add(vekSurfaceProfileSection(vekMove(), i, -i));
        vekSurfaceProfileIT writable(profile, vekIterator::PLAIN);
        const vekSurfaceProfileCO& constProfile = profile;
        vekSurfaceProfileIT readOnly(constProfile);

        int visited = 0;
        // When writable runs out, the && skips readOnly.Next(), so readOnly still stands on the
        // last section. The check that it has no more data is therefore its own first step past
        // the end, which the backward walk needs to start both iterators from the same place.
        while (writable.Next() && readOnly.Next())
            CheckSection(n, writable, readOnly, visited++);
        Assert(n++, visited == 10000, "The forward walk should visit all 10000 sections");
        Assert(n++, !readOnly.Next(), "Expected no more data in IT");
        Assert(n++, writable.Get() == nullptr && writable.Access() == nullptr,
               "No section past the end of the profile");

        // Stepping back from past the end must land on the last section, index 9999. The value
        // drops once per visit, so after section 0 it is -1.
        int expected = 9999;
        while (writable.Prev() && readOnly.Prev())
            CheckSection(n, writable, readOnly, expected--);
        Assert(n++, expected == -1, "The backward walk should end at the first section");
        Assert(n++, !readOnly.Prev(), "Expected no more data in IT");

        CheckProfile(n);
        return HasPassed();
    }

private:
    // Takes the section through Get on one iterator and Access on the other, and also wants both
    // calls on the writable iterator to give the same pointer. A null or unequal pair uses one
    // check number and returns before the pointers are read again; otherwise two numbers are used.
    void CheckSection(int& n, const vekSurfaceProfileIT& writable, const vekSurfaceProfileIT& readOnly, int position)
    {
        const vekSurfaceProfileSection* a = writable.Get();
        const vekSurfaceProfileSection* b = readOnly.Access();
        if (!Assert(n++, a && b && *a == *b && a == writable.Access(), "Expected Profile Nodes to be equal"))
            return;
        vekString text;
        text.Format("At position %d (expected %d): width %g, height %g", writable.GetPosition(), position,
                    a->GetWidth(), a->GetHeight());
        Assert(n++, writable.GetPosition() == position && a->GetWidth() == position && a->GetHeight() == -position,
               text.GetString());
    }

    void CheckProfile(int& n)
    {
        vekSurfaceProfileCO empty;
        // With no sections there is nothing to average, so the profile answers its own stored
        // pitch. Once it has sections, the answer is their mean: (10 + 20) / 2 = 15 below.
        Assert(n++, empty.GetPointPitch() == 0.0, "An empty profile's point pitch should be its own, 0");
        empty.SetPointPitch(4.0);
        Assert(n++, empty.GetPointPitch() == 4.0, "An empty profile should answer the point pitch set on it");

        vekSurfaceProfileSection a(vekMove(vekMove::AUTO_INTERMEDIATE, vekCoordinate(1, 2, 3)), 1.0, 2.0);
        a.SetPointPitch(10.0);
        a.SetTag(vekSurfaceProfileSection::ON_SURFACE);
        vekSurfaceProfileSection b(vekMove(vekMove::AUTO_INTERMEDIATE, vekCoordinate(4, 5, 6)), 3.0, 4.0);
        b.SetPointPitch(20.0);
        b.SetTag(vekSurfaceProfileSection::ROTATIONAL);
        vekSurfaceProfileCO ab;
        ab.Add(a);
        ab.Add(b);
        Assert(n++, ab.GetPointPitch() == 15.0, "The mean of section pitches 10 and 20 should be 15");
        vekSurfaceProfileCO ba;
        ba.Add(b);
        ba.Add(a);
        Assert(n++, !(ab == ba), "Profiles with the same sections in another order should differ");

        ab.SetFlag2(true);
        ab.SetSetting3(0.5);
        vekSurfaceProfileCO copy(ab);
        // One section is tagged on surface and one rotational, so each count must be exactly 1;
        // counts both copied and rebuilt would come out as 2.
        Assert(n++, copy == ab && copy.GetStats().GetOnSurfaceCount() == 1 && copy.GetStats().GetRotationalCount() == 1,
               "A copy should hold the same sections and rebuild the counts");
        // Setting 2 is not set here, so 1.0 is its starting value and has to survive the copy as
        // well.
        Assert(n++, copy.GetFlag2() && copy.GetSetting3() == 0.5 && copy.GetSetting2() == 1.0,
               "A copy should carry the flags and settings");
        // Adding a profile to itself must work from the count at the start, or the loop would
        // chase its own growing end. Two sections become four, in the order a, b, a, b, so index 3
        // is b.
        copy.AddAll(copy);
        Assert(n++, copy.GetCount() == 4 && *copy.GetAt(3) == b, "A profile should add its own sections once");

        vekVPointCO points;
        ab.AddPointsTo(points);
        Assert(n++, points.GetCount() == 2 && points.Get(1).GetPoint() == vekCoordinate(4, 5, 6),
               "AddPointsTo should give one target per section, in order");

        vekMoveCO moves;
        moves.Add(vekMove(vekMove::TOUCH_TRIGGER_POINT, vekCoordinate(1, 0, 0)));
        moves.Add(vekMove(vekMove::AUTO_INTERMEDIATE, vekCoordinate(2, 0, 0)));
        vekSurfaceProfileCO fromMoves(moves);
        const vekSurfaceProfileSection* second = fromMoves.GetAt(1);
        Assert(n++, fromMoves.GetCount() == 2 && second && second->GetMove() == *moves.GetAt(1) &&
                        second->GetWidth() == 0.0 && second->GetHeight() == 0.0 && second->GetTag() == 0,
               "A profile from moves should hold one untagged section of width and height 0 per move");
        const vekSurfaceProfileStats& stats = fromMoves.GetStats();
        Assert(n++, stats.GetOffSurfaceCount() + stats.GetOnSurfaceCount() + stats.GetRotationalCount() +
                            stats.GetTranslationalCount() == 0,
               "Untagged sections should not be counted");
        Assert(n++, fromMoves.GetAt(2) == nullptr && fromMoves.GetAt(-1) == nullptr,
               "GetAt outside the profile should answer null");

        vekSurfaceProfileHandler handler;
        Assert(n++, handler.GetLastSection() == nullptr, "The last section of an empty profile should be null");
        // The sections are sent through the base type, as a sender that knows only position
        // handlers would do it, and must still arrive in the handler's profile.
        vekPositionHandler& base = handler;
        base.AddScanMove(a);
        base.AddScanMove(b);
        Assert(n++, handler.GetLastSection() && *handler.GetLastSection() == b && handler.GetProfile().GetCount() == 2,
               "The handler should collect the scan moves it receives");
    }
};

VEK_REGISTER_UTEST(vekSurfaceProfileITUTest);
