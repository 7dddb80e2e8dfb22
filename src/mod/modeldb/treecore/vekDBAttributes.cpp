/*
 * Keeps the display attributes of a database object together with a flag word recording which were
 * set. The setters store a value and raise its bit, and the constructors go through them.
 * Assignment, which the copy constructor reuses, takes over values and flags.
 */
#include "vekDBAttributes.h"

#include "vekMenuDef.h"

vekDBAttributes::vekDBAttributes() = default;

vekDBAttributes::vekDBAttributes(const vekColor& colour)
{
    SetColour(colour);
}

vekDBAttributes::vekDBAttributes(const vekColor& colour, const vekString& text)
{
    SetColour(colour);
    SetText(text);
}

vekDBAttributes::vekDBAttributes(const vekDBAttributes& other)
{
    *this = other;
}

// The target's own boolean and double stay as they were.
vekDBAttributes& vekDBAttributes::operator=(const vekDBAttributes& other)
{
    if (this == &other)
        return *this;
    m_flags = other.m_flags;
    m_integer = other.m_integer;
    m_colour = other.m_colour;
    m_text = other.m_text;
    // The new menu is built before the old one is deleted.
    m_menu.reset(other.m_menu ? new vekMenuDef(*other.m_menu) : nullptr);
    m_handler = other.m_handler;
    if (!m_menu)
        m_flags &= ~MENU_DEFINITION;
    if (m_handler == nullptr)
        m_flags &= ~MENU_HANDLER;
    return *this;
}

vekDBAttributes::~vekDBAttributes() = default;

void vekDBAttributes::SetColour(const vekColor& colour)
{
    m_colour = colour;
    m_flags |= COLOUR;
}

void vekDBAttributes::SetText(const vekString& text)
{
    m_text = text;
    m_flags |= TEXT;
}

void vekDBAttributes::SetInteger(int value)
{
    m_integer = value;
    m_flags |= INTEGER;
}

void vekDBAttributes::SetMenuDefinition(const vekMenuDef& menu)
{
    m_menu = std::make_unique<vekMenuDef>(menu);
    m_flags |= MENU_DEFINITION;
}

void vekDBAttributes::SetMenuHandler(vekDBMenuHandler* handler)
{
    // A null handler clears the bit, so HasFlag(MENU_HANDLER) agrees with the pointer.
    m_handler = handler;
    if (handler != nullptr)
        m_flags |= MENU_HANDLER;
    else
        m_flags &= ~MENU_HANDLER;
}
