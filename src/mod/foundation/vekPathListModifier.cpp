/*
 * Holds one candidate path and decides whether a search accepts it. SetPath stores the path before
 * calling the virtual Judge, so an override finds it in m_path and may change it there; the search
 * then reads the outcome through GetPath. ReplaceBySuffix is a building block for such overrides,
 * with Convert as the step that produces the derived file.
 */
#include "vekPathListModifier.h"

#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekPathUtils.h"

vekPathListModifier::vekPathListModifier() = default;

vekPathListModifier::~vekPathListModifier() = default;

bool vekPathListModifier::ReadContents(vekString& text)
{
    vekFile file(m_path, 'r');
    if (!file.IsOpen())
        return false;
    file.ReadAll(text);
    return true;
}

vekString vekPathListModifier::TransformText(const vekString& text)
{
    return text;
}

int vekPathListModifier::Judge()
{
    return GetPathType(m_path);
}

int vekPathListModifier::ReplaceBySuffix(const char* suffix, bool acceptSource)
{
    const bool sourceExists = GetPathType(m_path) == vekPATH_FILE;
    const vekString target = WithSuffix(suffix);
    const bool targetExists = GetPathType(target) == vekPATH_FILE;
    bool useTarget = false;
    // Equal times count as up to date. A target without a source is used as it is; a target older
    // than its source is used only if Convert succeeds. During Convert, m_path still names the
    // source.
    if (targetExists && (!sourceExists || GetModificationTime(target) >= GetModificationTime(m_path)))
        useTarget = true;
    else if (sourceExists)
        useTarget = Convert(target);
    if (useTarget)
    {
        m_path = target;
        return vekPATH_FILE;
    }
    return sourceExists && acceptSource ? vekPATH_FILE : vekPATHERROR_NOT_FOUND;
}

bool vekPathListModifier::Convert(const char*)
{
    return false;
}

int vekPathListModifier::SetPath(const char* candidate)
{
    m_path = candidate;
    return Judge();
}

bool vekPathListModifier::HasSuffix(const char* suffix) const
{
    const int dot = SuffixDot();
    return dot >= 0 && vekString(m_path.GetString() + dot + 1) == suffix;
}

vekString vekPathListModifier::WithSuffix(const char* suffix) const
{
    const int dot = SuffixDot();
    vekString result = dot >= 0 ? vekString(m_path.GetString(), dot) : m_path;
    result.AppendChar('.');
    result += suffix;
    return result;
}

int vekPathListModifier::SuffixDot() const
{
    for (int i = m_path.Length() - 1; i >= 0; --i)
    {
        const char c = m_path.GetAt(i);
        if (c == '.')
            return i;
        // Stopping here keeps a dot in a folder name from counting: "v1.2/tool" has no suffix, so
        // WithSuffix("txt") gives "v1.2/tool.txt".
        if (c == '/' || c == '\\')
            break;
    }
    return -1;
}
