#pragma once
// The places of a master or measure run: one per measuring command the run took, in the
// order of the master's measurements. A place is open while its command is at the server,
// filled once its measurement was stored, failed when its command ended without one. A
// failed place keeps what its command measured for (its nominal points), so a retry of the
// command can take the place again; nothing else ever moves a command onto another place.

#include "vekString.h"

#include <memory>
#include <vector>

class vekVPointCO;

class vekCMPPlaces
{
public:
    enum class Status
    {
        Open,
        Filled,
        Failed
    };

    vekCMPPlaces();
    ~vekCMPPlaces();
    vekCMPPlaces(const vekCMPPlaces&) = delete;
    vekCMPPlaces& operator=(const vekCMPPlaces&) = delete;

    int GetCount() const { return static_cast<int>(m_places.size()); }
    // A new open place behind the others for the command of the tag; its index.
    int Take(int tag);
    // The failed place open again for the retry under the tag.
    void Retake(int place, int tag);
    void Fill(int place);
    // The place failed; the nominal points its command measured for are kept (null: none), and
    // why it failed where that is known (empty: its command ended without a measurement).
    void Fail(int place, const vekVPointCO* nominals, const vekString& cause = vekString());
    // Every open place failed (their commands ended without the server); answers how many.
    int FailOpen();
    Status GetStatus(int place) const { return m_places[static_cast<size_t>(place)].status; }
    int GetTag(int place) const { return m_places[static_cast<size_t>(place)].tag; }
    // The nominal points kept with a failed place; null when none were kept.
    const vekVPointCO* GetFailedNominals(int place) const;
    // Why the failed place failed; empty when not known or the place is not failed.
    vekString GetFailure(int place) const;
    // Places before this one that are filled: where its measurement stands in the run's data.
    int CountFilledBefore(int place) const;
    // The first place that is not filled; -1 when every place is.
    int FirstNotFilled() const;
    bool HasOpen() const;
    void Clear();

private:
    struct Place
    {
        int tag = 0;
        Status status = Status::Open;
        std::unique_ptr<vekVPointCO> nominals;
        vekString cause;
    };
    std::vector<Place> m_places;
};
