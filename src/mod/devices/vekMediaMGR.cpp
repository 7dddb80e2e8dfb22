/*
 * Maps handler names to media items by keeping two lists in step: the name at an index in
 * m_handlers belongs to the item at the same index in m_media. Register and Unregister therefore
 * change both lists together, and lookups find the index by name first. The search folders are set
 * up once in the constructor and turn bare file names into full paths.
 */
#include "vekMediaMGR.h"

#include "vekDataPath.h"
#include "vekPathUtils.h"
#include "vekPorting.h"
#include "vekUTest.h"

vekMediaMGR::vekMediaMGR()
{
    // The order of the AddPath calls is the search order, so a file in the program's own folder
    // wins over one of the same name in a system folder.
    m_searchPaths.AddPath(vekDataPath("media", vekDATAPATH_INSTALL).GetString(), 2);
    const struct
    {
        const char* variable;
        const char* suffix;
    } folders[] = {{"WINDIR", "/Media"},
                   {"USERPROFILE", "/My Documents/My Music"},
                   {"ALLUSERSPROFILE", "/Documents/My Music"}};
    for (const auto& folder : folders)
        m_searchPaths.AddPath((GetEnvironment(folder.variable) + folder.suffix).GetString(), 2);
    vekUTest defaults;
    m_searchPaths.AddPath(defaults.GetDataFilePath("media/").GetString(), 2);
}

vekMediaMGR::~vekMediaMGR() = default;

vekString vekMediaMGR::ResolvePath(const vekString& name)
{
    if (name.IsEmpty())
        return vekString("");
    if (IsAbsolutePath(name.GetString()))
        return name;
    return vekString(m_searchPaths.FindFile(name.GetString()));
}

bool vekMediaMGR::Register(const vekString& handler, const vekMedia& item)
{
    if (handler.IsEmpty())
        return false;
    vekMedia resolved(item);
    const vekString path = ResolvePath(item.GetPath());
    // A name found in no folder keeps its path as given, and the item is registered all the same.
    if (!path.IsEmpty())
        resolved.SetPath(path);
    const int index = m_handlers.Find(handler.GetString());
    if (index >= 0) {
        m_media.SetAt(index, resolved);
        return false;
    }
    // Both lists append, so the new name and its item get the same index.
    m_handlers.Add(handler);
    m_media.Add(resolved);
    return true;
}

void vekMediaMGR::Unregister(const vekString& handler)
{
    if (handler.IsEmpty())
        return;
    const int index = m_handlers.Find(handler.GetString());
    if (index < 0)
        return;
    m_handlers.RemoveAt(index);
    m_media.RemoveAt(index);
}

bool vekMediaMGR::IsRegistered(const vekString& handler) const
{
    const int index = m_handlers.Find(handler.GetString());
    return index >= 0 && m_media.IndexOf(m_media.GetAt(index)) == index;
}

vekMedia vekMediaMGR::GetMedia(const vekString& handler) const
{
    const int index = m_handlers.Find(handler.GetString());
    return index >= 0 ? vekMedia(m_media.GetAt(index)) : vekMedia();
}

bool vekMediaMGR::GetHandler(int index, vekString& name) const
{
    if (index < 0 || index >= m_handlers.GetCount())
        return false;
    name = m_handlers.GetString(index);
    return true;
}

void vekMediaMGR::RemoveAll()
{
    m_handlers.RemoveAll();
    m_media.Reset();
}
