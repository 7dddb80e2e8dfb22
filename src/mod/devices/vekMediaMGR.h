#pragma once
// Media for named occasions: each handler name (the occasion on which a sound is played)
// has one media item. A bare file name is looked up along the media folders: the program's
// "media" data folder, then the system and user sound folders, then the test data "media/".

#include "vekMediaCO.h"
#include "vekPathList.h"
#include "vekStringArray.h"

class vekMediaMGR
{
public:
    vekMediaMGR();
    virtual ~vekMediaMGR();

    // Registers the item under the handler with its path looked up along the media folders.
    // An empty name registers nothing (false); a known name (ignoring case) gets the new item
    // (false); a new name is appended (true).
    bool Register(const vekString& handler, const vekMedia& item);
    // Removes the handler and its item; an empty or unknown name changes nothing.
    void Unregister(const vekString& handler);
    // The name is known and its item is found at the handler's own index.
    bool IsRegistered(const vekString& handler) const;
    // A copy of the handler's item; an empty item for an unknown handler.
    vekMedia GetMedia(const vekString& handler) const;
    int GetHandlerCount() const { return m_handlers.GetCount(); }
    // The name at 0 <= index < count; false for any other index.
    bool GetHandler(int index, vekString& name) const;
    bool IsEmpty() const { return !m_handlers.HasItems() && m_media.GetCount() == 0; }
    void RemoveAll();
    // An empty name: empty. An absolute name: itself. Otherwise the first folder that holds
    // the file gives folder/name; empty when none does.
    vekString ResolvePath(const vekString& name);
    const vekPathList& GetSearchPaths() const { return m_searchPaths; }

private:
    vekStringArray m_handlers;
    vekMediaCO m_media;
    vekPathList m_searchPaths;
};
