#include "vekQueuedString.h"

bool vekQueuedString::PopLine(vekString& line)
{
    const int feed = FindChar('\n');
    if (feed < 0)
    {
        line.Clear();
        return false;
    }
    int end = feed;
    if (end > 0 && GetAt(end - 1) == '\r')
        --end;
    // A fresh text: the line may share this buffer's block.
    line = vekString(GetString(), end);
    if (feed + 1 < Length())
        SetStartPos(feed + 1);
    else
        Clear();
    return true;
}
