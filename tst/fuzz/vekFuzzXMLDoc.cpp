// The XML document. Invariant: a document that loads saves, and what it saved loads again
// and saves to the same text.

#include "vekFuzzCheck.h"
#include "vekXMLDoc.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    vekXMLDoc document;
    if (!document.LoadFromStream(input))
        return 0;
    std::ostringstream first;
    FuzzCheck(document.SaveToStream(first), "a loaded document saves");
    std::istringstream again(first.str());
    vekXMLDoc second;
    FuzzCheck(second.LoadFromStream(again), "a saved document loads again");
    std::ostringstream secondText;
    FuzzCheck(second.SaveToStream(secondText), "a reloaded document saves");
    FuzzCheck(first.str() == secondText.str(), "saving a reloaded document gives the same text");
    return 0;
}
