#include "plPrinters.h"

#include <cups/cups.h>

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

std::string Option(const cups_dest_t& dest, const char* name)
{
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return value == nullptr ? std::string() : std::string(value);
}

PrinterInfo InfoOf(const cups_dest_t& dest)
{
    PrinterInfo info;
    info.name = dest.name;
    info.location = Option(dest, "printer-location");
    info.port = Option(dest, "device-uri");
    if (Option(dest, "printer-is-shared") == "true")
        info.shareName = dest.name;
    info.isDefault = dest.is_default != 0;
    const long type = std::strtol(Option(dest, "printer-type").c_str(), nullptr, 10);
    info.isConnection = (type & CUPS_PRINTER_REMOTE) != 0;
    info.isOffline = Option(dest, "printer-state") == "5" || Option(dest, "printer-is-accepting-jobs") == "false";
    return info;
}

} // namespace

bool Printers::List(std::vector<PrinterInfo>& printers)
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i)
        if (dests[i].instance == nullptr)
            printers.push_back(InfoOf(dests[i]));
    cupsFreeDests(count, dests);
    if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        std::fprintf(stderr, "No printer: the print scheduler %s did not list its queues (%s)\n", cupsServer(),
                     cupsLastErrorString());
    return count > 0;
}

bool Printers::Find(const std::string& name, PrinterInfo& printer)
{
    std::vector<PrinterInfo> printers;
    List(printers);
    for (const PrinterInfo& info : printers) {
        if (info.name == name) {
            printer = info;
            return true;
        }
    }
    return false;
}

} // namespace platform
