#pragma once
// A text that can carry a tooltip: a string-table string or a window's own text, translated,
// and split at its first tab into the shown text and the tooltip text. The whole translated
// text is the string itself.

#include "vekString.h"

namespace platform {
class Window;
}

class vekResString : public vekString
{
public:
    // The string-table string of the id (empty when there is none), translated and split.
    explicit vekResString(int id);
    // The text; split only when it is not empty.
    explicit vekResString(const vekString& text);
    // The window's text, split; a text with a tab leaves the window showing the text part.
    explicit vekResString(platform::Window& window);
    // Splits the text even when it is empty.
    vekResString(const vekString& text, bool always);
    vekResString(const vekResString& other) = default;
    vekResString& operator=(const vekResString& other) = default;
    ~vekResString();

    const vekString& GetText() const { return m_text; }
    // The tip part, or the text part when there is no tip.
    const vekString& GetTip() const { return m_tip.IsEmpty() ? m_text : m_tip; }

    // Translates the text and splits it: true when it held a tab.
    bool Split(const vekString& text);

private:
    vekString m_text;
    vekString m_tip;
};
