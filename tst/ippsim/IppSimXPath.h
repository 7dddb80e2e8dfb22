#pragma once
// The XPath queries of the machine, component, tool and environment models.

#include <string>

namespace ippsim {

// The answer to "XPath.<model>("path")": the selected elements inside an "XMLTree"
// element, or "Bad XPath" when the path selects nothing or cannot be read.
std::string XPathAnswer(const std::string& arguments);

} // namespace ippsim
