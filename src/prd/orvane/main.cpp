// The orvane program. For now it carries out the built-in test words:
//   orvane -utest all | count | list | init | shut | class <n> | <n>  [-log <file>]

#include "vekConfig.h"
#include "vekCrashDump.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekErrorMGR.h"
#include "vekOemInfo.h"
#include "vekString.h"
#include "vekPathUtils.h"
#include "vekUTestRegister.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"
#include "vekXMLErrorRep.h"
#include "vekXMLLibrary.h"

#include "plCrashHandler.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // The whole run is guarded: a fatal signal leaves a crash report in the temporary folder,
    // then ends the program as it would have ended without it.
    platform::CrashHandler::Install(WriteCrashDumpFile);

    // What the main frame sets up for its life: the XML parser, the routing of every XML
    // message to the global error handler, and the XML savers and loaders of saved data.
    vekXMLLibrary xmlLibrary;
    vekXMLErrorRep::SetReporter(vekErrorMGR::GetHandler());
    SetDataSaverFactory(CreateXMLDataSaver);
    SetDataLoaderFactory(CreateXMLDataLoader);

    vekUTestRegister registerOfTests("30125");
    vekString folder = GetProgramPath().DirName();
    folder += GetPathSeparator();

    // The edition from the executable's name, then the configuration folder, suffix and
    // default file in this order, then what waits for the configuration.
    vekOemInfo edition(vekPROGRAM_ORVANE);
    edition.SelectFromExecutable(GetProgramPath());
    vekConfig::SetConfigDirectory(folder);
    vekConfig::SetDefaultSuffix(".cfg");
    vekConfig::SetDefaultFile(vekOemInfo::GetProductName());
    vekConfig::ReadCipherKey();

    for (int i = 1; i < argc; ++i)
    {
        const vekString word(argv[i]);
        if (word == "-utest")
            registerOfTests.ParseCommandWords(argv, argc, i, folder);
        else
            std::fprintf(stderr, "Unknown arg : %s\n", argv[i]);
    }

    if (!IsUnitTestMode())
    {
        std::fprintf(stderr, "usage: orvane -utest all|count|list|init|shut|class <n>|<n> [-log <file>]\n");
        return 2;
    }

    registerOfTests.RunTests();

    const int passed = registerOfTests.GetPassedCount();
    const int failed = registerOfTests.GetFailedCount();
    const int skipped = registerOfTests.GetSkippedCount();
    if (passed + failed + skipped > 0)
    {
        std::printf("Test log: %s\n", registerOfTests.GetLogFileName().GetString());
        std::printf("%d passed, %d failed, %d skipped\n", passed, failed, skipped);
    }
    return failed > 0 ? 1 : 0;
}
