#pragma once
// What a key pad tells its caller and its handler: its state, the text typed, the text handed
// to the caller and the caption of the last key pressed.

#include "vekString.h"

struct vekKeyPadState
{
    // Values of state.
    static constexpr int HIDDEN = 1;
    static constexpr int SHOWN = 0;
    static constexpr int CLEARED = 3;
    static constexpr int CLOSED = 4;
    static constexpr int ACCEPTED = 6;

    int state = HIDDEN;
    vekString text;
    // Emptied by Clear; nothing else uses it.
    vekString secondText;
    // Equal to the text after every change; what the caller takes.
    vekString acceptedText;
    // "Enter", "Space", "a", ...
    vekString lastKey;
};
