#include "vekDlgFileBase.h"

#include "vekPathUtils.h"
#include "vekStringList.h"
#include "vekUtils.h"

#include <strings.h>

namespace {

std::string ToStd(const vekString& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.Length()));
}

} // namespace

vekDlgFileBase::vekDlgFileBase(int open, const vekString& title, const vekString& defaultExtension,
                               const vekString& fileName, const vekString& filter, int flags, int)
    : m_flags(flags), m_title(Translate(title.GetString())), m_defaultExtension(defaultExtension), m_file(fileName)
{
    m_dialog.Setup(open == 1, ToStd(m_title), ToStd(defaultExtension), ToStd(fileName), ToStd(filter));
}

vekDlgFileBase::~vekDlgFileBase() = default;

void vekDlgFileBase::Prepare(int, const vekString*, const vekString*, const vekString*, const vekString*)
{
}

void vekDlgFileBase::SetStartFolder(const vekString& folder)
{
    m_dialog.SetFolder(ToStd(NormaliseFolderText(folder)));
}

int vekDlgFileBase::DoModal()
{
    m_dialog.SetMultipleSelection((m_flags & FLAG_MULTIPLE_SELECTION) != 0);
    const int answer = m_dialog.RunModal();
    if (answer == IDOK && !m_dialog.GetChosenFiles().empty())
        m_file = vekFileName(m_dialog.GetChosenFiles().front().c_str());
    else
        m_file = vekFileName();
    return answer;
}

vekString vekDlgFileBase::NormaliseFolderText(const vekString& text)
{
    if (text.IsEmpty())
        return text;
    vekString path(text);
    NormalisePath(path, false);
    if (path.Length() > 1 && path.GetString()[path.Length() - 1] == GetPathSeparator()[0])
        path.RemoveTrailingChars(GetPathSeparator()[0]);
    return path;
}

void vekDlgFileBase::EnsureBuffer(unsigned size)
{
    if (m_buffer.size() >= size)
        return;
    m_buffer.assign(size, '\0');
}

int vekDlgFileBase::GetSelectedFiles(vekStringList* out) const
{
    if (out == nullptr)
        return 0;
    return CollectSelectedFiles(m_dialog.GetFolder(), m_dialog.GetChosenFiles(), *out);
}

int vekDlgFileBase::CollectSelectedFiles(const std::string& folder, const std::vector<std::string>& names,
                                         vekStringList& out)
{
    // A single choice is a whole path already: putting the folder in front would double it.
    if (names.size() == 1) {
        out.Add(vekString(names.front().c_str()));
        return out.GetCount();
    }
    std::string prefix = folder;
    if (prefix.empty() || prefix.back() != GetPathSeparator()[0])
        prefix += GetPathSeparator();
    for (const std::string& name : names) {
        if (name.size() >= prefix.size() && strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) == 0)
            out.Add(vekString(name.c_str()));
        else
            out.Add(vekString((prefix + name).c_str()));
    }
    return out.GetCount();
}
