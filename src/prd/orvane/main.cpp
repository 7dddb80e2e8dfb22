// The orvane program: the I++ proxy's main window and, with "-utest", the built-in tests.

#include "vekCrashDump.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekErrorMGR.h"
#include "OrvaneMailSender.h"
#include "vekOrvaneApp.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"
#include "vekXMLErrorRep.h"
#include "vekXMLLibrary.h"

#include "plCrashHandler.h"
#include "plMessageLoop.h"

#include <csignal>

int main(int argc, char** argv)
{
    // Stop signals are caught from the first moment: one that comes while the program starts
    // (before its configuration is read, its window made) ends it the normal way once its loop
    // runs, with nothing half-written, instead of by the signal's default action.
    platform::MessageLoop::CatchStopSignals();

    // The whole run is guarded: a fatal signal leaves a crash report in the temporary folder,
    // then ends the program as it would have ended without it.
    platform::CrashHandler::Install(WriteCrashDumpFile);
    // A write to a reader that has gone (a client's socket, a script's pipe) fails with EPIPE
    // where it is made; it never ends the whole program.
    std::signal(SIGPIPE, SIG_IGN);

    // What the main frame sets up for its life: the XML parser, the routing of every XML
    // message to the global error handler, and the XML savers and loaders of saved data.
    vekXMLLibrary xmlLibrary;
    vekXMLErrorRep::SetReporter(vekErrorMGR::GetHandler());
    SetDataSaverFactory(CreateXMLDataSaver);
    SetDataLoaderFactory(CreateXMLDataLoader);
    // The settings dialog's test mail goes out through the program's e-mail classes.
    OrvaneMailSender::Install();

    vekOrvaneApp application;
    return application.Run(argc, argv);
}
