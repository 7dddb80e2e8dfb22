/*
 * Runs the platform's open or save dialog and keeps its answer twice: the first chosen file as a
 * file name, and the whole choice as zero-ended texts in the name buffer. Flags, start folder and
 * buffer size are set before DoModal, which reads the flags as it starts and fills or empties the
 * buffer when the dialog ends. GetSelectedFiles later reads only that buffer, so it works the same
 * on an answer put there by SetFileBuffer.
 */
#include "vekDlgFileBase.h"

#include "vekPathUtils.h"
#include "vekStringList.h"
#include "vekUtils.h"
#include "vekCastError.h"

#include <algorithm>
#include <strings.h>

namespace {

// The length is passed along, so a zero inside the text does not cut the copy short.
std::string DlgFileBaseToStd(const vekString& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.Length()));
}

} // namespace

vekDlgFileBase::vekDlgFileBase(int open, const vekString& title, const vekString& defaultExtension,
                               const vekString& fileName, const vekString& filter, int flags, int)
    : m_flags(flags), m_title(Translate(title.GetString())), m_defaultExtension(defaultExtension), m_file(fileName)
{
    m_dialog.Setup(open == 1, DlgFileBaseToStd(m_title), DlgFileBaseToStd(defaultExtension), DlgFileBaseToStd(fileName), DlgFileBaseToStd(filter));
}

vekDlgFileBase::~vekDlgFileBase() = default;

void vekDlgFileBase::Prepare(int, const vekString*, const vekString*, const vekString*, const vekString*)
{
}

void vekDlgFileBase::SetStartFolder(const vekString& folder)
{
    m_dialog.SetFolder(DlgFileBaseToStd(NormaliseFolderText(folder)));
}

int vekDlgFileBase::DoModal()
{
    m_dialog.SetMultipleSelection((m_flags & FLAG_MULTIPLE_SELECTION) != 0);
    const int answer = m_dialog.RunModal();
    if (answer == IDOK && !m_dialog.GetChosenFiles().empty()) {
        m_file = vekFileName(m_dialog.GetChosenFiles().front().c_str());
        FillBuffer(m_dialog.GetFolder(), m_dialog.GetChosenFiles());
    } else {
        m_file = vekFileName();
        // One zero at the front is enough: GetSelectedFiles stops at the first empty text, so an
        // earlier choice is not reported again, and the buffer keeps its size.
        if (!m_buffer.empty())
            m_buffer.front() = 0;
    }
    return answer;
}

vekString vekDlgFileBase::NormaliseFolderText(const vekString& text)
{
    if (text.IsEmpty())
        return text;
    vekString path(text);
    NormalisePath(path, false);
    // The length test keeps a path that is only the separator, which would otherwise become empty.
    if (path.Length() > 1 && path.GetString()[path.Length() - 1] == GetPathSeparator()[0])
        path.RemoveTrailingChars(GetPathSeparator()[0]);
    return path;
}

void vekDlgFileBase::EnsureBuffer(unsigned size)
{
    if (m_buffer.size() >= size)
        return;
    // Growing wipes the whole buffer, including an answer already in it, so this belongs before
    // DoModal.
    m_buffer.assign(size, '\0');
}

void vekDlgFileBase::FillBuffer(const std::string& folder, const std::vector<std::string>& names)
{
    std::string answer;
    // The number of texts tells the two forms apart on reading: "/a/x" alone is one text, while
    // folder "/a" with x and y gives three: "/a", "x", "y".
    if (names.size() == 1) {
        answer = names.front();
        answer += '\0';
    } else {
        answer = folder;
        answer += '\0';
        for (const std::string& name : names) {
            answer += name;
            answer += '\0';
        }
    }
    // This empty text ends the list. A larger buffer may still hold bytes of a longer earlier
    // answer behind it.
    answer += '\0';
    // However long the answer, it is kept whole.
    if (m_buffer.size() < answer.size())
        m_buffer.resize(answer.size());
    std::copy(answer.begin(), answer.end(), m_buffer.begin());
}

void vekDlgFileBase::SetFileBuffer(const char* bytes, int length)
{
    if (bytes == nullptr || length <= 0)
        return;
    if (m_buffer.size() < static_cast<size_t>(length))
        m_buffer.resize(static_cast<size_t>(length));
    std::copy(bytes, bytes + length, m_buffer.begin());
    size_t first = 0;
    while (first < m_buffer.size() && m_buffer[first] != 0)
        ++first;
    // For "/a", zero, "x" the first zero is at 2, so the name starts at 3.
    const size_t offset = first + 1;
    // Checked before the cast, because 65536 would wrap to 0 in 16 bits.
    CheckCastRange(static_cast<double>(offset), 0.0, 65535.0, "vekDlgFile", __LINE__);
    m_fileOffset = static_cast<uint16_t>(offset);
    m_flags |= FLAG_MULTIPLE_SELECTION;
}

bool vekDlgFileBase::HasWindow() const
{
    return platform::FileDialog::GetActive() == &m_dialog;
}

int vekDlgFileBase::GetSelectedFiles(vekStringList* out) const
{
    if (out == nullptr)
        return 0;
    // The texts of the buffer up to the first empty one (or the buffer's end).
    std::vector<std::string> texts;
    size_t start = 0;
    while (start < m_buffer.size() && m_buffer[start] != 0) {
        size_t end = start;
        while (end < m_buffer.size() && m_buffer[end] != 0)
            ++end;
        texts.emplace_back(m_buffer.data() + start, end - start);
        start = end + 1;
    }
    if (texts.empty())
        return 0;
    // The list may already hold entries, so only the growth is answered.
    const int before = out->GetCount();
    if (texts.size() == 1)
        CollectSelectedFiles(std::string(), texts, *out);
    else
        CollectSelectedFiles(texts.front(), std::vector<std::string>(texts.begin() + 1, texts.end()), *out);
    return out->GetCount() - before;
}

int vekDlgFileBase::CollectSelectedFiles(const std::string& folder, const std::vector<std::string>& names,
                                         vekStringList& out)
{
    // A single choice is a whole path already: putting the folder in front would double it.
    if (names.size() == 1) {
        out.Add(vekString(names.front().c_str()));
        return out.GetCount();
    }
    // The prefix ends in a separator before comparing, so folder "/a" does not match a name
    // starting "/ab". With it "x" becomes "/a/x", and "/A/y" stays as it is because case is
    // ignored.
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
