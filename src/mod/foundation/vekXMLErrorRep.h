#pragma once
// Routes every message of libxml2, libxslt and libexslt into an error handler (the reporter).
// The library's own XML problems are reported through ReportGeneric too.
// The process-wide reporter belongs to the thread that installed it (the user-interface
// thread): it takes that thread's messages, and only that thread reads or clears it. Another
// thread that does XML work installs a reporter for itself (ThreadReporter), which takes its
// messages and which the calls below read there; without one, that thread's messages are
// dropped and it has no reporter. A thread's own reporter also comes before the process-wide
// one on the thread that installed that.

#include <cstdarg>

class vekErrorHandler;
class vekErrorInfoCO;
class vekString;
struct _xmlError;

class vekXMLErrorRep
{
public:
    vekXMLErrorRep() = delete;

    // Installs the process-wide reporter, for the calling thread, only when none is installed.
    static void SetReporter(vekErrorHandler* handler);
    // Uninstalls only when the handler is the installed process-wide reporter.
    static void RemoveReporter(vekErrorHandler* handler);
    // The calling thread's reporter: its own, else the process-wide one on the thread that
    // installed it, else null.
    static vekErrorHandler* GetReporter();

    // The handler takes the messages of the thread that makes this object, for the object's
    // life; the thread's reporter before it comes back afterwards. Made and ended on one thread.
    class ThreadReporter
    {
    public:
        explicit ThreadReporter(vekErrorHandler& handler);
        ~ThreadReporter();
        ThreadReporter(const ThreadReporter&) = delete;
        ThreadReporter& operator=(const ThreadReporter&) = delete;

    private:
        vekErrorHandler* m_previous;
    };

    // The calling thread's reporter's messages joined, line ends made "\r\n"; empty without a reporter.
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
