#pragma once
// Makes the HTML page of a comparator data file with a stylesheet on a thread of its own, so
// that the report of a large master (100,000 points and more) never holds the loop that serves
// the proxy's clients. One page is made at a time; a request made meanwhile waits, and only
// the latest waiting one is made after it. What was made is handed back on the loop. The data
// file itself may be written on that thread first (a plug-in's state file), by a source.

#include "vekString.h"

#include <functional>
#include <memory>

class OrvaneReportMaker
{
public:
    // Called on the loop once a page is made (`error` empty) or could not be made (`error` the reason).
    using Done = std::function<void(const vekString& file, const vekString& page, const vekString& error)>;

    OrvaneReportMaker();
    // Stops as Stop does and waits for the thread.
    ~OrvaneReportMaker();
    OrvaneReportMaker(const OrvaneReportMaker&) = delete;
    OrvaneReportMaker& operator=(const OrvaneReportMaker&) = delete;

    // Runs on the maker's thread and answers the data file to make the page of; empty when
    // there is none, with the reason in `error` when that is a failure.
    using Source = std::function<vekString(vekString& error)>;

    // Makes `page` from the data file `file` with the stylesheet.
    void Make(const vekString& file, const vekString& stylesheet, const vekString& page, Done done);
    // Makes `page` from the data file the source answers; `done` gets that file (empty when
    // the source answered none: then no page is made and `error` is the source's).
    void Make(Source source, const vekString& stylesheet, const vekString& page, Done done);
    // True from Make until the last page asked for was handed back.
    bool IsBusy() const;
    // Stops making the page without waiting for the thread: reading its data file and making
    // the page end at once; a source still at work (a plug-in writing its data file) ends as
    // its owner stops it. Nothing is handed back afterwards.
    void Stop();

private:
    struct Request;
    struct State;
    std::shared_ptr<State> m_state;

    void StartNext();
    // The thread's work; every text it made or held is gone when it returns.
    void MakeOn(std::shared_ptr<State> state, std::shared_ptr<Request> request);
};
