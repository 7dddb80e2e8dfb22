#pragma once
// A copy of everything the comparator holds, taken at once, and the diagnostic state-data
// file written from that copy. The copy is the snapshot's own, so the file (a large master
// makes it a hundred megabytes and more) can be written on another thread while the
// comparator goes on measuring; what is written is the data as it was when the copy was
// taken, byte for byte what writing the data itself would have given.

#include "vekComparatorData.h"
#include "vekError.h"
#include "vekString.h"

class vekCMPStateSnapshot
{
public:
    // Copies the data; `folder` is where Write makes its time-named folder.
    vekCMPStateSnapshot(const vekComparatorData& data, const vekString& folder);
    vekCMPStateSnapshot(const vekCMPStateSnapshot&) = delete;
    vekCMPStateSnapshot& operator=(const vekCMPStateSnapshot&) = delete;
    ~vekCMPStateSnapshot();

    // Writes "StateData.cdf" below the folder from the copy; the state-data reporter's error
    // (2017 with the XML layer's messages) when it is not written. Touches nothing outside
    // the snapshot but the file system and the XML layer.
    vekError Write();
    // The full name of the written file; empty before a Write that succeeded.
    const vekString& GetOutputFileName() const { return m_written; }

private:
    vekComparatorData m_data;
    vekString m_folder;
    vekString m_written;
};
