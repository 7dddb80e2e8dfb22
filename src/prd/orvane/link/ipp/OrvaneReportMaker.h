#pragma once
// Makes the HTML page of a comparator data file with a stylesheet on a thread of its own, so
// that the report of a large master (100,000 points and more) never holds the loop that serves
// the proxy's clients. One page is made at a time; a request made meanwhile waits, and only
// the latest waiting one is made after it. What was made is handed back on the loop.

#include "vekString.h"

#include <functional>
#include <memory>

class OrvaneReportMaker
{
public:
    // Called on the loop once a page is made (`error` empty) or could not be made (`error` the reason).
    using Done = std::function<void(const vekString& file, const vekString& page, const vekString& error)>;

    OrvaneReportMaker();
    // Waits for the page being made; nothing is handed back afterwards.
    ~OrvaneReportMaker();
    OrvaneReportMaker(const OrvaneReportMaker&) = delete;
    OrvaneReportMaker& operator=(const OrvaneReportMaker&) = delete;

    // Makes `page` from the data file `file` with the stylesheet.
    void Make(const vekString& file, const vekString& stylesheet, const vekString& page, Done done);
    // True from Make until the last page asked for was handed back.
    bool IsBusy() const;

private:
    struct Request;
    struct State;
    std::shared_ptr<State> m_state;

    void StartNext();
};
