#pragma once
// The parameter record a dialog is opened with and fills while it runs: title, bitmap, key,
// mode, image-list ids, existing names with the pattern a new name must fit, and the dialog's
// own rectangle. A value: the caller builds and fills one, the dialog copies it (Assign) or
// fills it in place, and the caller reads it back after the dialog closes.

#include "vekPattern.h"
#include "vekString.h"
#include "vekStringArray.h"

#include "plRect.h"

class vekDlgTemplate
{
public:
    // The name pattern is "[-a-zA-Z0-9_]".
    vekDlgTemplate(const vekString& bitmap = vekString(), const vekString& title = vekString());
    // No bitmap and no name pattern.
    vekDlgTemplate(int value, const vekString& title, int mode);
    vekDlgTemplate(const vekDlgTemplate& other) = default;
    vekDlgTemplate& operator=(const vekDlgTemplate& other) = default;
    virtual ~vekDlgTemplate();

    // Copies everything but the names flag and the rectangle; the bitmap and the name pattern
    // only when the other has one.
    void Assign(const vekDlgTemplate& other);

    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    int GetListImageID() const { return m_listImageId; }
    int GetSmallListImageID() const { return m_smallListImageId; }
    int GetStateImageID() const { return m_stateImageId; }
    void SetImageIDs(int list, int small, int state);
    const vekString& GetBitmap() const { return m_bitmap; }
    void SetBitmap(const vekString& bitmap) { m_bitmap = bitmap; }
    bool HasBitmap() const { return !m_bitmap.IsBlank(); }
    // A height not above 0 makes the height equal to the width.
    void SetSize(int width, int height);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool GetFlagA() const { return m_flagA; }
    void SetFlagA(bool flag) { m_flagA = flag; }
    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }
    bool GetNamesFlag() const { return m_namesFlag; }
    void SetNamesFlag(bool flag) { m_namesFlag = flag; }
    bool GetFlagB() const { return m_flagB; }
    void SetFlagB(bool flag) { m_flagB = flag; }
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    const vekString& GetTitle() const { return m_title; }
    void SetTitle(const vekString& title) { m_title = title; }
    const vekString& GetKey() const { return m_key; }
    void SetKey(const vekString& key) { m_key = key; }
    const vekStringArray& GetNames() const { return m_names; }
    vekStringArray& GetNames() { return m_names; }
    void SetNames(const vekStringArray& names) { m_names = names; }
    // Recompiles the pattern.
    void SetNamePattern(const vekString& text);
    const vekString& GetNamePatternText() const { return m_namePattern.GetPattern(); }
    bool HasNamePattern() const { return !m_namePattern.GetPattern().IsBlank(); }
    vekPattern& GetNamePattern() { return m_namePattern; }
    const vekString& GetText() const { return m_text; }
    void SetText(const vekString& text) { m_text = text; }
    const platform::Rect& GetRectangle() const { return m_rectangle; }
    void SetRectangle(const platform::Rect& rectangle) { m_rectangle = rectangle; }
    bool GetFlagC() const { return m_flagC; }
    void SetFlagC(bool flag) { m_flagC = flag; }
    int GetValue2() const { return m_value2; }
    void SetValue2(int value) { m_value2 = value; }

private:
    int m_tag = 0;
    int m_listImageId = 0;
    int m_smallListImageId = 0;
    int m_stateImageId = 0;
    vekString m_bitmap;
    int m_width = 0;
    int m_height = 0;
    bool m_flagA = false;
    int m_value = 0;
    bool m_namesFlag = false;
    bool m_flagB = true;
    int m_mode = -1;
    vekString m_title;
    vekString m_key;
    vekStringArray m_names;
    vekPattern m_namePattern;
    vekString m_text;
    platform::Rect m_rectangle;
    bool m_flagC = false;
    int m_value2 = 0;
};
