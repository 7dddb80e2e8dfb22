#pragma once
// The command groups of a server interface: every operation brackets its sends in a group,
// and a group stays open until the server has completed every command sent in it. The
// groups are kept in a ring of records (as many as the owner asks for at first) that grows when every
// record is in use, so an open group is never overwritten. Completions are booked to the
// oldest open group: the server completes in sending order.
//
// Begin nests: a Begin while a group is begun continues that group, and only the End that
// matches the first Begin can close it. A group closes once it has ended and the server has
// completed its commands; the owner is told (End's answer, Complete's callback) each time a
// close leaves every group idle.

#include <functional>
#include <vector>

class zolCommandGroupRing
{
public:
    // A ring of that many records at first.
    explicit zolCommandGroupRing(int size);

    // Opens a group, or continues the one begun (one level deeper).
    void Begin();
    // Begin, and marks the group as one of motion.
    void BeginMotion();
    // Ends one level; true when that closed the group and left every group idle.
    bool End();
    // False before the first Begin: there is no group to send in.
    bool HasGroup() const { return m_newest >= 0; }
    // A command sent in the newest group: one more to complete, and one level deeper until
    // the End after its send.
    void AddCommand();
    // Books one completion on the oldest open group and closes the groups that are done;
    // idle is called each time a close leaves every group idle.
    void Complete(const std::function<void()>& idle);
    // Every record free again: no group open, nothing pending (the ring keeps its size).
    void Reset();

    // True when no group is open with commands the server has not completed.
    bool AllIdle() const;
    // Groups open with commands the server has not completed.
    int GetOpenCount() const;
    // The motion flag of the oldest open group.
    bool IsMotionRunning() const;
    // Records in the ring (as many as at first, more once it had to grow).
    int GetSize() const { return static_cast<int>(m_groups.size()); }

private:
    struct GroupRecord
    {
        int pending = 0;
        bool motion = false;
        bool open = false;
    };

    int m_oldest = 0;
    int m_newest = -1;
    std::vector<GroupRecord> m_groups;
    int m_depth = 0;

    // The index after the newest record, growing the ring when that record is in use.
    int NextIndex();
};
