#pragma once
// Routes every message of libxml2, libxslt and libexslt into one process-wide error
// handler (the reporter). The first reporter installed stays; without one, messages are
// dropped. The library's own XML problems are reported through ReportGeneric too.

#include <cstdarg>

class vekErrorHandler;
class vekErrorInfoCO;
class vekString;
struct _xmlError;

class vekXMLErrorRep
{
public:
    vekXMLErrorRep() = delete;

    // Installs the handler only when no reporter is installed.
    static void SetReporter(vekErrorHandler* handler);
    // Uninstalls only when the handler is the installed reporter.
    static void RemoveReporter(vekErrorHandler* handler);
    static vekErrorHandler* GetReporter();
    // The reporter's messages joined, line ends made "\r\n"; empty without a reporter.
    static vekString GetMessages();
    // Empties the reporter's records; nothing without a reporter.
    static void Clear();
    // GetMessages, then Clear: the messages of one failed operation, handed over once.
    static vekString TakeMessages();
    // The reporter's records; null without a reporter.
    static vekErrorInfoCO* GetRecords();

    // printf-style text recorded as a plain message (no file, line and column -1,
    // severity 4). The context is ignored.
    static void ReportGeneric(void* context, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // ReportGeneric with the arguments as a list.
    static void ReportGenericList(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));
    // A libxml2 error record: its formatted text with file, line, column and level.
    static void ReportStructured(void* userData, _xmlError* error);
    // The fields of a libxml2 error record that its text is made of, in plain types, so
    // code outside the XML layer never includes libxml2's headers.
    struct ErrorFields
    {
        const char* file = nullptr;
        int line = 0;
        int domain = 0;                  // libxml2's domain number (DOMAIN_*)
        int level = 0;                   // libxml2's level: 0 none, 1 warning, 2 error, 3 fatal
        const char* element = nullptr;   // the name of the element concerned, or null
        const char* message = nullptr;
        const char* expression = nullptr; // XPath: the expression
        int position = 0;                // XPath: the failing position in it
    };
    static constexpr int DOMAIN_PARSER = 1;
    static constexpr int DOMAIN_XPATH = 12;

    // The text of a libxml2 error record: location, element, domain, level, message and,
    // for XPath, the expression with a marker under the failing position.
    static vekString FormatError(const _xmlError* error);
    static vekString FormatError(const ErrorFields& error);
    // libxml2 levels 0 to 3 as they are; any other level 4 (a plain message).
    static int MapLevel(int level);
};
