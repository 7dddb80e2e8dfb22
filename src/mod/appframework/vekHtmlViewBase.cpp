/*
 * Carries out the browser's edit, save, zoom and shortcut operations as plain calls that answer
 * true or false. Saving ends in one writer: the dialog path picks a file name and hands it to
 * SaveAs, which writes the source held by the platform view. Both file writers give up before
 * writing when the file is not writable.
 */
#include "vekHtmlViewBase.h"

#include "vekDlgFileBase.h"
#include "vekFile.h"

void vekHtmlViewBase::OnInitialUpdate()
{
    m_offline = IsGlobalOffline();
}

bool vekHtmlViewBase::SelectAll()
{
    if (!HasDocument())
        return false;
    platform::HtmlView::SelectAll();
    return true;
}

bool vekHtmlViewBase::SaveAsPrompt()
{
    vekDlgFileBase dialog(2, vekString("Save As"), vekString("html"), vekString(),
                          vekString("Html files (*.html) |*.html|All files (*.*)|*.*||"), 0, 1);
    if (dialog.DoModal() != vekDlgFileBase::IDOK)
        return false;
    // Prompt stays false here; true would lead back into this method and open the dialog again.
    return SaveAs(dialog.GetChosenFile().GetFullName(), false);
}

bool vekHtmlViewBase::SaveAs(const vekString& path, bool prompt)
{
    // With prompt set, the path argument is ignored.
    if (prompt)
        return SaveAsPrompt();
    vekFile file(path.GetString(), 'w');
    if (!file.IsWritable())
        return false;
    const std::string& source = GetDocumentSource();
    vekString text;
    text.Assign(source.data(), static_cast<int>(source.size()));
    // An empty document counts as saved although nothing is written.
    return source.empty() || file.WriteAll(text) > 0;
}

void vekHtmlViewBase::SetTextSize(int level)
{
    // The clamped level is both remembered and applied: 9 becomes 4, -3 becomes 0.
    m_textSize = level < TEXT_SMALLEST ? TEXT_SMALLEST : (level > TEXT_LARGEST ? TEXT_LARGEST : level);
    SetZoom(m_textSize);
}

bool vekHtmlViewBase::CreateUrlShortcut(const vekString& file, const vekString& url, const vekString& description,
                                        const vekString& iconFile, int iconIndex)
{
    vekFile shortcut(file.GetString(), 'w');
    if (!shortcut.IsWritable())
        return false;
    shortcut.Printf("[InternetShortcut]\r\nURL=%s\r\n", url.GetString());
    if (!iconFile.IsEmpty())
        shortcut.Printf("IconFile=%s\r\nIconIndex=%d\r\n", iconFile.GetString(), iconIndex);
    if (!description.IsEmpty())
        shortcut.Printf("Comment=%s\r\n", description.GetString());
    return shortcut.GetStatus() == vekFILE_WRITTEN;
}
