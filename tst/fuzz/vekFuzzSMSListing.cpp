// The modem's message listing: the input split into entries at "+CMGL: " as the SMS manager
// splits it, each read by the listing-entry reader. Invariants: nothing throws or ends the
// program; an entry read answers an index of -1 or above, and its sender is the entry's
// number field (the third, quoted) in national form: a field "+44" and digits is read as "0"
// and those digits, and an entry whose field is not is never read.

#include "vekFuzzCheck.h"
#include "vekErrorMGR.h"
#include "vekSMSMessage.h"
#include "vekSMSMessageParserBase.h"

#include <string>

namespace
{
// The entry's number field, read apart from the reader: the index digits, then the quoted
// status and number fields, each after a comma; false when the entry has no such fields.
bool NumberField(const std::string& entry, std::string& number)
{
    size_t at = entry.find_first_not_of("0123456789");
    for (int field = 0; field < 2; ++field) {
        if (at == std::string::npos || entry.compare(at, 2, ",\"") != 0)
            return false;
        const size_t close = entry.find('"', at + 2);
        if (close == std::string::npos)
            return false;
        number = entry.substr(at + 2, close - at - 2);
        at = close + 1;
    }
    return true;
}

// "+44" and at least one digit, nothing else.
bool IsUkNumber(const std::string& number)
{
    return number.size() > 3 && number.compare(0, 3, "+44") == 0
           && number.find_first_not_of("0123456789", 3) == std::string::npos;
}
} // namespace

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
        std::string field;
        const bool uk = NumberField(entry, field) && IsUkNumber(field);
        if (read)
            FuzzCheck(uk && std::string(message.GetPhoneNumber().GetString()) == "0" + field.substr(3),
                      "the sender read is the entry's number field, \"+44\" and digits, in national form");
        // An index too large for any modem makes the entry noise, whatever its number.
        const bool noise = !entry.empty() && entry[0] >= '0' && entry[0] <= '9' && message.GetIndex() == -1;
        FuzzCheck(read || !uk || noise, "an entry whose number field is \"+44\" and digits is read");
        parser.Reset();
        at = next;
    }
    vekErrorMGR::ClearErrors();
    return 0;
}
