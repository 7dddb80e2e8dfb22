#pragma once
// A main-window view that hosts one modeless dialog (the command log, the Mill panel). The
// view owns the dialog from SetDialog on and destroys it with its own window. The hosted
// class makes its window with CreateModeless and lays its controls out as the dialog base
// does; the complete class is needed where SetDialog, the sizes and the destruction are used.

#include "vekHandleWnd.h"

#include <memory>

template <typename Dialog>
class vekDialogViewTPL : public vekHandleWnd
{
public:
    // The smallest size the view reports without a dialog.
    static constexpr int NO_DIALOG_SIZE = 100;

    ~vekDialogViewTPL() override { DestroyDialog(); }

    // Takes the dialog, makes it a modeless child of the view and shows it; the scroll size
    // and the dialog height become the dialog's. The view's window must exist. A dialog held
    // before is destroyed. False when the dialog's window cannot be made (the view still
    // owns the dialog).
    bool SetDialog(std::unique_ptr<Dialog> dialog)
    {
        DestroyDialog();
        m_dialog = std::move(dialog);
        if (m_dialog == nullptr || !m_dialog->CreateModeless())
            return false;
        UpdateScrollSizes();
        SetDialogHeight(m_dialog->GetClientRect().Height());
        return true;
    }
    Dialog* GetDialog() const { return m_dialog.get(); }
    bool HasDialog() const { return m_dialog != nullptr; }

    // The hosted dialog's client size; 100 x 100 without one.
    platform::Size GetDialogSize() override
    {
        if (m_dialog == nullptr || !m_dialog->IsCreated())
            return platform::Size{NO_DIALOG_SIZE, NO_DIALOG_SIZE};
        const platform::Rect client = m_dialog->GetClientRect();
        return platform::Size{client.Width(), client.Height()};
    }
    // The hosted dialog takes the size; nothing without one.
    void LayoutDialog(platform::Size size) override
    {
        if (m_dialog == nullptr || !m_dialog->IsCreated())
            return;
        platform::Rect reference = m_dialog->GetReferenceRect();
        m_dialog->LayoutControls(reference, platform::Rect{0, 0, size.width, size.height});
    }
    // The dialog covers the view.
    bool FillsBackground() override { return false; }
    // The dialog moves, keeping its size (the view scrolls it).
    void PlaceDialog(platform::Point topLeft) override
    {
        if (m_dialog == nullptr || !m_dialog->IsCreated())
            return;
        const platform::Rect rect = m_dialog->GetRect();
        if (rect.left != topLeft.x || rect.top != topLeft.y)
            m_dialog->SetRect(platform::Rect{topLeft.x, topLeft.y, topLeft.x + rect.Width(), topLeft.y + rect.Height()});
    }

protected:
    void OnDestroy() override
    {
        DestroyDialog();
        vekHandleWnd::OnDestroy();
    }

private:
    std::unique_ptr<Dialog> m_dialog;

    void DestroyDialog()
    {
        if (m_dialog == nullptr)
            return;
        if (m_dialog->IsCreated())
            m_dialog->Destroy();
        m_dialog.reset();
    }
};
