#pragma once
// The payload of every tree node: a label (the node's path component), a value held as text,
// a data mask telling the value's type and whether the user may edit label and value, and the
// node's image index in the tree view. Every change is reported through one process-wide
// event callback (codes below), which the tree view installs; without it events are dropped.
//
// Edit patterns are compiled by the system's own pattern engine (vekPattern: basic regular
// expressions with "\(" "\)" groups), once per process.

#include "vekDBObject.h"

#include <cstdint>
#include <memory>

class vekCallbackInfo;
class vekFile;
class vekPattern;
class vekTreeAttachment;

// Receives the tree's events; answers what FireEvent hands back.
using vekTreeEventCallback = int32_t (*)(vekCallbackInfo& info);

// Event codes of the tree.
constexpr int vekTREE_USER_DATA = 10001;
constexpr int vekTREE_DATA_MASK = 10002;
constexpr int vekTREE_LABEL = 10003;
constexpr int vekTREE_TYPED_VALUE = 10004;
constexpr int vekTREE_IMAGE = 10005;
constexpr int vekTREE_PARENT_SET = 10006;
constexpr int vekTREE_VALUE_TEXT = 10008;
constexpr int vekTREE_DESTROYED = 10009;
constexpr int vekTREE_EXPANDED = 10010;
constexpr int vekTREE_COLLAPSED = 10011;
constexpr int vekTREE_REJECTED_EDIT = 10014;

// Data-mask bits.
constexpr uint32_t vekTREEDATA_TYPE = 0x0F;
constexpr uint32_t vekTREEDATA_BOOL = 0x01;
constexpr uint32_t vekTREEDATA_DOUBLE = 0x02;
constexpr uint32_t vekTREEDATA_STRING = 0x04;
constexpr uint32_t vekTREEDATA_INT = 0x08;
constexpr uint32_t vekTREEDATA_TRUE = 0x10;
constexpr uint32_t vekTREEDATA_LABEL_EDIT = 0x20;
constexpr uint32_t vekTREEDATA_VALUE_EDIT = 0x40;
constexpr uint32_t vekTREEDATA_MARK = 0x100;

class vekTreeData : public vekDBObject
{
public:
    // Image index from the type (GetImageForType).
    vekTreeData(const vekString& label, const vekMask& type);
    // Copies the database-object part, label, value, data mask, image index and edit mode;
    // no user data, no attachment.
    vekTreeData(const vekTreeData& other);
    vekTreeData& operator=(const vekTreeData&) = delete;
    // Deletes the attachment; sends no event.
    ~vekTreeData() override;

    const vekString& GetLabel() const { return m_label; }
    const vekString& GetValue() const { return m_value; }
    uint32_t GetDataMask() const { return m_dataMask; }
    int GetImageIndex() const { return m_imageIndex; }
    void* GetUserData() const { return m_userData; }
    vekTreeAttachment* GetAttachment() const { return m_attachment.get(); }
    bool HasAttachment() const { return m_attachment != nullptr; }
    // Takes ownership of the new attachment and hands the previous one back to the caller.
    std::unique_ptr<vekTreeAttachment> SetAttachment(std::unique_ptr<vekTreeAttachment> attachment);
    int GetEditMode() const { return m_editMode; }
    void SetEditMode(int mode) { m_editMode = mode; }

    // Every "/" becomes "\"; event vekTREE_LABEL.
    void SetLabel(const vekString& label);
    // A string value; event vekTREE_VALUE_TEXT unless the text is already the value (case counts).
    void SetValue(const vekString& value);
    // A double value with six decimals; no change within 1e-5 of the value held. Event vekTREE_VALUE_TEXT.
    void SetDouble(double value);
    // An integer value; no change when the value reads as the same number. Event vekTREE_TYPED_VALUE.
    void SetInt(int value);
    // "true" or "false"; no change when the value held says the same. Event vekTREE_TYPED_VALUE.
    void SetBool(bool value);
    // Event vekTREE_DATA_MASK always.
    void SetDataMask(uint32_t mask);
    void SetDataMaskBits(uint32_t bits, bool on);
    // Event vekTREE_IMAGE on a change.
    void SetImageIndex(int index);
    // Not owned; event vekTREE_USER_DATA.
    void SetUserData(void* data);
    // A label=value text typed by the user; a rejected text changes nothing and sends
    // vekTREE_REJECTED_EDIT "Invalid label change", "No value given" or "Invalid value change".
    void SetFromText(const vekString& text);
    // Takes label, value, data mask and object flags from the other as they stand (undoing
    // a change); events vekTREE_LABEL, vekTREE_VALUE_TEXT and vekTREE_DATA_MASK.
    void RestoreContent(const vekTreeData& other);
    // A value text typed by the user; false (and vekTREE_REJECTED_EDIT) when it is blank or invalid.
    bool SetValueFromText(const vekString& text);

    // The value read as a double; false (out 0) for an empty or unreadable value.
    bool GetDouble(double& out) const;
    // The leading integer of the value; false, out unchanged, when there is none.
    bool GetInt(int& out) const;
    // True exactly when the value is "true" in any case; always answers true.
    bool GetBool(bool& out) const;

    // The translated label as the tree shows it, with "=" and the display value when there
    // is a value.
    vekString GetText() const;
    // The value with a number's decimal separator made the user's.
    vekString GetDisplayValue() const;
    // The expression a value of the current type must match.
    const char* GetValuePattern() const;
    // The compiled expression a whole label=value text of the current type must match.
    const vekPattern& GetEditPattern() const;

    // Installs the process-wide callback and its context (the sending object of every
    // event); answers the previous callback. Null removes it.
    static vekTreeEventCallback SetCallback(vekTreeEventCallback callback, void* context);
    static void* GetCallbackContext();
    // The event with the data (the user data when null) and the label as text; 0 without a
    // callback.
    int FireEvent(int code, void* data) const;
    // The event with the message as text and exactly the data.
    int FireMessage(int code, const char* text, void* data) const;
    // Passes the record on with the callback context as its sender; 0 without a callback.
    int ForwardEvent(vekCallbackInfo& info) const;

    // One line "prefix/text,dataMask,userData,image" to an open file; the user data pointer
    // in hexadecimal, whole.
    void Dump(vekFile& file, const char* prefix) const;
    // Checks and normalises a value text for the current type; false for a blank text, an
    // invalid one or a node without type.
    bool ValidateValue(vekString& text) const;
    // The default image index of a node type; 0 for types without an image of their own.
    static int GetImageForType(const vekMask& type);

private:
    // The small field first, in the base's padding: node data stays within one small heap block.
    int m_editMode = 0;
    vekString m_label;
    vekString m_value;
    uint32_t m_dataMask = 0;
    int m_imageIndex = 0;
    void* m_userData = nullptr;
    std::unique_ptr<vekTreeAttachment> m_attachment;

    void SetValueType(uint32_t type) { m_dataMask = (m_dataMask & ~vekTREEDATA_TYPE) | type; }
};
