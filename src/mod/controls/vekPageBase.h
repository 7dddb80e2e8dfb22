#pragma once
// Base of every property page: a page of a property sheet (vekTabDlgBase), built from its
// dialog template as a child window of the sheet. It has what a dialog of the toolkit has: a
// header with a picture and a title, image buttons for applying and closing plus extra image
// buttons described by the caller, tooltips taken from the control texts, translation again
// when the language changes, context help and a parameter record. The page never closes
// itself: its OK and Cancel go to the owning sheet. A page the sheet disabled refuses to
// become active.

#include "vekDlgBase.h"

#include <memory>
#include <vector>

class vekIntArray;
class vekTabDlgBase;

// One extra image button of a page: control id, bitmap id and tooltip text.
struct vekPageButtonDescription
{
    int id;
    int bitmapId;
    const char* toolTip;
};

class vekPageBase : public vekDlgBase
{
public:
    // A page of the dialog template; the descriptions (extraButtonCount of them, kept by the
    // caller for the page's life) describe its extra image buttons.
    vekPageBase(int templateId, int extraButtonCount = 0, const vekPageButtonDescription* descriptions = nullptr);
    ~vekPageBase() override;

    // Stores the header's ids; a title that is not empty is kept (shown translated).
    void SetHeader(int pictureLabelId, int pictureId, int titleLabelId, const vekString& title, int applyBitmapId,
                   int closeBitmapId);
    // Called by the sheet when it takes the page.
    void SetSheet(vekTabDlgBase* sheet) { m_sheet = sheet; }
    vekTabDlgBase* GetSheet() const { return m_sheet; }
    // Makes the page's window inside the sheet over the rectangle (hidden) and initialises it;
    // false without a sheet window or a template.
    bool CreatePage(const platform::Rect& rect);

    // Translates the control texts again and sets up the tooltips of every control, the apply
    // and close buttons and the extra buttons.
    void RefreshTexts();
    // The dialog font on the page and its controls through the page's own font; the title
    // line in the title font, showing the title.
    void ApplyFonts();
    // Places the picture, the title line and the image buttons within the page.
    void LayoutHeader();
    // The close button for 2, else the apply button.
    vekButton& GetButton(int which);
    // Whether the page may become active (OnSetActive answers it).
    void AllowActivation(bool allow) { m_allowActivation = allow; }
    bool IsActivationAllowed() const { return m_allowActivation; }
    // The extra button of the index (in the order described), or null.
    vekButton* GetExtraButton(int index) const;

    // The sheet asks the page to become active: OnActivated, then true only when activation
    // is allowed.
    virtual bool OnSetActive();
    // The sheet asks whether the page may be left; true.
    virtual bool OnKillActive();

    // Operations a page may change, in this order.
    virtual void OnActivated() {}
    virtual void Hook2() {}
    virtual void Hook3() {}
    virtual void Hook4() {}
    // Enables or disables every control that takes the tab key and is no static text, except
    // those whose id is in except.
    virtual void EnableControlsExcept(bool enable, const vekIntArray& except);
    // The sheet enables all its pages (true) or all but the active one (false).
    virtual void EnableOtherPages(bool enable);
    // Fonts, then the translator attaches to the page.
    virtual void Setup();

    void RefreshLanguage() override { RefreshTexts(); }

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    // The derived page's OK (Cancel) handling, then the sheet closes with OK (Cancel).
    void OnOK() override;
    void OnCancel() override;
    virtual void OnPageOK() {}
    virtual void OnPageCancel() {}
    bool CreateDialogWindow(const vekDialogResource& resource, platform::Window* parent) override;
    bool OnKeyDown(int key) override;
    bool OnMouseMove(platform::Point point) override;
    void OnChildMouseMove(platform::Window& child) override;

private:
    vekTabDlgBase* m_sheet = nullptr;
    int m_applyBitmapId = 0;
    int m_closeBitmapId = 0;
    vekFont m_font;
    std::vector<std::unique_ptr<vekButton>> m_extraButtons;
    const vekPageButtonDescription* m_descriptions;
    platform::Rect m_createRect;
    bool m_allowActivation = true;

    // Shows the status text of the window under the mouse once per window.
    static void ShowStatusFor(const platform::Window* window, bool overPage);
};
