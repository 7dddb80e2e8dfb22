#pragma once
// The parameters of an XSL transform in the form libxslt expects: a copy of the caller's
// parameter list whose every value is an XPath string literal, and the null-terminated
// array of name and value texts. Every value reaches the stylesheet as that very string:
// a value that already is one apostrophe-quoted literal passes unchanged; any other value
// is quoted (apostrophes, double quotes or, for a text holding both, concat()).

#include "vekParameterList.h"

#include <vector>

class vekXMLParamList : public vekParameterList
{
public:
    // The caller's list is not changed; the copy keeps no change callback.
    explicit vekXMLParamList(const vekParameterList& parameters);
    vekXMLParamList(const vekXMLParamList&) = delete;
    vekXMLParamList& operator=(const vekXMLParamList&) = delete;
    ~vekXMLParamList() override;

    // name, value, name, value, ..., null; the texts belong to this list.
    const char** GetParameters() { return m_parameters.data(); }
    // The XPath expression whose value is the text (see the class comment).
    static vekString MakeLiteral(const vekString& text);

private:
    std::vector<const char*> m_parameters;
};
