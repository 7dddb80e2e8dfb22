#include "vekCommandView.h"

#include "vekDlgCommand.h"

vekCommandView::vekCommandView() = default;

vekCommandView::~vekCommandView()
{
    DestroyDialog();
}

bool vekCommandView::SetDialog(std::unique_ptr<vekDlgCommand> dialog)
{
    DestroyDialog();
    m_dialog = std::move(dialog);
    if (m_dialog == nullptr)
        return false;
    if (!m_dialog->CreateModeless())
        return false;
    UpdateScrollSizes();
    SetDialogHeight(m_dialog->GetClientRect().Height());
    return true;
}

platform::Size vekCommandView::GetDialogSize()
{
    if (m_dialog == nullptr || !m_dialog->IsCreated())
        return platform::Size{NO_DIALOG_SIZE, NO_DIALOG_SIZE};
    const platform::Rect client = m_dialog->GetClientRect();
    return platform::Size{client.Width(), client.Height()};
}

void vekCommandView::LayoutDialog(platform::Size size)
{
    if (m_dialog == nullptr || !m_dialog->IsCreated())
        return;
    platform::Rect reference = m_dialog->GetReferenceRect();
    m_dialog->LayoutControls(reference, platform::Rect{0, 0, size.width, size.height});
}

int vekCommandView::OnEvent(int code, void* data)
{
    return m_dialog != nullptr ? m_dialog->OnEvent(code, data) : 0;
}

void vekCommandView::SetEventTarget(vekListener* target)
{
    if (m_dialog != nullptr)
        m_dialog->SetEventTarget(target);
}

void vekCommandView::OnDestroy()
{
    DestroyDialog();
    vekHandleWnd::OnDestroy();
}

void vekCommandView::DestroyDialog()
{
    if (m_dialog == nullptr)
        return;
    if (m_dialog->IsCreated())
        m_dialog->Destroy();
    m_dialog.reset();
}
