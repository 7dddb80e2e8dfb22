/*
 * Keeps a file name as one full text together with its folder path, name and suffix. Text that
 * comes in goes through Parse: Normalised unifies the separators, Split cuts at the last separator
 * and the last dot, ResolveDots works on the path when there is one, and Rebuild writes the full
 * text from the parts. The setters change one part, rebuild and parse again, so a new part may
 * itself hold separators or dots.
 */
#include "vekFileName.h"

#include "vekClassInfo.h"
#include "vekCRunTime.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekPathUtils.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekStringArray.h"

#include <string_view>
#include <utility>
#include <vector>

namespace
{
constexpr char SEPARATOR = '/';

// The number of separators the text starts with (at most two survive normalisation).
size_t LeadingSeparators(std::string_view text)
{
    size_t n = 0;
    while (n < text.size() && text[n] == SEPARATOR)
        ++n;
    return n;
}

// A text made only of separators: the root ("/") or the start of a network name ("//").
bool IsRoot(std::string_view text)
{
    return !text.empty() && LeadingSeparators(text) == text.size();
}

// The non-empty components between separators, in order.
std::vector<std::string_view> Components(std::string_view text)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find(SEPARATOR, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

vekString ToText(std::string_view text)
{
    return vekString(text.data(), static_cast<int>(text.size()));
}

std::string_view View(const vekString& text)
{
    return std::string_view(text.GetString(), static_cast<size_t>(text.Length()));
}

// Normalised with "/" and without closing separators; a root stays a root.
vekString Normalised(const char* text)
{
    vekString result(text);
    NormalisePath(result);
    int length = result.Length();
    // The root test runs on the shortened text, so "/a/" becomes "/a" while "/" and "//" stop the
    // loop at once.
    while (length > 0 && result.GetAt(length - 1) == SEPARATOR && !IsRoot(std::string_view(result.GetString(), static_cast<size_t>(length))))
        --length;
    result.Truncate(length);
    return result;
}

// Splits a component into name and suffix: the suffix follows its last "." unless that
// "." is the last character.
void SplitComponent(std::string_view last, vekString& name, vekString& suffix)
{
    // "a.tar.gz" gives "a.tar" and "gz", ".profile" gives an empty name and "profile", and "a."
    // and ".." stay whole in the name.
    const size_t dot = last.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == last.size())
    {
        name = ToText(last);
        suffix = vekString();
        return;
    }
    name = ToText(last.substr(0, dot));
    suffix = ToText(last.substr(dot + 1));
}

void AddLevels(std::string_view path, vekStringArray& out)
{
    for (std::string_view part : Components(path))
        out.Add(ToText(part));
}
} // namespace

VEK_IMPLEMENT_CLASS_INFO(vekFileName)

vekFileName::vekFileName() = default;

vekFileName::vekFileName(const char* text)
{
    Parse(text);
}

vekFileName::vekFileName(const vekString& text)
{
    Parse(text.GetString());
}

vekFileName::vekFileName(const char* folder, const char* name)
{
    if (folder == nullptr || *folder == 0)
    {
        Parse(name);
        return;
    }
    // Split alone is used for its name and suffix; the path it finds is overwritten by the folder
    // below, so folder "/a" and name "../x.txt" give "/a/x.txt".
    Split(Normalised(name));
    // A name from outside must not climb out of the folder it is meant for.
    if (m_suffix.IsEmpty() && (m_name.CompareWithCase(".") || m_name.CompareWithCase("..")))
        m_name = vekString();
    m_path = Normalised(folder);
    Rebuild();
    Parse(GetString());
}

vekFileName::vekFileName(const vekFileName& other)
    : vekClassBase(other)
    , vekString(other)
    , m_path(other.m_path)
    , m_name(other.m_name)
    , m_suffix(other.m_suffix)
{
}

vekFileName& vekFileName::operator=(const vekFileName& other)
{
    Assign(other);
    return *this;
}

void vekFileName::Assign(const vekFileName& other)
{
    vekString::operator=(static_cast<const vekString&>(other));
    m_path = other.m_path;
    m_name = other.m_name;
    m_suffix = other.m_suffix;
}

vekFileName::~vekFileName() = default;

void vekFileName::Save(vekSessionSaver& saver) const
{
    if (vekDataSaver* writer = saver.GetWriter())
        writer->WriteString("Path", *this);
}

void vekFileName::Load(vekSessionLoader& loader)
{
    vekDataLoader* reader = loader.GetReader();
    vekString text;
    if (reader && reader->ReadString("Path", text))
        Parse(text.GetString());
}

vekFileName vekFileName::GetPathAsFileName() const
{
    return vekFileName(m_path);
}

vekFileName vekFileName::BaseName() const
{
    vekFileName base;
    base.m_name = m_name;
    base.m_suffix = m_suffix;
    base.Rebuild();
    return base;
}

void vekFileName::SetName(const char* name)
{
    // The new name may hold separators: "x/y" set on "/a/b.txt" gives "/a/x/y.txt", which parses
    // to path "/a/x" and name "y". Parse gets a copy because the Rebuild inside it replaces this
    // object's own text.
    m_name = name;
    Rebuild();
    Parse(vekString(*this).GetString());
}

void vekFileName::SetSuffix(const char* suffix)
{
    // "tar.gz" set on "a.txt" gives "a.tar.gz", and parsing again moves "tar" into the name and
    // leaves "gz" as the suffix.
    m_suffix = (suffix != nullptr && *suffix == '.') ? suffix + 1 : suffix;
    Rebuild();
    Parse(vekString(*this).GetString());
}

void vekFileName::AppendPath(const char* text)
{
    // Joining onto an empty name would put a separator in front and turn a relative text into one
    // that starts at the root.
    if (IsEmpty())
    {
        Parse(text);
        return;
    }
    vekString joined(static_cast<const vekString&>(*this));
    joined.AppendChar(SEPARATOR);
    joined += text;
    Parse(joined.GetString());
}

vekString vekFileName::GetAppended(const char* text) const
{
    vekFileName copy(*this);
    copy.AppendPath(text);
    return copy.GetFullName();
}

void vekFileName::AppendDirectories(const vekStringList& folders)
{
    const int count = folders.GetCount();
    for (int i = 0; i < count; ++i)
        AppendPath(folders.GetString(i).GetString());
}

int vekFileName::GetDirectories(vekStringArray& folders) const
{
    folders.RemoveAll();
    // Leading separators yield no component, so the paths "/a/b" and "a/b" give the same items;
    // MakeRelative therefore compares the separators itself.
    AddLevels(View(m_path), folders);
    return folders.GetCount();
}

int vekFileName::GetLevels(vekStringArray& levels) const
{
    GetDirectories(levels);
    if (!m_name.IsEmpty() || !m_suffix.IsEmpty())
        levels.Add(BaseName());
    return levels.GetCount();
}

bool vekFileName::IsDirectory() const
{
    return !IsEmpty() && GetPathType(GetString()) == vekPATH_FOLDER;
}

bool vekFileName::IsFile() const
{
    return !IsEmpty() && GetPathType(GetString()) == vekPATH_FILE;
}

bool vekFileName::MakeRelative(const vekFileName& root)
{
    // For "/a/b/c.txt" and root "/a/d" the first level is shared, "d" gives one "..", and the
    // remaining "b" and "c.txt" follow: "../b/c.txt".
    if (IsEmpty() || LeadingSeparators(View(*this)) != LeadingSeparators(View(root)))
        return false;
    vekStringArray mine;
    vekStringArray theirs;
    const int myCount = GetLevels(mine);
    const int rootCount = root.GetLevels(theirs);
    if (myCount == 0 || rootCount == 0 || *mine[0] != *theirs[0])
        return false;
    int common = 1;
    while (common < myCount && common < rootCount && *mine[common] == *theirs[common])
        ++common;
    vekString result;
    for (int i = common; i < rootCount; ++i)
    {
        if (!result.IsEmpty())
            result.AppendChar(SEPARATOR);
        result += "..";
    }
    for (int i = common; i < myCount; ++i)
    {
        if (!result.IsEmpty())
            result.AppendChar(SEPARATOR);
        result += *mine[i];
    }
    Parse(result.IsEmpty() ? "." : result.GetString());
    return true;
}

void vekFileName::MakeAbsolute(const vekFileName& root)
{
    vekFileName result(root);
    // A name that starts with a separator is put below the root as well: "/x" with root "/r" gives
    // "/r/x".
    if (!IsEmpty())
        result.AppendPath(GetString());
    Assign(result);
}

void vekFileName::Parse(const char* text)
{
    Split(Normalised(text));
    // Without a path, a lone "." or ".." stays as the name, since there is no folder to resolve it
    // against.
    if (!m_path.IsEmpty())
        ResolveDots();
    Rebuild();
}

void vekFileName::Split(const vekString& text)
{
    const std::string_view full = View(text);
    const size_t separator = full.rfind(SEPARATOR);
    if (separator == std::string_view::npos)
    {
        m_path = vekString();
        SplitComponent(full, m_name, m_suffix);
        return;
    }
    SplitComponent(full.substr(separator + 1), m_name, m_suffix);
    // For "/a" the cut leaves an empty path and for "//a" a single "/"; both then take one more
    // character, giving "/" and "//".
    std::string_view path = full.substr(0, separator);
    // A name directly below the root keeps the root as its path.
    if (path.empty() || IsRoot(path))
        path = full.substr(0, separator + 1);
    m_path = ToText(path);
}

void vekFileName::ResolveDots()
{
    if (m_suffix.CompareWithCase("."))
        m_suffix = vekString();
    // The parts below are views into m_path, so m_path must stay untouched until the rebuilt text
    // replaces it at the end.
    const std::string_view path = View(m_path);
    const size_t leading = LeadingSeparators(path);

    // A path without a separator is one component, kept as it is ("." and ".." included).
    std::vector<std::string_view> parts;
    if (path.find(SEPARATOR) == std::string_view::npos)
    {
        parts.push_back(path);
    }
    else
    {
        for (std::string_view part : Components(path))
        {
            if (part != ".")
                parts.push_back(part);
        }
    }
    // A name "." or ".." is a step of the path: the folder it leads to gives the name.
    const bool nameIsStep = m_suffix.IsEmpty() && (m_name.CompareWithCase(".") || m_name.CompareWithCase(".."));
    if (nameIsStep && m_name.CompareWithCase(".."))
        parts.push_back("..");

    // ".." is resolved only after a folder other than the first component (a drive on some
    // systems, which is never climbed out of on its own).
    bool resolve = false;
    // In "a/b/.." the "b" at index 1 lets the ".." count, so the text becomes "a". In "a/.." no
    // folder comes between, and the text stays as it is.
    bool folderSeen = false;
    for (size_t i = 1; i < parts.size() && !resolve; ++i)
    {
        if (parts[i] != "..")
            folderSeen = true;
        else if (folderSeen)
            resolve = true;
    }

    std::vector<std::string_view> kept;
    if (resolve)
    {
        // kept works as a stack: a ".." removes the folder before it. "a/b/../../.." empties it
        // and then keeps one "..", while the same steps after a leading "/" end at "/".
        for (std::string_view part : parts)
        {
            if (part != "..")
                kept.push_back(part);
            else if (!kept.empty() && kept.back() != "..")
                kept.pop_back();
            else if (leading == 0)
                kept.push_back(part); // a relative name may climb above its start
            // above the root there is nothing: the root's ".." is the root
        }
    }
    else
    {
        kept = std::move(parts);
    }

    if (nameIsStep)
    {
        if (!kept.empty())
        {
            // "a/b/." comes here with "a" and "b" kept, so "b" becomes the name and "a" the path.
            SplitComponent(kept.back(), m_name, m_suffix);
            kept.pop_back();
        }
        else
        {
            // No component is left: "a/b/../.." becomes ".", and "/a/b/../.." becomes "/".
            m_name = leading == 0 ? vekString(".") : vekString();
        }
    }

    vekString rebuilt;
    rebuilt.Append(path.data(), static_cast<int>(leading));
    for (size_t i = 0; i < kept.size(); ++i)
    {
        if (i > 0)
            rebuilt.AppendChar(SEPARATOR);
        rebuilt.Append(kept[i].data(), static_cast<int>(kept[i].size()));
    }
    m_path = rebuilt;
}

void vekFileName::Rebuild()
{
    // Writes the text from the parts and checks nothing, so a caller that has put in raw text has
    // to parse afterwards.
    vekString full(m_path);
    if (!m_name.IsEmpty() || !m_suffix.IsEmpty())
    {
        // A root path already ends with its separator; adding another would turn "/a" into "//a",
        // which counts as a network name.
        if (!m_path.IsEmpty() && !IsRoot(View(m_path)))
            full.AppendChar(SEPARATOR);
        full += m_name;
        if (!m_suffix.IsEmpty())
        {
            full.AppendChar('.');
            full += m_suffix;
        }
    }
    vekString::operator=(full);
}
