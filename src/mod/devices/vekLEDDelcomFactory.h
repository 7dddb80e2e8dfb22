#pragma once
// All USB signal lights of the machine: one controller per device, numbered in order of
// discovery. The devices are found at the first question; Refresh looks again, re-attaches
// known controllers to devices plugged in anew (matched by serial number) and adds new
// ones. Controllers are only ever added; they go with the factory at exit.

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

private:
    int m_count = -1;
    std::vector<std::unique_ptr<vekLEDDelcomController>> m_controllers;
    bool m_discovering = false;

    void Discover(bool reconnect);
};
