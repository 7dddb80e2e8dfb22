// The message-catalogue reader on any bytes. Invariants: a catalogue that fails to load
// answers every look-up with the text itself; a loaded one answers a text for every key.

#include "vekFuzzCheck.h"
#include "vekNLSCatalog.h"
#include "vekNLSDomain.h"

#include <cstdio>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzScratchName("catalog.mo");
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vekNLSDomain domain("", "");
    {
        vekNLSCatalog catalog(path.c_str(), "", &domain);
        const char* keys[] = {"", "File", "Error", "\xc3\xa4", "a much longer key than any of the others here"};
        for (const char* key : keys)
        {
            const char* answer = catalog.Lookup(key);
            FuzzCheck(answer != nullptr, "a look-up answers a text");
            if (catalog.HasFailed())
                FuzzCheck(answer == key, "a failed catalogue answers the text itself");
        }
    }
    std::remove(path.c_str());
    return 0;
}
