// The calibration-part manager's session reader on any bytes. Invariant: the parts read
// save (in save-all mode, every member written) to a text that loads back to parts that
// save to the same text.

#include "vekCalPartMGR.h"
#include "vekFuzzCheck.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"

#include <cstdio>
#include <sstream>

namespace
{
std::string Save(const vekCalPartMGR& manager)
{
    std::ostringstream out;
    {
        vekXMLDataSaver writer(out, "vekFuzzCalibration");
        vekSessionSaver saver(&writer);
        saver.SetSaveAll(true);
        manager.Save(saver);
    }
    return out.str();
}

void Load(vekCalPartMGR& manager, const std::string& text)
{
    std::istringstream input(text);
    vekXMLDataLoader reader(input);
    if (!reader.IsLoaded())
        return;
    vekSessionLoader loader(&reader);
    manager.Load(loader);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vekCalPartMGR manager;
    Load(manager, std::string(reinterpret_cast<const char*>(data), size));
    if (manager.GetChildren().GetCount() == 0)
        return 0;
    const std::string first = Save(manager);
    vekCalPartMGR again;
    Load(again, first);
    FuzzCheck(again.GetChildren().GetCount() == manager.GetChildren().GetCount(), "every part saved loads back");
    const std::string second = Save(again);
    if (second != first)
        std::fprintf(stderr, "Saved:\n%s\nLoaded and saved again:\n%s\n", first.c_str(), second.c_str());
    FuzzCheck(second == first, "the parts loaded back save the same text");
    return 0;
}
