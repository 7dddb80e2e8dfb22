#pragma once
// Edits a stylus tip held as named values in a parameter list: "Radius", "Length",
// "OffsetX/Y/Z", "VectorI/J/K" (doubles) and "IsDisc" (boolean). Mode 0 of the description
// starts from a 1 mm ball 21 mm long pointing down -K; mode 1 from the list. OK writes the
// nine values into the list (the direction normalised); Cancel leaves the list as it was.

#include "vekCheckBox.h"
#include "vekCoordinate.h"
#include "vekDlgBase.h"
#include "vekDlgTemplate.h"
#include "vekEdit.h"
#include "vekVector.h"

class vekCallbackInfo;
class vekParameterList;

class vekDlgTip : public vekDlgBase
{
public:
    static constexpr int TEMPLATE_ID = 228;
    static constexpr int IDC_DISC = 1076;
    static constexpr int IDC_RADIUS = 1039;
    static constexpr int IDC_LENGTH = 1040;
    static constexpr int IDC_I = 1041;
    static constexpr int IDC_J = 1042;
    static constexpr int IDC_K = 1043;
    static constexpr int IDC_X = 1044;
    static constexpr int IDC_Y = 1045;
    static constexpr int IDC_Z = 1046;

    // The description is copied; the list (not owned, may be null) outlives the dialog.
    vekDlgTip(platform::Window* parent, const vekDlgTemplate& description, vekParameterList* list);
    ~vekDlgTip() override;

    double GetRadius() const { return m_radius; }
    void SetRadius(double radius) { m_radius = radius; }
    double GetLength() const { return m_length; }
    void SetLength(double length) { m_length = length; }
    const vekVector& GetVector() const { return m_vector; }
    void SetVector(const vekVector& vector) { m_vector = vector; }
    const vekCoordinate& GetOffset() const { return m_offset; }
    void SetOffset(const vekCoordinate& offset) { m_offset = offset; }
    bool IsDisc() const { return m_isDisc; }
    void SetDisc(bool disc) { m_isDisc = disc; }

    // Radius, length, offset, vector and disc flag from the list's values; a name the list
    // lacks keeps the value held.
    void ReadParams(const vekParameterList& list);
    // The nine values written into the list (added or replaced).
    void SaveParamList(vekParameterList& list) const;
    // The field of a control id (IDC_RADIUS ... IDC_Z), or null.
    vekEdit* GetValueField(int id);
    vekCheckBox& GetDiscBox() { return m_discBox; }
    static void RegisterTemplate();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    double m_radius = 0.0;
    double m_length = 0.0;
    vekVector m_vector;
    vekCoordinate m_offset;
    bool m_isDisc = false;
    vekCheckBox m_discBox;
    vekDlgTemplate m_description;
    vekParameterList* m_list;
    vekEdit m_fields[8];

    // The fields read into the values (empty fields keep them), then written back.
    void ReadFields();
    void WriteFields();
    static void OnValueField(vekCallbackInfo* info);
};
