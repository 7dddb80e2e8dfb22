/*
 * Turns one request into a direct OnNotify call and reads the integer answer back from the same
 * record.
 */
#include "OrvanePanelEvent.h"

#include "vekDlgCallbackInfo.h"
#include "vekListener.h"

#include <cstdlib>

int OrvanePanelEvent::Send(vekListener* target, int code, void* data, const vekString* text)
{
    if (target == nullptr)
        return 0;
    vekDlgCallbackInfo info(code, data);
    if (text != nullptr)
        info.SetText(*text);
    target->OnNotify(info);
    const vekString answer = info.GetReturn();
    // Text that does not start with a number also reads as 0.
    return answer.IsBlank() ? 0 : std::atoi(answer.GetString());
}
