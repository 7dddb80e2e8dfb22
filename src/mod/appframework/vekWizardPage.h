#pragma once
// One page of a step-by-step wizard: its name and texts, a few numbers, the moves that belong
// to the page and the picture it shows. The alternative flag switches the page to its second
// text and its alternative picture.

#include "vekMoveCO.h"
#include "vekString.h"

class vekWizardPage
{
public:
    static constexpr int DEFAULT_PICTURE = 312;
    static constexpr int DEFAULT_ALTERNATIVE_PICTURE = 308;

    vekWizardPage() = default;
    vekWizardPage(const vekWizardPage& other) = default;
    // Copies every field, the moves by the moves collection's assignment.
    vekWizardPage& operator=(const vekWizardPage& other);
    virtual ~vekWizardPage() = default;

    int GetID() const { return m_id; }
    void SetID(int id) { m_id = id; }
    const vekString& GetName() const { return m_name; }
    void SetName(const vekString& name) { m_name = name; }
    const vekString& GetSecondText() const { return m_secondText; }
    void SetSecondText(const vekString& text) { m_secondText = text; }
    int GetValue1() const { return m_value1; }
    void SetValue1(int value) { m_value1 = value; }
    int GetValue2() const { return m_value2; }
    void SetValue2(int value) { m_value2 = value; }
    const vekMoveCO& GetMoves() const { return m_moves; }
    vekMoveCO& GetMoves() { return m_moves; }
    void SetMoves(const vekMoveCO& moves) { m_moves = moves; }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    bool IsClear() const { return m_state == 0; }
    const vekString& GetThirdText() const { return m_thirdText; }
    void SetThirdText(const vekString& text) { m_thirdText = text; }
    void SetAlternative() { m_alternative = 1; }
    void ClearAlternative() { m_alternative = 0; }
    bool IsAlternative() const { return m_alternative == 1; }
    // The alternative picture while the alternative flag is set, else the picture.
    int GetPicture() const { return IsAlternative() ? m_alternativePicture : m_picture; }
    void SetPicture(int picture) { m_picture = picture; }
    int GetValue3() const { return m_value3; }
    void SetValue3(int value) { m_value3 = value; }
    // The second text while the alternative flag is set, else the name.
    const vekString& GetDisplayText() const { return IsAlternative() ? m_secondText : m_name; }

private:
    int m_id = 0;
    vekString m_name;
    vekString m_secondText;
    int m_value1 = 0;
    int m_value2 = 0;
    vekMoveCO m_moves;
    int m_state = 0;
    vekString m_thirdText;
    int m_alternative = 0;
    int m_picture = DEFAULT_PICTURE;
    int m_alternativePicture = DEFAULT_ALTERNATIVE_PICTURE;
    int m_value3 = 0;
};
