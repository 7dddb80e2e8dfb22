#pragma once
// Builds and reads small typed trees in a few lines: branches and value nodes (text, boolean,
// integer, double, coordinate, vector, property) under parents named by label or path, all
// stamped with the helper's image index, type, data-mask bits and object flags. The nodes
// belong to the tree, never to the helper.
//
// Parents are found by FindNode: a path below the search base, else the first node of the
// subtree with that label (a label that more than one node carries is reported). The helper
// remembers the last node it found or made; it learns when a node goes away, so it never
// hands out one that is gone.

#include "vekMask.h"
#include "vekString.h"

class vekCoordinate;
class vekDataSaver;
class vekProperty;
class vekTree;
class vekVector;

class vekTreeHelper
{
public:
    // Root and search base are the node.
    explicit vekTreeHelper(vekTree* root);
    // Root and search base are the node at the path under the node (null when absent).
    vekTreeHelper(vekTree* node, const char* path);
    vekTreeHelper(const vekTreeHelper&) = delete;
    vekTreeHelper& operator=(const vekTreeHelper&) = delete;
    ~vekTreeHelper();

    // Only a search base, no root.
    static vekTreeHelper ForSearchBase(vekTree* searchBase);
    // Root (the node, or the node at the path under it), search base := root, last node cleared.
    void SetRoot(vekTree* node, const char* path);

    void SetNodeFlags(int flags) { m_nodeFlags = flags; }
    int GetNodeFlags() const { return m_nodeFlags; }
    void SetDataMaskBits(int bits) { m_dataMaskBits = bits; }
    int GetDataMaskBits() const { return m_dataMaskBits; }
    void SetImageIndex(int image) { m_imageIndex = image; }
    int GetImageIndex() const { return m_imageIndex; }
    void SetTypeMask(const vekMask& type) { m_type = type; }
    const vekMask& GetTypeMask() const { return m_type; }
    // 0: coordinate and vector branches are not saved (vekDBSTATE_NOSAVE); 1: they are.
    void SetBranchSaveState(int state) { m_branchSaveState = state; }
    int GetBranchSaveState() const { return m_branchSaveState; }

    // A branch under the root with the image and the flags switched on.
    vekTree* AddBranch(const char* name, int image, int flags);
    // A branch under the parent; null when the parent is the root or is missing.
    vekTree* AddBranch(const char* name, const char* parentPath, int image, int flags);
    vekTree* AddString(const char* name, const vekString& value, const char* parentPath = "");
    vekTree* AddBool(const char* name, bool value, const char* parentPath = "");
    vekTree* AddInt(const char* name, int value, const char* parentPath = "");
    vekTree* AddDouble(const char* name, double value, const char* parentPath = "");
    // A branch (image 24) with the value children X, Y, Z; the branch is returned.
    vekTree* AddCoordinate(const char* name, const vekCoordinate& value, const char* parentPath = "");
    // A branch (image 24) with the value children I, J, K; the branch is returned.
    vekTree* AddVector(const char* name, const vekVector& value, const char* parentPath = "");
    // Appends the node to the parent; it keeps its own settings.
    vekTree* AddNode(vekTree* node, const char* parentPath = "");
    // A value node named after the property, by its type; null for other types.
    vekTree* AddProperty(const vekProperty& property, const char* parentPath = "");

    // Empty: the search base. Otherwise the last node when its label is the path, else the
    // node at the path, else the first node of the subtree labelled so.
    vekTree* FindNode(const char* path);
    vekTree* FindChild(const char* childPath, const char* parentPath = "");
    bool HasChild(const char* childPath, const char* parentPath = "") { return FindChild(childPath, parentPath) != nullptr; }

    vekString GetString(const char* childPath, const char* parentPath = "");
    int GetInt(const char* childPath, int defaultValue, const char* parentPath = "");
    double GetDouble(const char* childPath, double defaultValue, const char* parentPath = "");
    bool GetBool(const char* childPath, bool defaultValue, const char* parentPath = "");
    vekCoordinate GetCoordinate(const char* childPath, const char* parentPath = "");
    vekVector GetVector(const char* childPath, const char* parentPath = "");
    // Fills out from the child when it holds a typed value; false, out unchanged, otherwise.
    bool GetProperty(const char* childPath, vekProperty& out, const char* parentPath = "");
    // Reads the child named like the property into it; whether it then has a value.
    bool GetProperty(vekProperty& property, const char* parentPath = "");
    int GetChildEditMode(const char* childPath, const char* parentPath = "");
    // Writes the search base's child at the path as a text value named after the path.
    void SaveChildValue(const char* childPath, vekDataSaver& saver);

    void SetString(const char* childPath, const vekString& value, const char* parentPath = "");
    void SetInt(const char* childPath, int value, const char* parentPath = "");
    void SetDouble(const char* childPath, double value, const char* parentPath = "");
    void SetBool(const char* childPath, bool value, const char* parentPath = "");
    void SetCoordinate(const char* childPath, const vekCoordinate& value, const char* parentPath = "");
    void SetVector(const char* childPath, const vekVector& value, const char* parentPath = "");
    void SetProperty(const vekProperty& property, const char* parentPath = "");
    void SetChildDataMaskBits(const char* childPath, int bits, bool on, const char* parentPath = "");
    void SetChildImage(const char* childPath, int image, const char* parentPath = "");
    void SetChildEditMode(const char* childPath, int mode, const char* parentPath = "");

private:
    vekTree* m_root = nullptr;
    vekTree* m_searchBase = nullptr;
    vekTree* m_last = nullptr;
    int m_imageIndex = -1;
    vekMask m_type;
    int m_nodeFlags = 8;
    int m_dataMaskBits = 0;
    int m_branchSaveState = 0;

    struct SearchBaseOnly
    {
    };
    vekTreeHelper(vekTree* searchBase, SearchBaseOnly);

    // A value node made by make under the parent at the path, stamped; null without parent.
    template <typename Make>
    vekTree* AddValue(const char* parentPath, Make make);
    // The helper's type, data-mask bits and node flags on a new value node.
    void Stamp(vekTree* node) const;
    vekTree* AddTriple(const char* name, const char* const names[3], const double values[3], const char* parentPath);
    static void Forget(const vekTree* node, void* context);
};
