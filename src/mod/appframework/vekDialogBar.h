#pragma once
// A bar of controls made from a dialog template, for the main frame to dock: every bar gets
// the next bar id (FIRST_BAR_ID first), may dock on every side, shows tooltips, and routes
// the COMMAND_COUNT commands from FIRST_COMMAND of its controls to one operation. Docking itself is the frame's:
// the bar records the sides it allows and lies at the top of its owner until a frame docks it.

#include "vekWnd.h"

#include "plWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

class vekDialogBar : public platform::Window, public vekWnd
{
public:
    static constexpr int FIRST_BAR_ID = 0xE805;
    static constexpr int FIRST_COMMAND = 2001;
    static constexpr int COMMAND_COUNT = 20;
    // Actions of OnBarCommand and the bits of its answer.
    static constexpr int ACTION_EXECUTE = 1;
    static constexpr int ACTION_STATE = 32;
    static constexpr int STATE_CHECKED = 2;
    static constexpr int STATE_ENABLED = 8;
    // Bar styles: gripper, top alignment, bottom border, fly-by, tooltips, dynamic size.
    static constexpr uint32_t CREATE_STYLE = 0x2800;
    static constexpr uint32_t BAR_STYLE = 0x402834;
    // Docking sides.
    static constexpr uint32_t DOCK_ANY = 0xF000;
    static constexpr uint32_t DOCK_TOP_OR_BOTTOM = 0xA000;

    explicit vekDialogBar(platform::Window* owner);
    ~vekDialogBar() override;

    platform::Window* GetWnd() override { return this; }
    using vekWnd::Enable;
    using vekWnd::Show;

    // Takes the next bar id and makes the bar from the template as a child of the owner,
    // shown at once. True when the bar was made and OnCreated agreed; false without a
    // created owner or without the template.
    bool Create(int templateId);
    // The frame calls it after a language change; nothing here.
    virtual void OnLanguageChanged() {}

    // Index 0-19 for the commands 2001-2020; action 1 executes, 32 asks for the state
    // (bits 2 checked, 8 enabled). The base answers 8 and does nothing.
    virtual int OnBarCommand(int index, int action);
    // After a successful Create; the base answers true.
    virtual bool OnCreated();

    // The interface state of a command: false for an id outside 2001-2020.
    bool GetCommandState(int id, bool& checked, bool& enabled);
    // Carries out a command as its control does: the bar takes the focus, then
    // OnBarCommand(id - 2001, 1). False for an id outside 2001-2020.
    bool ExecuteCommand(int id);

    platform::Window* GetOwner() const { return m_owner; }
    int GetBarId() const { return m_barId; }
    uint32_t GetBarStyle() const { return m_barStyle; }
    uint32_t GetDockingSides() const { return m_dockingSides; }
    void EnableDocking(uint32_t sides) { m_dockingSides = sides; }
    // The id the next bar takes.
    static int PeekNextBarId();

protected:
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

private:
    platform::Window* m_owner;
    int m_barId = 0;
    uint32_t m_barStyle = 0;
    uint32_t m_dockingSides = 0;
    std::vector<std::unique_ptr<platform::Window>> m_controls;
};
