/*
 * Tracks which commands sent to a server are still unanswered, bundled in groups, and tells when
 * none is left. Begin opens a record at m_newest, AddCommand counts sends there, and Complete
 * counts answers off at m_oldest, so both indexes walk round the same vector. A group closes in
 * End or in Complete, whichever comes last, and m_depth tells whether the newest one is still
 * begun.
 */
#include "zolCommandGroupRing.h"

// At least one record, since the index arithmetic takes the remainder by the size.
zolCommandGroupRing::zolCommandGroupRing(int size) : m_groups(static_cast<size_t>(size > 0 ? size : 1))
{
}

void zolCommandGroupRing::Begin()
{
    if (m_depth > 0)
    {
        ++m_depth;
        return;
    }
    m_depth = 1;
    m_newest = NextIndex();
    m_groups[m_newest] = GroupRecord{0, false, true};
}

int zolCommandGroupRing::NextIndex()
{
    const int size = static_cast<int>(m_groups.size());
    const int next = (m_newest + 1) % size;
    if (!m_groups[next].open)
        return next;
    // Every record is in use: a new one goes in after the newest, and the records from
    // there on (the oldest among them) move up one place.
    m_groups.insert(m_groups.begin() + next, GroupRecord());
    // With three open records, m_newest 2 and m_oldest 0, next is 0: the new record goes in at 0
    // and the oldest moves to 1, so the order from oldest to newest is 1, 2, 3, 0.
    if (m_oldest >= next)
        ++m_oldest;
    return next;
}

void zolCommandGroupRing::BeginMotion()
{
    Begin();
    if (m_newest >= 0)
        m_groups[m_newest].motion = true;
}

bool zolCommandGroupRing::End()
{
    if (m_depth > 0)
        --m_depth;
    // With an older group still open, or commands pending, this group stays open and Complete
    // closes it later.
    if (m_depth != 0 || m_oldest != m_newest)
        return false;
    GroupRecord& record = m_groups[m_oldest];
    if (!record.open || record.pending != 0)
        return false;
    record.motion = false;
    record.open = false;
    m_oldest = (m_oldest + 1) % static_cast<int>(m_groups.size());
    return AllIdle();
}

void zolCommandGroupRing::AddCommand()
{
    if (m_newest < 0)
        return;
    ++m_groups[m_newest].pending;
    ++m_depth;
}

void zolCommandGroupRing::Complete(const std::function<void()>& idle)
{
    const int size = static_cast<int>(m_groups.size());
    if (m_groups[m_oldest].pending > 0)
        --m_groups[m_oldest].pending;
    for (int steps = 0; steps < size; ++steps)
    {
        GroupRecord& record = m_groups[m_oldest];
        if (!record.open || record.pending != 0)
            return;
        // The newest group may still get commands while it is begun, so having none pending is not
        // enough; its last End closes it.
        if (m_depth > 0 && m_oldest == m_newest)
            return;
        record.motion = false;
        record.open = false;
        m_oldest = (m_oldest + 1) % size;
        if (idle && AllIdle())
            idle();
    }
}

void zolCommandGroupRing::Reset()
{
    for (GroupRecord& record : m_groups)
        record = GroupRecord();
}

bool zolCommandGroupRing::AllIdle() const
{
    for (const GroupRecord& record : m_groups)
        if (record.open && record.pending != 0)
            return false;
    return true;
}

int zolCommandGroupRing::GetOpenCount() const
{
    int count = 0;
    for (const GroupRecord& record : m_groups)
        if (record.open && record.pending != 0)
            ++count;
    return count;
}

bool zolCommandGroupRing::IsMotionRunning() const
{
    const GroupRecord& record = m_groups[m_oldest];
    return record.open && record.motion;
}
