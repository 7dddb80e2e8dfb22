#pragma once
// The optional display attributes of a database object: a colour, a text, an integer, a
// boolean and a double, an own menu definition and a menu handler. A flag word tells which
// of colour (COLOUR), integer (INTEGER), menu definition (MENU_DEFINITION), menu handler
// (MENU_HANDLER) and text (TEXT) were set, so that "not set" differs from a zero value; the boolean and the double
// have no flag. The record owns its copy of the menu definition, never the handler.

#include "vekColor.h"
#include "vekString.h"

#include <memory>

class vekDBMenuHandler;
class vekMenuDef;

class vekDBAttributes
{
public:
    static constexpr int COLOUR = 0x01;
    static constexpr int INTEGER = 0x02;
    static constexpr int MENU_DEFINITION = 0x04;
    static constexpr int MENU_HANDLER = 0x08;
    static constexpr int TEXT = 0x10;

    vekDBAttributes();
    explicit vekDBAttributes(const vekColor& colour);
    vekDBAttributes(const vekColor& colour, const vekString& text);
    // A copy holds the flags, colour, text and integer; the menu definition is copied deeply
    // and the handler pointer shared, so the copy's MENU_DEFINITION and MENU_HANDLER bits stay true to what it
    // holds. The boolean and the double are not copied.
    vekDBAttributes(const vekDBAttributes& other);
    vekDBAttributes& operator=(const vekDBAttributes& other);
    ~vekDBAttributes();

    // The flag word masked with the five bits above.
    int GetFlags() const { return m_flags & 0x1F; }
    // True when any of the bits is set.
    bool HasFlag(int bits) const { return (m_flags & bits) != 0; }

    const vekColor& GetColour() const { return m_colour; }
    void SetColour(const vekColor& colour);
    const vekString& GetText() const { return m_text; }
    void SetText(const vekString& text);
    int GetInteger() const { return m_integer; }
    void SetInteger(int value);
    bool GetBool() const { return m_bool; }
    void SetBool(bool value) { m_bool = value; }
    double GetDouble() const { return m_double; }
    void SetDouble(double value) { m_double = value; }
    // The owned copy, or null.
    const vekMenuDef* GetMenuDefinition() const { return m_menu.get(); }
    // Keeps a copy of the menu in place of any copy held before.
    void SetMenuDefinition(const vekMenuDef& menu);
    vekDBMenuHandler* GetMenuHandler() const { return m_handler; }
    // Stores the pointer (not owned); null clears the MENU_HANDLER bit.
    void SetMenuHandler(vekDBMenuHandler* handler);

private:
    int m_flags = 0;
    vekColor m_colour;
    vekString m_text;
    int m_integer = 0;
    bool m_bool = false;
    double m_double = 0.0;
    std::unique_ptr<vekMenuDef> m_menu;
    vekDBMenuHandler* m_handler = nullptr;
};
