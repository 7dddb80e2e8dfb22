#pragma once
// Told of every navigation of the report view before it happens; the main frame is one.

class vekString;

class vekHtmlNavigationListener
{
public:
    virtual ~vekHtmlNavigationListener() = default;
    // Non-zero cancels the navigation to the URL.
    virtual int OnBeforeNavigate(const vekString& url) = 0;
};
