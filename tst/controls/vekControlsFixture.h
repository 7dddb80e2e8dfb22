/*
 * Gives tests a real parent window and a callback sink whose contents they inspect afterwards.
 * Commands pass through OnMessage, which appends them in arrival order before the base class
 * handles them. Callbacks find their log through the data pointer they carry. Neither list is
 * emptied here, so counts cover everything recorded until a test clears it.
 */
#pragma once
// A small dialog for the controls' tests: a top-level window that records the commands its
// controls send, made active so that focus changes are notified.

#include "vekCallbackInfo.h"
#include "vekString.h"

#include "plMessageLoop.h"
#include "plWindow.h"

#include <vector>

class vekTestDialog : public platform::Window
{
public:
    struct Command
    {
        int id;
        int code;
    };
    std::vector<Command> commands;

    bool Open(int width = 320, int height = 200)
    {
        platform::MessageLoop::Initialise();
        // Rect takes edges, not a size: the default 320 x 200 gives right 360 and bottom 240.
        const bool created = Create(platform::DialogClassName, "Controls", platform::StylePopup | platform::StyleVisible,
                                    platform::Rect{40, 40, 40 + width, 40 + height}, nullptr);
        Activate();
        return created;
    }
    int CountCommands(int id) const
    {
        int n = 0;
        for (const Command& command : commands)
            n += command.id == id ? 1 : 0;
        return n;
    }

protected:
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        // The low 16 bits are the id, the rest the code: 0x000203E9 gives id 1001 and code 2.
        if (message == platform::MessageCommand)
            commands.push_back(Command{static_cast<int>(wParam & 0xFFFF), static_cast<int>(wParam >> 16)});
        return platform::Window::OnMessage(message, wParam, lParam);
    }
};

// Records every callback a control makes: the id and the text.
struct vekCallbackLog
{
    struct Entry
    {
        int id;
        vekString text;
        void* data;
    };
    std::vector<Entry> entries;

    static void Record(vekCallbackInfo* info)
    {
        // The cast is unchecked, so the callback's data must be a vekCallbackLog.
        auto* log = static_cast<vekCallbackLog*>(info->GetData());
        log->entries.push_back(Entry{info->GetId(), info->GetText(), info->GetData()});
    }
    int Count(int id) const
    {
        int n = 0;
        for (const Entry& entry : entries)
            n += entry.id == id ? 1 : 0;
        return n;
    }
    const Entry* Last(int id) const
    {
        // Searches from the newest entry; the pointer is valid until the next Record, which may
        // reallocate.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->id == id)
                return &*it;
        }
        return nullptr;
    }
};
