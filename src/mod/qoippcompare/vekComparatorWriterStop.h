#pragma once
// The plug-in's state-file writers (ReportTo, on the program's thread for reports) and their
// stop. The program's own stop cannot reach the plug-in's copy of the XML layer, so the plug-in
// keeps its own: Destroy stops a write under way at its next element or write (no file is put
// in, a whole one written before stays) and waits until the writer has left the plug-in's
// data, so the program ends within moments instead of after a large state file is written.

#include "vekXMLStop.h"

#include <condition_variable>
#include <memory>
#include <mutex>

class vekComparatorWriterStop
{
public:
    // One writer while it lives: its thread's XML work is under the plug-in's stop.
    class Writer
    {
    public:
        explicit Writer(vekComparatorWriterStop& stop);
        ~Writer();
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

        // False when the plug-in was ending already: nothing is to be written.
        bool IsAdmitted() const { return m_admitted; }

    private:
        vekComparatorWriterStop& m_owner;
        bool m_admitted = false;
        std::unique_ptr<vekXMLStop::Scope> m_scope;
    };

    // Writers are admitted (Init).
    void Open();
    // Stops every writer under way, admits no new one, and waits until none is left (Destroy).
    void StopAndWait();

private:
    std::mutex m_lock;
    std::condition_variable m_left;
    int m_writers = 0;
    bool m_closed = false;
    // A new stop for each round of writers: one that was called stays called.
    std::unique_ptr<vekXMLStop> m_stop = std::make_unique<vekXMLStop>();
    friend class Writer;
};
