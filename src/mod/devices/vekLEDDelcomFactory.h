#pragma once
// All USB signal lights of the machine: one controller per device, numbered in order of
// discovery. The devices are found at the first question; Refresh looks again, re-attaches
// known controllers to devices plugged in anew (matched by serial number) and adds new
// ones. Controllers are only ever added; they go with the factory at exit.

#include <functional>
#include <memory>
#include <vector>

class vekLEDDelcomController;

class vekLEDDelcomFactory
{
public:
    // The USB ids of the signal lights.
    static constexpr unsigned VENDOR_ID = 0x0FC5;
    static constexpr unsigned PRODUCT_ID = 0xB080;

    vekLEDDelcomFactory();
    vekLEDDelcomFactory(const vekLEDDelcomFactory&) = delete;
    vekLEDDelcomFactory& operator=(const vekLEDDelcomFactory&) = delete;
    // Every controller switches its lights off.
    virtual ~vekLEDDelcomFactory();

    // The one factory of the program.
    static vekLEDDelcomFactory& GetInstance();

    // The number of controllers, discovering first when no discovery has run.
    int GetCount();
    // The controller at 0 <= index < GetCount(); null for any other index.
    vekLEDDelcomController* GetController(int index);
    // Discovery with reconnection.
    void Refresh();

    // Where the factory says that no signal light is present: once, until a device has been
    // found again. Standard error unless a test puts another in its place; null restores it.
    using Reporter = std::function<void(const char* message)>;
    static void SetReporter(Reporter reporter);

private:
    int m_count = -1;
    std::vector<std::unique_ptr<vekLEDDelcomController>> m_controllers;
    bool m_discovering = false;
    bool m_absenceReported = false;

    void Discover(bool reconnect);
};
