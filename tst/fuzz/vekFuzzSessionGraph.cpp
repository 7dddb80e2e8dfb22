// The saved-object-graph loader on an XML document. Invariant: every object it makes
// saves, and what it saved loads to an object that saves to the same text.

#include "vekClassBase.h"
#include "vekFuzzCheck.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"

#include <cstdio>
#include <memory>
#include <sstream>

namespace
{
std::string Save(const vekClassBase& object)
{
    std::ostringstream out;
    {
        // The inner block destroys the saver, then the writer, before the text is taken, so
        // anything they still write on destruction is in it.
        vekXMLDataSaver writer(out, "vekFuzzGraph");
        vekSessionSaver saver(&writer);
        saver.SaveObject(&object, "");
    }
    return out.str();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built with its length, so zero bytes in the input do not cut it short.
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    vekXMLDataLoader reader(input);
    if (!reader.IsLoaded())
        return 0;
    vekSessionLoader loader(&reader);
    // Only indexes 0 to 3 are tried; one that gives no object is skipped, so an object after a gap
    // is still checked.
    for (int index = 0; index < 4; ++index)
    {
        const std::unique_ptr<vekClassBase> object(loader.LoadObject(index));
        if (!object)
            continue;
        const std::string first = Save(*object);
        std::istringstream again(first);
        vekXMLDataLoader rereader(again);
        FuzzCheck(rereader.IsLoaded(), "a saved graph loads as XML");
        vekSessionLoader reloader(&rereader);
        // Save puts a single object in each document, so the copy is at index 0 even when the
        // original came from index 3.
        const std::unique_ptr<vekClassBase> copy(reloader.LoadObject(0));
        FuzzCheck(copy != nullptr, "a saved object loads again");
        const std::string second = Save(*copy);
        // Both texts are printed before the check, since a failed check aborts the process.
        if (second != first)
            std::fprintf(stderr, "Saved:\n%s\nReloaded and saved:\n%s\n", first.c_str(), second.c_str());
        FuzzCheck(second == first, "a reloaded object saves to the same text");
    }
    return 0;
}
