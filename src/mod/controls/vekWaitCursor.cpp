#include "vekWaitCursor.h"

#include "plCursor.h"

namespace {

// The newest scope; each scope links to the next older one.
vekWaitCursor* s_newest = nullptr;
int s_depth = 0;

} // namespace

vekWaitCursor::vekWaitCursor()
    : m_older(s_newest)
{
    s_newest = this;
    ++s_depth;
    platform::Cursor::SetWait(true);
}

vekWaitCursor::~vekWaitCursor()
{
    // A scope that ends out of order is unlinked where it is, so the chain stays whole.
    for (vekWaitCursor** link = &s_newest; *link != nullptr; link = &(*link)->m_older) {
        if (*link == this) {
            *link = m_older;
            --s_depth;
            break;
        }
    }
    if (s_newest == nullptr) {
        platform::Cursor::SetWait(false);
        // Setting the cursor where it is makes the normal cursor show at once.
        platform::Cursor::SetPosition(platform::Cursor::GetPosition());
    }
}

void vekWaitCursor::RestoreWaitCursors()
{
    if (s_newest != nullptr)
        platform::Cursor::RestoreWait();
}

int vekWaitCursor::GetDepth()
{
    return s_depth;
}
