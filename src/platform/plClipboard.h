#pragma once
// The system clipboard's plain text, as other programs (a spreadsheet, an editor) put it there
// and read it. Texts are UTF-8.

#include <string>

namespace platform {

class Clipboard
{
public:
    // Replaces what the clipboard holds with the text.
    static void SetText(const std::string& text);
    // The clipboard's text; false (text emptied) when it holds none.
    static bool GetText(std::string& text);
    static bool HasText();
};

} // namespace platform
