/*
 * Finds the signal lights on the HID bus and keeps one controller for each. The first question
 * runs a discovery; later ones use its result until Refresh asks for another. A new controller has
 * closed its handle by the end of its constructor, so its first command reaches Refresh through
 * EnsureConnected, and Discover reopens it by matching serial numbers. That loop back into the
 * factory is why m_discovering guards the whole search.
 */
#include "vekLEDDelcomFactory.h"

#include "vekLEDDelcomController.h"
#include "vekString.h"

#include "plHidBus.h"

#include <cstdio>
#include <string>

namespace
{
// Built at start-up, destroyed at exit.
vekLEDDelcomFactory g_factory;

void ToStandardError(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
}

vekLEDDelcomFactory::Reporter& CurrentReporter()
{
    // A local static is built at first use, so a reporter can be set or called regardless of the
    // start-up order of other globals.
    static vekLEDDelcomFactory::Reporter reporter = ToStandardError;
    return reporter;
}
} // namespace

void vekLEDDelcomFactory::SetReporter(Reporter reporter)
{
    CurrentReporter() = reporter ? std::move(reporter) : Reporter(ToStandardError);
}

vekLEDDelcomFactory::vekLEDDelcomFactory() = default;

// Defined here, where the controller type is complete, as deleting through the unique_ptr
// requires.
vekLEDDelcomFactory::~vekLEDDelcomFactory() = default;

vekLEDDelcomFactory& vekLEDDelcomFactory::GetInstance()
{
    return g_factory;
}

int vekLEDDelcomFactory::GetCount()
{
    Discover(false);
    return m_count;
}

vekLEDDelcomController* vekLEDDelcomFactory::GetController(int index)
{
    Discover(false);
    // The pointer stays good when the vector grows, because only the owning pointers move.
    return index >= 0 && index < m_count ? m_controllers[static_cast<size_t>(index)].get() : nullptr;
}

void vekLEDDelcomFactory::Refresh()
{
    Discover(true);
}

void vekLEDDelcomFactory::Discover(bool reconnect)
{
    // A controller made here may ask for a refresh while it settles; one discovery at a time.
    if ((m_count != -1 && !reconnect) || m_discovering)
        return;
    m_discovering = true;
    // Zero marks the first search as done even if it finds nothing, so GetCount does not search
    // the bus again.
    if (m_count == -1)
        m_count = 0;
    const std::vector<std::string> paths = platform::HidBus::Current().FindDevices(VENDOR_ID, PRODUCT_ID);
    if (!paths.empty()) {
        m_absenceReported = false;
    } else if (m_controllers.empty() && !m_absenceReported) {
        m_absenceReported = true;
        char message[80];
        std::snprintf(message, sizeof message, "No signal light: no USB device %04x:%04x is present", VENDOR_ID,
                      PRODUCT_ID);
        CurrentReporter()(message);
    }
    for (const std::string& path : paths) {
        bool create = true;
        // Another open of a device a controller holds would make a second controller of it.
        for (const auto& known : m_controllers)
            if (known->GetDevicePath() == path.c_str() && known->IsConnected())
                create = false;
        if (!create)
            continue;
        if (reconnect) {
            for (const auto& known : m_controllers) {
                if (known->IsConnected())
                    continue;
                // The probe reads the serial number and closes its handle within its constructor,
                // which leaves the device free for the known controller to open below.
                vekLEDDelcomController probe(path.c_str());
                if (probe.GetSerialNumber() == known->GetSerialNumber()) {
                    known->SetDevicePath(path.c_str());
                    known->OpenIfClosed();
                    create = false;
                    break;
                }
                // A device that gave no number cannot be told from a known one, so no controller
                // is made for it.
                if (probe.GetSerialNumber() == vekLEDDelcomController::UNKNOWN_SERIAL)
                    create = false;
            }
        }
        if (create) {
            auto controller = std::make_unique<vekLEDDelcomController>(path.c_str());
            if (controller->GetSerialNumber() != vekLEDDelcomController::UNKNOWN_SERIAL) {
                m_controllers.push_back(std::move(controller));
                m_count = static_cast<int>(m_controllers.size());
            }
        }
    }
    m_discovering = false;
}
