// The modem's message listing: the input split into entries at "+CMGL: " as the SMS manager
// splits it, each read by the listing-entry reader. Invariants: nothing throws or ends the
// program; an entry read answers an index of -1 or above and a number "0" and digits.

#include "vekFuzzCheck.h"
#include "vekErrorMGR.h"
#include "vekSMSMessage.h"
#include "vekSMSMessageParserBase.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string prefix = "+CMGL: ";
    const std::string listing(reinterpret_cast<const char*>(data), size);
    vekSMSMessageParserBase parser;
    for (size_t at = listing.find(prefix); at != std::string::npos;) {
        const size_t next = listing.find(prefix, at + prefix.size());
        const std::string entry = listing.substr(at + prefix.size(),
                                                 next == std::string::npos ? std::string::npos : next - at - prefix.size());
        vekSMSMessage message;
        parser.SetMessage(&message);
        vekString text;
        text.Append(entry.data(), static_cast<int>(entry.size()));
        const bool read = parser.ParseListEntry(text);
        FuzzCheck(message.GetIndex() >= -1, "an index is -1 or above");
        if (read) {
            const vekString number = message.GetPhoneNumber();
            FuzzCheck(number.Length() >= 1 && number.GetString()[0] == '0', "a number read starts with 0");
            for (int i = 1; i < number.Length(); ++i)
                FuzzCheck(number.GetString()[i] >= '0' && number.GetString()[i] <= '9', "a number read is digits");
        }
        parser.Reset();
        at = next;
    }
    vekErrorMGR::ClearErrors();
    return 0;
}
