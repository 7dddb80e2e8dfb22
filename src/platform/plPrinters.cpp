/*
 * Asks the CUPS scheduler for its queues and prints single label pages on them. Calls into CUPS go
 * through one table of function pointers, filled the first time Cups() runs; the public functions
 * check its loaded flag, directly or through a helper, before they use a pointer. PrintPage takes
 * the paper size from the queue, writes the picture to a temporary PDF, submits it and polls the
 * job until it ends or the time limit passes. Lists that CUPS allocates are freed in the function
 * that asked for them, after the needed values have been copied out.
 */
#include "plPrinters.h"

#include "plBindFunction.h"
#include "plImage.h"
#include "plQtBridge.h"

#include <cups/cups.h>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <thread>

namespace platform {

namespace {

// The print system's client library, loaded when printers are first asked for: most runs print
// nothing, and the library with the encryption and service-discovery libraries it needs would
// otherwise be loaded, and its symbols bound, at every start.
struct CupsLibrary
{
    // The pointers below may be used only when this is true; after a failed binding some of them
    // can still be null.
    bool loaded = false;
    // decltype takes the signature from the CUPS header without calling or linking to the
    // function.
    decltype(&::cupsGetOption) GetOption = nullptr;
    decltype(&::cupsGetDests2) GetDests2 = nullptr;
    decltype(&::cupsGetDest) GetDest = nullptr;
    decltype(&::cupsFreeDests) FreeDests = nullptr;
    decltype(&::pwgMediaForPWG) MediaForPWG = nullptr;
    decltype(&::pwgMediaForPPD) MediaForPPD = nullptr;
    decltype(&::cupsGetJobs2) GetJobs2 = nullptr;
    decltype(&::cupsFreeJobs) FreeJobs = nullptr;
    decltype(&::cupsSetServer) SetServer = nullptr;
    decltype(&::cupsServer) Server = nullptr;
    decltype(&::cupsPrintFile2) PrintFile2 = nullptr;
    decltype(&::cupsCancelJob2) CancelJob2 = nullptr;
    decltype(&::cupsLastError) LastError = nullptr;
    decltype(&::cupsLastErrorString) LastErrorString = nullptr;
};

// The library with every function bound; not loaded (said once on standard error) when it is
// missing or lacks one of them.
const CupsLibrary& Cups()
{
    // Initialised once, even when several threads come first together. A failure is kept as well:
    // the library is not tried again in this process.
    static const CupsLibrary cups = [] {
        CupsLibrary made;
        std::string error;
        void* library = LoadLibraryForProcess("libcups.so.2", error);
        if (library == nullptr) {
            std::fprintf(stderr, "No printer: the print system's library cannot be loaded (%s)\n", error.c_str());
            return made;
        }
        // The chain stops at the first function that is missing, which leaves loaded false.
        made.loaded = BindFunction(library, "cupsGetOption", made.GetOption) && BindFunction(library, "cupsGetDests2", made.GetDests2)
                      && BindFunction(library, "cupsGetDest", made.GetDest) && BindFunction(library, "cupsFreeDests", made.FreeDests)
                      && BindFunction(library, "pwgMediaForPWG", made.MediaForPWG) && BindFunction(library, "pwgMediaForPPD", made.MediaForPPD)
                      && BindFunction(library, "cupsGetJobs2", made.GetJobs2) && BindFunction(library, "cupsFreeJobs", made.FreeJobs)
                      && BindFunction(library, "cupsSetServer", made.SetServer) && BindFunction(library, "cupsServer", made.Server)
                      && BindFunction(library, "cupsPrintFile2", made.PrintFile2) && BindFunction(library, "cupsCancelJob2", made.CancelJob2)
                      && BindFunction(library, "cupsLastError", made.LastError)
                      && BindFunction(library, "cupsLastErrorString", made.LastErrorString);
        if (!made.loaded)
            std::fprintf(stderr, "No printer: the print system's library lacks a function this program uses\n");
        return made;
    }();
    return cups;
}

// An option the queue lacks comes back as an empty string, so callers can compare without a null
// check. The library must be loaded.
std::string Option(const cups_dest_t& dest, const char* name)
{
    const char* value = Cups().GetOption(name, dest.num_options, dest.options);
    return value == nullptr ? std::string() : std::string(value);
}

// Copies the texts, so the result stays valid after the list holding dest is freed.
PrinterInfo InfoOf(const cups_dest_t& dest)
{
    PrinterInfo info;
    info.name = dest.name;
    info.location = Option(dest, "printer-location");
    info.port = Option(dest, "device-uri");
    if (Option(dest, "printer-is-shared") == "true")
        info.shareName = dest.name;
    info.isDefault = dest.is_default != 0;
    // The type is a decimal number made of flag bits; a missing one reads as 0, which means not
    // remote.
    const long type = std::strtol(Option(dest, "printer-type").c_str(), nullptr, 10);
    info.isConnection = (type & CUPS_PRINTER_REMOTE) != 0;
    // A queue that does not say counts as accepting.
    info.isAccepting = Option(dest, "printer-is-accepting-jobs") != "false";
    // 5 is the IPP printer state for stopped.
    info.isOffline = Option(dest, "printer-state") == "5" || !info.isAccepting;
    return info;
}

// The default label when a queue names no media: 89 x 36 mm.
constexpr double LABEL_LONG_MM = 89.0;
constexpr double LABEL_SHORT_MM = 36.0;
// How long a job may take before it counts as failed.
constexpr auto JOB_LIMIT = std::chrono::seconds(60);

// The queue's landscape page in millimetres.
bool PageMillimetres(const std::string& queue, double& longSide, double& shortSide)
{
    if (!Cups().loaded)
        return false;
    cups_dest_t* dests = nullptr;
    const int count = Cups().GetDests2(CUPS_HTTP_DEFAULT, &dests);
    // The null instance picks the queue itself, not a saved set of options for it. The result
    // points into dests, so the list is freed only after its last use.
    cups_dest_t* dest = Cups().GetDest(queue.c_str(), nullptr, count, dests);
    if (dest == nullptr) {
        Cups().FreeDests(count, dests);
        return false;
    }
    // The label size stands unless the queue's media is recognised and has both dimensions.
    longSide = LABEL_LONG_MM;
    shortSide = LABEL_SHORT_MM;
    const char* media = Cups().GetOption("media", dest->num_options, dest->options);
    if (media != nullptr) {
        // The media name may be a PWG name or a PPD one, so both are tried. The size found belongs
        // to the library and is not freed here.
        pwg_media_t* size = Cups().MediaForPWG(media);
        if (size == nullptr)
            size = Cups().MediaForPPD(media);
        if (size != nullptr && size->width > 0 && size->length > 0) {
            // CUPS gives hundredths of a millimetre, in either orientation. A4, 21000 x 29700,
            // becomes 297 by 210.
            longSide = std::max(size->width, size->length) / 100.0;
            shortSide = std::min(size->width, size->length) / 100.0;
        }
    }
    Cups().FreeDests(count, dests);
    return true;
}

// The state of the job on the queue; 0 when the scheduler no longer knows it.
int JobState(const std::string& queue, int id)
{
    if (!Cups().loaded)
        return 0;
    cups_job_t* jobs = nullptr;
    // Asks for the jobs of all users and for finished ones too, or a completed job would look
    // unknown. A failed request returns -1, so the loop is skipped and the answer is 0.
    const int count = Cups().GetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    int state = 0;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id == id)
            state = jobs[i].state;
    Cups().FreeJobs(count, jobs);
    return state;
}

} // namespace

void Printers::SetServer(const std::string& server)
{
    // Null makes CUPS go back to its default server. CUPS keeps this setting for each thread
    // separately.
    if (Cups().loaded)
        Cups().SetServer(server.empty() ? nullptr : server.c_str());
}

bool Printers::GetPageSize(const std::string& queue, int dpi, int& width, int& height)
{
    double longSide = 0;
    double shortSide = 0;
    if (!PageMillimetres(queue, longSide, shortSide))
        return false;
    // There are 25.4 mm to the inch, and adding 0.5 rounds to the nearest pixel: 89 x 36 mm at 300
    // dpi gives 1051 x 425.
    width = static_cast<int>(longSide * dpi / 25.4 + 0.5);
    height = static_cast<int>(shortSide * dpi / 25.4 + 0.5);
    return true;
}

// Blocks the calling thread until the job has ended or JOB_LIMIT has passed.
bool Printers::PrintPage(const std::string& queue, const std::string& title, const Image& page, int dpi)
{
    double longSide = 0;
    double shortSide = 0;
    // Also fails when the library is not loaded, so the CUPS calls further down need no check of
    // their own.
    if (!PageMillimetres(queue, longSide, shortSide)) {
        std::fprintf(stderr, "The label was not printed: there is no printer queue %s\n", queue.c_str());
        return false;
    }
    // An empty TMPDIR counts as unset.
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder != nullptr && *folder != 0 ? folder : "/tmp") + "/orvane-label-XXXXXX";
    // mkstemp creates the file and writes its unique name into path. The descriptor is not needed,
    // since the file is opened by name from here on.
    const int fd = ::mkstemp(path.data());
    if (fd < 0) {
        std::fprintf(stderr, "The label was not printed: no temporary file for its document\n");
        return false;
    }
    ::close(fd);
    {
        // The inner block ends the painter and then the writer, so the PDF is complete before it
        // is submitted.
        QPdfWriter writer(QString::fromStdString(path));
        writer.setResolution(dpi);
        // ExactMatch keeps Qt from replacing the size with a similar standard one.
        writer.setPageSize(QPageSize(QSizeF(longSide, shortSide), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        // Without margins the writer's width and height cover the whole page, which the picture is
        // then stretched to fill.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QString::fromStdString(title));
        QPainter painter(&writer);
        painter.drawImage(QRect(0, 0, writer.width(), writer.height()), NativeImage(page));
    }
    // The file's contents are sent before this returns, so the file can be removed right after,
    // whether or not the queue took the job. An id of 0 means it did not.
    const int id = Cups().PrintFile2(CUPS_HTTP_DEFAULT, queue.c_str(), path.c_str(), title.c_str(), 0, nullptr);
    ::unlink(path.c_str());
    if (id == 0) {
        std::fprintf(stderr, "The label was not printed: queue %s refused the job (%s)\n", queue.c_str(), Cups().LastErrorString());
        return false;
    }
    // A steady clock, so setting the system time does not shorten or lengthen the wait.
    const auto limit = std::chrono::steady_clock::now() + JOB_LIMIT;
    for (;;) {
        const int state = JobState(queue, id);
        if (state == IPP_JSTATE_COMPLETED)
            return true;
        // Other states, such as pending, held or processing, fall through to another round.
        if (state == 0 || state == IPP_JSTATE_STOPPED || state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED) {
            std::fprintf(stderr, "The label was not printed: job %d on %s %s\n", id, queue.c_str(),
                         state == 0 ? "is gone with its queue" : "did not complete");
            return false;
        }
        // Tested after the state, so a job found completed in the last round still counts. A late
        // one is cancelled, so that a label reported as failed is not left waiting to print.
        if (std::chrono::steady_clock::now() > limit) {
            Cups().CancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), id, 0);
            std::fprintf(stderr, "The label was not printed: job %d on %s did not finish in time\n", id, queue.c_str());
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool Printers::LastRequestFailed(std::string& why)
{
    // The last of the success codes; anything above it is a failure. CUPS keeps the last error per
    // thread, so ask on the thread that sent the request and before it sends another. When this
    // returns false, why is left as it was.
    if (!Cups().loaded || Cups().LastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return false;
    const char* text = Cups().LastErrorString();
    why = text != nullptr ? text : "";
    return true;
}

bool Printers::List(std::vector<PrinterInfo>& printers)
{
    if (!Cups().loaded)
        return false;
    cups_dest_t* dests = nullptr;
    const int count = Cups().GetDests2(CUPS_HTTP_DEFAULT, &dests);
    // Entries with an instance name are saved option sets of a queue that is listed anyway, so
    // they would show it twice.
    for (int i = 0; i < count; ++i)
        if (dests[i].instance == nullptr)
            printers.push_back(InfoOf(dests[i]));
    Cups().FreeDests(count, dests);
    // A count of 0 comes both from a scheduler that failed to answer and from one without queues;
    // the last error tells them apart.
    if (count == 0 && Cups().LastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        std::fprintf(stderr, "No printer: the print scheduler %s did not list its queues (%s)\n", Cups().Server(),
                     Cups().LastErrorString());
    else if (count == 0)
        std::fprintf(stderr, "No printer: the print scheduler %s has no queue\n", Cups().Server());
    return count > 0;
}

// Asks the scheduler anew on each call, so the state is current. Without a match printer stays
// unchanged.
bool Printers::Find(const std::string& name, PrinterInfo& printer)
{
    std::vector<PrinterInfo> printers;
    List(printers);
    for (const PrinterInfo& info : printers) {
        if (info.name == name) {
            printer = info;
            return true;
        }
    }
    return false;
}

} // namespace platform
