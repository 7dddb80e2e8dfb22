#pragma once
// An IP-address entry: an edit control whose text is a dotted IPv4 address. The address is
// read as four fields of 0 to 255 (an empty field reads 0) and written as dotted decimal text.

#include "vekString.h"
#include "vekWnd.h"

#include "plEditControl.h"

class vekIPControl : public platform::EditControl, public vekWnd
{
public:
    vekIPControl();
    ~vekIPControl() override;

    platform::Window* GetWnd() override { return this; }
    using vekWnd::Enable;
    using vekWnd::Show;

    // The four fields as dotted decimal text ("0.0.0.0" for an empty control).
    vekString GetAddress() const;
    // Shows the address the text names; a text that is no dotted address shows
    // 255.255.255.255, the parser's "no address" value.
    void SetAddress(const vekString& text);
    // The dotted text parsed as the system's parser reads it: four numbers 0 to 255 joined
    // by dots. False for any other text.
    static bool ParseAddress(const vekString& text, int bytes[4]);
};
