/*
 * Keeps the original text beside a pointer to each window, so Translate always starts from the
 * original and a second language change never translates a translation. Attach fills the list from
 * the dialog's children, and Add takes further windows. The windows are not owned: Translate calls
 * IsCreated through the stored pointer, so Remove must come before a window object is deleted.
 */
#include "vekDlgTranslator.h"

#include "vekEdit.h"
#include "vekListCtrl.h"
#include "vekResString.h"
#include "vekWndUtils.h"

#include "plWindow.h"

void vekDlgTranslator::Reset()
{
    m_dialog = nullptr;
    m_places.clear();
}

void vekDlgTranslator::Attach(platform::Window& dialog)
{
    m_dialog = &dialog;
    for (platform::Window* child : dialog.GetChildren())
        Add(*child);
}

bool vekDlgTranslator::Add(platform::Window& window)
{
    const vekString text = GetWindowTextString(&window);
    if (text.IsEmpty())
        return false;
    m_places.push_back(Place{text, &window});
    return true;
}

// Changes only the kept text; the window shows it at the next Translate.
void vekDlgTranslator::SetText(int index, const vekString& text)
{
    if (index >= 0 && index < GetCount())
        m_places[static_cast<size_t>(index)].text = text;
}

void vekDlgTranslator::Remove(platform::Window& window)
{
    for (auto it = m_places.begin(); it != m_places.end(); ++it) {
        if (it->window == &window) {
            m_places.erase(it);
            return;
        }
    }
}

int vekDlgTranslator::IndexOf(const platform::Window& window) const
{
    // The first match wins, and a window that is not created gives -1 even while its place is
    // kept.
    for (size_t i = 0; i < m_places.size(); ++i) {
        if (m_places[i].window == &window && window.IsCreated())
            return static_cast<int>(i);
    }
    return -1;
}

vekString vekDlgTranslator::GetText(int index) const
{
    return index >= 0 && index < GetCount() ? m_places[static_cast<size_t>(index)].text : vekString();
}

void vekDlgTranslator::Translate()
{
    for (const Place& place : m_places) {
        platform::Window* window = place.window;
        if (!window->IsCreated())
            continue;
        if (auto* list = dynamic_cast<vekListCtrl*>(window))
            list->RefreshHeadingTitles();
        else if (dynamic_cast<vekEdit*>(window) == nullptr)
            SetWindowTextString(window, vekResString(place.text, true).GetText());
    }
}
