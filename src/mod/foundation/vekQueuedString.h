#pragma once
// A text buffer from which complete lines are taken one at a time; filled with the text
// operations of vekString.

#include "vekString.h"

class vekQueuedString : public vekString
{
public:
    vekQueuedString() = default;
    using vekString::operator=;

    // Takes the text before the first line feed, without a carriage return right before
    // it, into `line` and keeps only what follows the line feed. Without a line feed: the
    // line is emptied, the buffer kept, and the answer is false.
    bool PopLine(vekString& line);
};
