#pragma once
// A copy of everything the comparator holds, taken at once, and the diagnostic state-data
// file written from that copy. The copy is the snapshot's own, so the file (a large master
// makes it a hundred megabytes and more) can be written on another thread while the
// comparator goes on measuring; what is written is the data as it was when the copy was
// taken, byte for byte what writing the data itself would have given.
//
// The copy of a large master needs a hundred megabytes of new memory, and the system's handing
// out of fresh pages is most of its time. So it can be taken in three steps, only the first and
// the last under the caller's lock: Measure notes how much the data holds, Prepare makes that
// many measurements, items, points and errors with no lock held, and Take copies the data's
// values into them. What changed between Measure and Take (more or fewer items, an item of
// another kind) is made by Take itself, so the copy is always the data's at Take.

#include "vekComparatorData.h"
#include "vekError.h"
#include "vekString.h"

#include <cstdint>
#include <vector>

class vekCMPStateSnapshot
{
public:
    // An empty copy, to be made by Measure, Prepare and Take.
    vekCMPStateSnapshot();
    // Copies the data at once (Take without Measure and Prepare); `folder` is where Write
    // makes its time-named folder.
    vekCMPStateSnapshot(const vekComparatorData& data, const vekString& folder);
    vekCMPStateSnapshot(const vekCMPStateSnapshot&) = delete;
    vekCMPStateSnapshot& operator=(const vekCMPStateSnapshot&) = delete;
    ~vekCMPStateSnapshot();

    // Notes how many measurements the data holds, with the kind of each item and the number
    // of measured points, nominals and errors of each; copies nothing.
    void Measure(const vekComparatorData& data);
    // Makes in the empty copy what Measure noted: measurements, items of their kinds, points
    // and errors, with default values. Reads nothing of the comparator's, so it may run while
    // the comparator goes on.
    void Prepare();
    // Copies the data into what Prepare made (and makes what it did not), so that the copy
    // equals one taken at once; `folder` is where Write makes its time-named folder.
    void Take(const vekComparatorData& data, const vekString& folder);

    // Writes "StateData.cdf" below the folder from the copy; the state-data reporter's error
    // (2017 with the XML layer's messages) when it is not written. Touches nothing outside
    // the snapshot but the file system and the XML layer.
    vekError Write();
    // The full name of the written file; empty before a Write that succeeded.
    const vekString& GetOutputFileName() const { return m_written; }

private:
    // What one measurement held at Measure.
    struct MeasurementSize
    {
        std::vector<uint8_t> itemKinds;
        int measured = 0;
        int nominals = 0;
        int errors = 0;
    };
    static constexpr int SET_COUNT = 3;

    vekComparatorData m_data;
    vekString m_folder;
    vekString m_written;
    // Master, component and calibration data, in this order.
    std::vector<MeasurementSize> m_sizes[SET_COUNT];
};
