#pragma once
// The description of a dialog that names something: the name, and which names are taken —
// the names of a tree's children when a tree is set, else the description's name list. A
// valid name is not blank and not taken (case ignored); the characters a name may hold are
// given by the name pattern "[-a-zA-Z0-9_]".

#include "vekDlgTemplate.h"
#include "vekString.h"

class vekTree;

class vekDlgNameTPL : public vekDlgTemplate
{
public:
    // Empty title and heading, no name, no tree.
    vekDlgNameTPL();
    vekDlgNameTPL(const vekDlgNameTPL& other) = default;
    vekDlgNameTPL& operator=(const vekDlgNameTPL& other) = default;
    ~vekDlgNameTPL() override;

    // Copies the other's description, name, tree and flags.
    void Assign(const vekDlgNameTPL& other);

    const vekString& GetName() const { return m_name; }
    void SetName(const vekString& name) { m_name = name; }
    vekTree* GetTree() const { return m_tree; }
    // From now on the tree's children name the taken names (null: the name list again).
    void SetTree(vekTree* tree) { m_tree = tree; }
    bool GetFirstFlag() const { return m_firstFlag; }
    void SetFirstFlag(bool flag) { m_firstFlag = flag; }
    bool GetSecondFlag() const { return m_secondFlag; }
    void SetSecondFlag(bool flag) { m_secondFlag = flag; }

    // True when the text can be used unchanged. The suggestion (may be null) is the name to
    // use: empty for a blank text; the text itself when any name is accepted (the names
    // flag) or when it is free; a taken text gets "_" and the first free number — a text
    // ending in "_" and digits counts on from that number, any other starts at 2.
    bool ValidateName(const vekString& text, vekString* suggestion) const;
    // The text when it is free among the names, else the text numbered as ValidateName says.
    static vekString MakeUnique(const vekString& text, const vekStringArray& taken);

private:
    vekString m_name;
    vekTree* m_tree = nullptr;
    bool m_firstFlag = true;
    bool m_secondFlag = false;
};
