// The assembly manager's reader of stored assemblies on any bytes, with the program's
// probe builder and a parts catalogue. Invariant: the assemblies read are written by
// SaveXML into a file that reads back to the same assemblies, which write the same file.

#include "vekAssembly.h"
#include "vekAssemblyMGR.h"
#include "vekFuzzCheck.h"
#include "vekXMLCatalogCO.h"
#include "vekXMLDataLoader.h"
#include "vekXMLPartsCatalog.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
vekXMLCatalogCO& Catalogues()
{
    static vekXMLCatalogCO* catalogues = [] {
        auto* made = new vekXMLCatalogCO();
        made->Add(new vekXMLPartsCatalog(ORVANE_SOURCE_DIR "/tst/data/vekAssemblyMGRUTest/Parts.xml", "", true));
        return made;
    }();
    return *catalogues;
}

std::string Names(const vekAssemblyMGR& manager)
{
    std::string names;
    for (int i = 0; i < manager.GetChildren().GetCount(); ++i)
        if (const auto* assembly = dynamic_cast<const vekAssembly*>(manager.GetChildren().GetAt(i)))
            names += std::string(assembly->GetName().GetString()) + "|";
    return names;
}

// The manager's assemblies written by SaveXML; the file's text.
std::string Write(vekAssemblyMGR& manager, const std::string& file)
{
    FuzzCheck(manager.SaveXML(file.c_str()), "the assemblies read are written");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    vekXMLDataLoader reader(input);
    if (!reader.IsLoaded())
        return 0;
    vekAssemblyMGR manager;
    manager.SetCatalogs(&Catalogues());
    manager.LoadXMLFrom(reader);
    if (manager.GetChildren().GetCount() == 0)
        return 0;
    const std::string file = FuzzScratchName("assemblies.xml");
    const std::string first = Write(manager, file);
    vekAssemblyMGR again;
    again.SetCatalogs(&Catalogues());
    {
        std::ifstream in(file, std::ios::binary);
        vekXMLDataLoader rereader(in);
        FuzzCheck(rereader.IsLoaded(), "the written file loads as XML");
        again.LoadXMLFrom(rereader);
    }
    if (Names(again) != Names(manager))
        std::fprintf(stderr, "Written:\n%s\nRead back: %s\n", first.c_str(), Names(again).c_str());
    FuzzCheck(Names(again) == Names(manager), "every assembly written reads back, by name, in order");
    const std::string second = Write(again, file);
    if (second != first)
        std::fprintf(stderr, "Written:\n%s\nRead back and written again:\n%s\n", first.c_str(), second.c_str());
    FuzzCheck(second == first, "the assemblies read back write the same file");
    std::remove(file.c_str());
    return 0;
}
