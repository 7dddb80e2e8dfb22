// The coordinate-system manager's file reader on any bytes, with the program's XML saver
// and loader factories. Invariant: the systems read are written to a file that reads back
// without a problem to systems that write the same file again.

#include "vekDBCoordinateSystemMGR.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekFuzzCheck.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// A file that cannot be opened gives an empty text, not an error.
std::string Text(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs once during static initialisation, so both factories are in place before the first input;
// the returned true only gives the constant a value.
const bool s_factories = [] {
    SetDataSaverFactory(CreateXMLDataSaver);
    SetDataLoaderFactory(CreateXMLDataLoader);
    return true;
}();
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCheck(s_factories, "the factories are installed");
    const std::string folder = FuzzScratchName("systems");
    std::filesystem::create_directories(folder);
    {
        // The block closes the stream, so the bytes are flushed to disk before the manager loads
        // them.
        std::ofstream file(folder + "/CoordinateSystems.xml", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vekDBCoordinateSystemMGR manager(folder.c_str());
    // The result is ignored because arbitrary bytes may well fail; whatever systems the manager
    // holds afterwards must still survive the round trip.
    manager.LoadFile();
    if (manager.GetChildren().GetCount() > 0)
    {
        manager.SetFileName("first.xml");
        FuzzCheck(manager.SaveFile(), "the systems read are written");
        vekDBCoordinateSystemMGR again(folder.c_str());
        again.SetFileName("first.xml");
        FuzzCheck(again.LoadFile(), "the written systems read back without a problem");
        FuzzCheck(again.GetChildren().GetCount() == manager.GetChildren().GetCount(),
                  "every system written reads back");
        // A second name keeps first.xml as it was; saving over it would compare the file with
        // itself.
        again.SetFileName("second.xml");
        FuzzCheck(again.SaveFile(), "the systems read back are written");
        const std::string first = Text(folder + "/first.xml");
        const std::string second = Text(folder + "/second.xml");
        // Printed before the check, which removes the scratch folder and aborts when the texts
        // differ.
        if (first != second)
            std::fprintf(stderr, "Written:\n%s\nRead back and written again:\n%s\n", first.c_str(), second.c_str());
        FuzzCheck(first == second, "the systems read back write the same file");
    }
    // Each input uses the same folder name, so nothing may remain for the next one.
    std::filesystem::remove_all(folder);
    return 0;
}
