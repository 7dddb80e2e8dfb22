// The modem's message listing: the input cut into entries as the SMS manager cuts it, each
// read by the listing-entry reader. Invariants: nothing throws or ends the program; the
// listing is cut exactly at its header lines (a line that begins with "+CMGL: " at the start
// or after "\r\n", counted here apart from the manager), never inside a text, and an entry
// is marked when its text holds "+CMGL: "; an entry read answers an index of -1 or above, and
// its sender is the entry's number field (the third, quoted) in national form: a field "+44"
// and digits is read as "0" and those digits, and an entry whose field is not is never read.

#include "vekFuzzCheck.h"
#include "vekErrorMGR.h"
#include "vekSMSMGR.h"
#include "vekSMSMessage.h"
#include "vekSMSMessageParserBase.h"

#include <string>
#include <vector>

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
    vekString text;
    text.Append(listing.data(), static_cast<int>(listing.size()));
    const std::vector<vekSMSMGR::ListingEntry> cut = vekSMSMGR::CutListing(text);

    // The header lines, found apart from the manager: each line of the listing (lines end with
    // "\r\n"; the reply's leading line ends are no line) that begins with the prefix.
    std::vector<std::string> expected;
    std::vector<bool> marked;
    std::vector<size_t> starts;
    size_t at = 0;
    while (at + 1 < listing.size() && listing[at] == '\r' && listing[at + 1] == '\n')
        at += 2;
    for (size_t line = at; line < listing.size();) {
        if (listing.compare(line, prefix.size(), prefix) == 0)
            starts.push_back(line);
        const size_t end = listing.find("\r\n", line);
        if (end == std::string::npos)
            break;
        line = end + 2;
    }
    for (size_t k = 0; k < starts.size(); ++k) {
        const size_t from = starts[k] + prefix.size();
        const size_t to = k + 1 < starts.size() ? starts[k + 1] : listing.size();
        const std::string raw = listing.substr(from, to - from);
        const size_t firstEnd = raw.find("\r\n");
        marked.push_back(firstEnd != std::string::npos && raw.find(prefix, firstEnd) != std::string::npos);
        std::string flat;
        for (char c : raw)
            if (c != '\r' && c != '\n')
                flat += c;
        expected.push_back(flat);
    }
    FuzzCheck(cut.size() == expected.size(), "the listing is cut at each of its header lines and nowhere else");
    for (size_t k = 0; k < cut.size() && k < expected.size(); ++k) {
        FuzzCheck(std::string(cut[k].entry.GetString(), cut[k].entry.Length()) == expected[k],
                  "an entry is its header line and text, line breaks removed");
        FuzzCheck(cut[k].headerInText == marked[k], "an entry whose text holds a header is marked");
    }

    vekSMSMessageParserBase parser;
    for (const vekSMSMGR::ListingEntry& piece : cut) {
        const std::string entry(piece.entry.GetString(), piece.entry.Length());
        vekSMSMessage message;
        parser.SetMessage(&message);
        const bool read = parser.ParseListEntry(piece.entry);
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
    }
    vekErrorMGR::ClearErrors();
    return 0;
}
