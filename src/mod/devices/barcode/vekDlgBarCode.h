#pragma once
// Lets a user pick a symbology, type a text, see its barcode drawn at once (250 x 100, with
// the human-readable line) and save it as a picture or, for a ".txt" name, as text. Choosing
// EAN-13 limits new typing to 12 characters (30 for the others); a longer text typed before
// stays. Enter and Escape do not close it; OK closes it as a cancel would (nothing is applied).

#include "vekBarCodeBase.h"
#include "vekButton.h"
#include "vekDlgBase.h"
#include "vekPicture.h"

#include "plComboBox.h"
#include "plEditControl.h"

#include <memory>

class vekFileName;

class vekDlgBarCode : public vekDlgBase
{
public:
    static constexpr int TEMPLATE_ID = 103;
    static constexpr int IDC_TEXT = 1001;
    static constexpr int IDC_SAVE = 1002;
    static constexpr int IDC_SYMBOLOGY = 1009;
    static constexpr int IDC_PICTURE = 1025;
    static constexpr int EAN13_LIMIT = 12;
    static constexpr int TEXT_LIMIT = 30;

    explicit vekDlgBarCode(platform::Window* parent);
    ~vekDlgBarCode() override;

    // Adds the seven short names in the factory's order.
    static void FillSymbologyList(platform::ComboBox& combo);
    // Draws the current barcode into a white picture of the drawing size and saves it; false
    // when nothing could be saved.
    bool SaveTo(const vekFileName& file);

    platform::ComboBox& GetSymbologyCombo() { return m_symbology; }
    platform::EditControl& GetTextEdit() { return m_edit; }
    vekPicture& GetPictureControl() { return m_picture; }
    const vekBarCodeBase* GetBarcode() const { return m_barcode.get(); }
    int GetTextLimit() const { return m_limit; }
    static void RegisterTemplate();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id, int code) override;
    bool OnKeyDown(int key) override;

private:
    platform::Rect m_rect{0, 0, 250, 100};
    vekString m_text;
    platform::ComboBox m_symbology;
    platform::EditControl m_edit;
    vekPicture m_picture;
    vekButton m_saveButton;
    std::unique_ptr<vekBarCodeBase> m_barcode;
    int m_limit = TEXT_LIMIT;
    std::string m_acceptedText;

    void OnSelChangeSymbology();
    void OnChangeText();
    // The barcode of the text on the button face, shown in the picture control.
    void Redraw();
    // Asks for a file name, then SaveTo.
    void OnSave();
};
