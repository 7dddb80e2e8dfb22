#include "OrvaneReportMaker.h"

#include "plMessageLoop.h"
#include "plThread.h"
#include "vekDataReporter.h"
#include "vekErrorHandler.h"
#include "vekXMLDataReporter.h"
#include "vekXMLErrorRep.h"
#include "vekXMLStop.h"

#include <optional>

struct OrvaneReportMaker::Request
{
    Source source;
    vekString file; // what the source answered
    vekString stylesheet;
    vekString page;
    Done done;
};

// Shared with the loop's calls that hand a page back: `alive` goes false with the maker.
struct OrvaneReportMaker::State
{
    bool alive = true;
    bool busy = false;
    std::optional<Request> waiting;
    vekXMLStop stop; // the thread's reading and transforming, stopped as the maker goes
    platform::Thread thread;
};

OrvaneReportMaker::OrvaneReportMaker() : m_state(std::make_shared<State>()) {}

OrvaneReportMaker::~OrvaneReportMaker()
{
    Stop();
    m_state->thread.Wait();
}

void OrvaneReportMaker::Stop()
{
    m_state->alive = false;
    m_state->waiting.reset();
    // The page is not wanted any more: reading its file and making the page stop at once, so
    // that the program ends without waiting for a large report.
    m_state->stop.Stop();
}

void OrvaneReportMaker::Make(const vekString& file, const vekString& stylesheet, const vekString& page, Done done)
{
    Make([file](vekString&) { return file; }, stylesheet, page, std::move(done));
}

void OrvaneReportMaker::Make(Source source, const vekString& stylesheet, const vekString& page, Done done)
{
    m_state->waiting = Request{std::move(source), vekString(), stylesheet, page, std::move(done)};
    if (!m_state->busy)
        StartNext();
}

bool OrvaneReportMaker::IsBusy() const
{
    return m_state->busy || m_state->waiting.has_value();
}

void OrvaneReportMaker::StartNext()
{
    std::shared_ptr<State> state = m_state;
    if (!state->waiting.has_value()) {
        state->busy = false;
        return;
    }
    state->thread.Wait();
    auto request = std::make_shared<Request>(std::move(*state->waiting));
    state->waiting.reset();
    state->busy = true;
    // Texts are shared with the loop while the thread runs: the starter has their blocks take
    // their lock from before it starts until its last text is gone.
    const bool started =
        state->thread.Start([this, state, request]() mutable { MakeOn(std::move(state), std::move(request)); });
    if (!started)
    {
        state->busy = false;
        request->done(request->file, request->page, vekString("No thread could be started to make the report"));
    }
}

void OrvaneReportMaker::MakeOn(std::shared_ptr<State> state, std::shared_ptr<Request> request)
{
    // The XML layer's messages of this thread are its own, handed back with the outcome; the
    // loop's reporter is never touched from here.
    vekErrorHandler messages;
    const vekXMLErrorRep::ThreadReporter ownMessages(messages);
    const vekXMLStop::Scope stoppable(state->stop);
    vekString error;
    request->file = request->source(error);
    {
        // The reporter's document (as large as the state file) is freed before the page is
        // handed back: the loop waits for this thread's end before it starts the next report.
        vekXMLDataReporter reporter("xml");
        if (!request->file.IsEmpty() &&
            (!reporter.Load(request->file.GetString()) ||
             !reporter.PublishToFile(request->stylesheet.GetString(), nullptr, request->page.GetString())))
        {
            error = reporter.GetLastXMLError();
            if (error.IsEmpty())
                error = vekDataReporter::GetReporterErrorText(reporter.GetErrorCode()) + ": " + request->file;
        }
    }
    platform::MessageLoop::CallOnLoop(
        [this, state, request, error]
        {
            if (!state->alive)
                return;
            state->busy = false;
            request->done(request->file, request->page, error);
            if (state->alive && !state->busy)
                StartNext();
        });
}
