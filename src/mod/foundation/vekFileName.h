#pragma once
// A parsed file name: one full text (the vekString part, so a file name is usable wherever
// a text is) split into folder path, name and suffix, kept consistent whatever part is
// changed. "\" and "/" are accepted and written as "/"; runs of separators become one,
// except that two leading separators stay two. "." and ".." components of the path are
// resolved where that does not change what the name refers to. A name that starts at the
// root keeps the root ("/") as its path. Saved as one text section "Path".

#include "vekClassBase.h"
#include "vekString.h"

class vekStringArray;
class vekStringList;

class vekFileName : public vekClassBase, public vekString
{
public:
    vekFileName();
    vekFileName(const char* text);
    vekFileName(const vekString& text);
    // The name's own folder part is replaced by the folder when the folder is not empty, so
    // the result always lies inside the folder: a name "." or ".." gives the folder itself.
    // With an empty folder the name is parsed as it stands.
    vekFileName(const char* folder, const char* name);
    vekFileName(const vekFileName& other);
    vekFileName& operator=(const vekFileName& other);
    void Assign(const vekFileName& other);

    // Writes the full name as the text section "Path".
    void Save(vekSessionSaver& saver) const override;
    // Reads the "Path" section, when present, and parses it.
    void Load(vekSessionLoader& loader) override;
    const vekClassInfo* GetClassInfo() const override;
    ~vekFileName() override;

    // The folder part, without a closing separator ("/" for a name directly below the root).
    const vekString& GetPath() const { return m_path; }
    // The last component without its suffix.
    const vekString& GetName() const { return m_name; }
    // The text after the last "." of the last component, without the dot.
    const vekString& GetSuffix() const { return m_suffix; }
    vekString GetFullName() const { return vekString(static_cast<const vekString&>(*this)); }
    // The folder that holds this name, parsed.
    vekFileName GetPathAsFileName() const;
    // The name and suffix alone.
    vekFileName BaseName() const;

    void SetName(const char* name);
    // A leading "." is dropped.
    void SetSuffix(const char* suffix);
    // The current name becomes the last folder and the text is appended below it; the
    // text's last component becomes the new name and suffix.
    void AppendPath(const char* text);
    // The full text of a copy with AppendPath applied; this name is unchanged.
    vekString GetAppended(const char* text) const;
    // AppendPath of every item in turn.
    void AppendDirectories(const vekStringList& folders);

    // Replaces the array's items by the folder components of the path; answers their count.
    int GetDirectories(vekStringArray& folders) const;
    // GetDirectories followed by the name and suffix when there are any.
    int GetLevels(vekStringArray& levels) const;
    // The full name names an existing folder / regular file.
    bool IsDirectory() const;
    bool IsFile() const;

    // This name relative to the root: ".." for each level of the root below the levels both
    // share (ignoring case), then this name's remaining levels; "." when nothing remains.
    // False, nothing changed, when this name is empty or its first level differs from the
    // root's (an absolute and a relative name differ at once).
    bool MakeRelative(const vekFileName& root);
    // This name appended below the root (the root alone when this name is empty).
    void MakeAbsolute(const vekFileName& root);

    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

private:
    vekString m_path;
    vekString m_name;
    vekString m_suffix;

    // Normalises, drops closing separators, splits, resolves "." and ".." and rebuilds.
    void Parse(const char* text);
    // Splits an already normalised full text into path, name and suffix.
    void Split(const vekString& text);
    // Drops "." components, then resolves ".." components of the path.
    void ResolveDots();
    // The full text from path, name and suffix.
    void Rebuild();
};
