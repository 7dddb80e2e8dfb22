/*
 * Tracks each command's place by a fixed index: Take opens it, Fill or Fail settles it, and Retake
 * opens it again under a new tag. Indexes are not range-checked, so callers pass only those Take
 * returned since the last Clear.
 */
#include "vekCMPPlaces.h"

#include "vekVPointCO.h"

vekCMPPlaces::vekCMPPlaces() = default;

vekCMPPlaces::~vekCMPPlaces() = default;

int vekCMPPlaces::Take(int tag)
{
    Place& place = m_places.emplace_back();
    place.tag = tag;
    return GetCount() - 1;
}

void vekCMPPlaces::Retake(int place, int tag)
{
    Place& held = m_places[static_cast<size_t>(place)];
    held.tag = tag;
    held.status = Status::Open;
    held.nominals.reset();
    held.cause.Clear();
}

void vekCMPPlaces::Fill(int place)
{
    Place& held = m_places[static_cast<size_t>(place)];
    held.status = Status::Filled;
    held.nominals.reset();
}

void vekCMPPlaces::Fail(int place, const vekVPointCO* nominals, const vekString& cause)
{
    Place& held = m_places[static_cast<size_t>(place)];
    // A stored measurement outranks a late failure, so the place stays filled.
    if (held.status == Status::Filled)
        return;
    held.status = Status::Failed;
    // Repeated failures add up: an empty cause keeps the earlier one, and nominals already held
    // are not replaced.
    if (!cause.IsEmpty())
        held.cause = cause;
    if (nominals != nullptr && !held.nominals)
        held.nominals = std::make_unique<vekVPointCO>(*nominals);
}

// Records neither cause nor nominals; a later Fail on the same place can still supply both.
int vekCMPPlaces::FailOpen()
{
    int failed = 0;
    for (Place& place : m_places)
        if (place.status == Status::Open)
        {
            place.status = Status::Failed;
            ++failed;
        }
    return failed;
}

const vekVPointCO* vekCMPPlaces::GetFailedNominals(int place) const
{
    const Place& held = m_places[static_cast<size_t>(place)];
    return held.status == Status::Failed ? held.nominals.get() : nullptr;
}

vekString vekCMPPlaces::GetFailure(int place) const
{
    const Place& held = m_places[static_cast<size_t>(place)];
    return held.status == Status::Failed ? held.cause : vekString();
}

// With places filled, failed, filled, the answer for place 2 is 1, since the failed one has no
// measurement in the data.
int vekCMPPlaces::CountFilledBefore(int place) const
{
    int filled = 0;
    for (int i = 0; i < place && i < GetCount(); ++i)
        if (m_places[static_cast<size_t>(i)].status == Status::Filled)
            ++filled;
    return filled;
}

int vekCMPPlaces::FirstNotFilled() const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_places[static_cast<size_t>(i)].status != Status::Filled)
            return i;
    return -1;
}

bool vekCMPPlaces::HasOpen() const
{
    for (const Place& place : m_places)
        if (place.status == Status::Open)
            return true;
    return false;
}

void vekCMPPlaces::Clear()
{
    m_places.clear();
}
