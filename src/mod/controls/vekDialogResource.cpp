/*
 * Builds dialog templates control by control and keeps copies of them in one process-wide map by
 * template id, where the dialog code looks them up when it makes its windows.
 */
#include "vekDialogResource.h"

#include <map>

namespace {

std::map<int, vekDialogResource>& Resources()
{
    static std::map<int, vekDialogResource> resources;
    return resources;
}

} // namespace

vekDialogResource::vekDialogResource(const vekString& caption, int width, int height)
    : m_caption(caption), m_width(width), m_height(height)
{
}

vekDialogResource& vekDialogResource::AddControl(const char* className, const vekString& text, int id,
                                                 const platform::Rect& rect, uint32_t style)
{
    vekDialogItem item;
    item.className = className;
    item.text = text;
    item.id = id;
    item.rect = rect;
    item.style = style;
    m_items.push_back(item);
    return *this;
}

const vekDialogItem* vekDialogResource::FindItem(int id) const
{
    for (const vekDialogItem& item : m_items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

void vekDialogResource::Register(int id, const vekDialogResource& resource)
{
    // A later registration assigns into the same map entry, so a pointer from an earlier Find
    // stays valid but then shows the new template.
    Resources()[id] = resource;
}

const vekDialogResource* vekDialogResource::Find(int id)
{
    auto found = Resources().find(id);
    return found == Resources().end() ? nullptr : &found->second;
}

platform::Rect vekDialogResource::FromDialogUnits(int x, int y, int width, int height)
{
    // Both corners are converted and rounded down, not the size: x 1 with width 1 gives 1 to 3,
    // while x 0 gives 0 to 1.
    return platform::Rect{x * 3 / 2, y * 13 / 8, (x + width) * 3 / 2, (y + height) * 13 / 8};
}

vekDialogResource vekDialogResource::InDialogUnits(const vekString& caption, int width, int height)
{
    const platform::Rect size = FromDialogUnits(0, 0, width, height);
    return vekDialogResource(caption, size.right, size.bottom);
}
