#pragma once
// A dialog template of the program's resources: the dialog's caption and client size and its
// controls (window class, text, id, rectangle, style) in tab order. Dialogs are built from the
// template registered under their template id. A control's text may carry its tooltip after a
// tab character.

#include "vekString.h"

#include "plRect.h"

#include <cstdint>
#include <vector>

struct vekDialogItem
{
    vekString className;   // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX", "SysListView32"
    vekString text;
    int id = 0;
    platform::Rect rect;
    uint32_t style = 0;    // the class's own style bits; child, visible and tab stop are added
};

class vekDialogResource
{
public:
    vekDialogResource() = default;
    vekDialogResource(const vekString& caption, int width, int height);

    // Appends a control; answers this resource, so controls can be chained.
    vekDialogResource& AddControl(const char* className, const vekString& text, int id, const platform::Rect& rect,
                                  uint32_t style = 0);
    const vekString& GetCaption() const { return m_caption; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const std::vector<vekDialogItem>& GetItems() const { return m_items; }
    // The control with the id, or null.
    const vekDialogItem* FindItem(int id) const;

    // A rectangle given in dialog units (x, y, width, height) in pixels: 1.5 pixels across
    // and 1.625 down per unit, the size of the program's dialog font.
    static platform::Rect FromDialogUnits(int x, int y, int width, int height);
    // An empty template whose client size is given in dialog units.
    static vekDialogResource InDialogUnits(const vekString& caption, int width, int height);

    // Registers the template under its id; a later registration replaces the earlier.
    static void Register(int id, const vekDialogResource& resource);
    // The registered template, or null.
    static const vekDialogResource* Find(int id);

private:
    vekString m_caption;
    int m_width = 0;
    int m_height = 0;
    std::vector<vekDialogItem> m_items;
};
