#pragma once
// Something that shows labelled text (a status bar's panes, a label or edit control), so
// that library objects can put text into windows without knowing the window classes.

class vekString;

class vekLabelReporterBase
{
public:
    vekLabelReporterBase() = default;
    vekLabelReporterBase(const vekLabelReporterBase&) = default;
    vekLabelReporterBase& operator=(const vekLabelReporterBase&) = default;

    // Shows the text in the label of that index.
    virtual void SetLabelText(int index, const vekString& text) = 0;
    // Shows the main text; force shows it also where texts are held back.
    virtual void SetText(const vekString& text, bool force) = 0;
    // The text shown.
    virtual void GetText(vekString& text) = 0;
    virtual ~vekLabelReporterBase();
};
