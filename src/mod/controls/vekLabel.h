#pragma once
// The static text and picture control of the toolkit: a caption with its own colours and font,
// a picture (normal and greyed) from a bitmap resource or an image file with its magenta made
// the background colour, or a length value display.

#include "vekString.h"
#include "vekValueDisplayer.h"
#include "vekWnd.h"

#include "plImage.h"
#include "plLabel.h"

class vekFont;

class vekLabel : public platform::Label, public vekWnd
{
public:
    // The static-control id of labels made by Create.
    static constexpr int STATIC_ID = 0xFFFF;

    // Kind 1 makes a right-aligned label.
    explicit vekLabel(int kind = 0);
    ~vekLabel() override;

    using vekWnd::Enable;
    using vekWnd::Show;
    platform::Window* GetWnd() override { return this; }

    // A visible child label with the text; the rectangle's size becomes the text size.
    bool Create(const char* text, platform::Window* parent, const platform::Rect& rect);
    // Shows the translated text (dropping a picture); the untranslated text is kept.
    void SetText(const vekString& text);
    // The font of the text (not owned); the text is measured again.
    void SetFont(vekFont* font);
    // A numbered bitmap resource (FindBitmapResource) with magenta in the background colour;
    // false and an empty picture source when it does not load.
    bool SetBitmapResource(int id, uint32_t background);
    bool SetBitmapName(const vekString& name, uint32_t background);
    // An image file, only when it exists.
    bool SetBitmapFile(const vekString& path, uint32_t background);
    // Replaces both pictures and shows the normal one when there is one.
    void SetPictures(const platform::Image& normal, const platform::Image& disabled);
    void ShowEnabledPicture(bool enabled);
    platform::Size GetPictureSize() const { return platform::Size{m_normal.GetWidth(), m_normal.GetHeight()}; }
    int GetPictureResourceId() const { return m_pictureResourceId; }
    const vekString& GetPictureSource() const { return m_pictureSource; }
    // 0 keeps the platform's colours.
    virtual void SetTextColour(uint32_t colour);
    virtual void SetBackColour(uint32_t colour);
    void SetBackgroundMode(int mode);
    // The measured size of the text in the label's font: the widest line and the line height
    // times the number of lines; (-1, -1) before the text is measured.
    platform::Size GetTextSize() const { return platform::Size{m_textWidth, m_textHeight}; }
    void MeasureText();

    // The label as a length display (value displayer).
    vekValueDisplayer& GetValueDisplayer() { return m_displayer; }
    // The number of the text shown as a length (converted to the length unit).
    void SetValue(const vekString& text);
    // The label read as a length, limited to 0..100 mm and written back; out gets 8 decimals.
    void GetValue(vekString& out);

private:
    class Displayer : public vekValueDisplayer
    {
    public:
        explicit Displayer(vekLabel& label) : vekValueDisplayer(false), m_label(label) {}
        void SetLabelText(int, const vekString&) override {}
        void SetText(const vekString& text, bool) override { m_label.SetValue(text); }
        void GetText(vekString& text) override { m_label.GetValue(text); }

    private:
        vekLabel& m_label;
    };

    platform::Image m_normal;
    platform::Image m_disabled;
    vekFont* m_font = nullptr;
    int m_textWidth = -1;
    int m_textHeight = -1;
    uint32_t m_textColour = 0;
    uint32_t m_backColour;
    int m_backgroundMode = 1;
    vekString m_pictureSource;
    uint32_t m_style;
    int m_pictureResourceId = -1;
    Displayer m_displayer;

    bool LoadPicture(const vekString& path, uint32_t background);
    void ApplyColours();
};
