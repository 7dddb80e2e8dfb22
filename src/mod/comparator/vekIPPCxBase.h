#pragma once
// Base of the comparator's I++ command objects: one object per client command that the
// comparator answers itself or follows on its way to the server. It keeps the tag, the
// argument text and the arguments no pattern recognised, follows the server's replies for
// its tag through a small state machine, and sends every problem it finds to the client at
// once as an I++ error reply under its tag (through the output handler).
//
// A failure is sticky: once an error was reported (or an error reply of severity 2 or more
// came), the command stays not valid even when the server later completes it, so a failed
// command is never taken for one that succeeded.
//
// Concrete commands parse their argument text in their constructors (ParseArguments, last).

#include "vekCMPAnswer.h"
#include "vekString.h"
#include "vekStringArray.h"

class vekError;
class vekLexicalAnalyser;
class vekOutputHDLRBase;
class vekToken;

class vekIPPCxBase
{
public:
    // Command states.
    static constexpr int STATE_INITIALISED = 0;
    static constexpr int STATE_ACKNOWLEDGED = 1;
    static constexpr int STATE_HAS_RESPONSE = 2;
    static constexpr int STATE_COMPLETE = 3;
    static constexpr int STATE_ERROR = 4;

    // Codes of the error replies the commands send.
    static constexpr int ERROR_ARGUMENTS = 2001;        // argument list malformed or wrong
    static constexpr int ERROR_ACTION = 2002;           // action not recognised
    static constexpr int ERROR_STATE = 2003;            // state not recognised
    static constexpr int ERROR_MISSING_ARGUMENT = 2004; // required argument missing
    static constexpr int ERROR_ARGUMENT_NOT_VALID = 2006;
    static constexpr int ERROR_NO_ARGUMENTS_TAKEN = 2010;
    static constexpr int ERROR_TAG_QUEUED = 2018;
    static constexpr int ERROR_MEASURED_DATA = 2019;
    static constexpr int ERROR_REPORT_FORMAT = 3002;

    // Hints of the argument-syntax error.
    static constexpr const char* HINT_SYNTAX = "Invalid Argument syntax";
    static constexpr const char* HINT_STATEMENT = "Invalid Argument Statement";

    // The output handler is not owned and must outlive the command. Does not parse.
    vekIPPCxBase(int tag, const char* arguments, vekOutputHDLRBase* outputHandler);
    vekIPPCxBase(const vekIPPCxBase&) = delete;
    vekIPPCxBase& operator=(const vekIPPCxBase&) = delete;

    // A reply for the command's tag, the text behind the tag: "&" acknowledges, "%"
    // completes, "!" is an error reply (trailing line ends removed). Answers what the
    // handler answers; NotMine, nothing changed, for any other first character.
    virtual vekCMPAnswer OnResponse(const vekString& line);
    // State Acknowledged; Followed.
    virtual vekCMPAnswer OnAcknowledge();
    // State Complete (a failed command stays not valid); Followed.
    virtual vekCMPAnswer OnComplete();
    // An I++ error reply, read with any blanks between its fields: severity 0 and 1 change
    // nothing, 2 and more make the command fail, and so does a line whose severity cannot be
    // read or that holds a character other than printable ASCII. Followed.
    virtual vekCMPAnswer OnError(const vekString& line);
    virtual ~vekIPPCxBase();
    // Parses the argument text; each concrete command calls it last in its constructor.
    virtual void ParseArguments() = 0;

    int GetTag() const { return m_tag; }
    // The tag as decimal text without leading zeros.
    vekString GetTagText() const;
    const vekString& GetArguments() const { return m_arguments; }
    vekStringArray& GetUnmatchedArguments() { return m_unmatched; }
    const vekStringArray& GetUnmatchedArguments() const { return m_unmatched; }
    vekOutputHDLRBase* GetOutputHandler() { return m_outputHandler; }
    const vekOutputHDLRBase* GetOutputHandlerConst() const { return m_outputHandler; }

    int GetState() const { return m_state; }
    // Sets the state; STATE_ERROR makes the command fail, any other state makes it valid.
    void SetState(int state);
    // False once the command failed.
    bool IsValid() const { return !m_failed; }
    // Why the server's answer failed the command, where its error line was not well formed;
    // empty otherwise.
    const vekString& GetAnswerFault() const { return m_answerFault; }
    // Whether the move from the current state to the given one is allowed: any move to a
    // later state, staying in Has Response or Error, and Error back to Complete. Only answers.
    bool IsValidTransition(int to) const;

    // Sends an error (code not 0) to the client under the tag and makes the command fail;
    // no error does nothing.
    void ReportError(const vekError& error);
    void ReportError(int code, const vekString& hint);
    // Reports each unmatched argument as 2006 "<text> is not a valid Arg", in order, then
    // empties the list, so a second call reports only what was added since.
    void ReportUnmatchedArguments();

protected:
    // Analyses the argument text; a failed analysis is reported as 2001 with the hint. The
    // tokens produced before the failure stay in the analyser. Answers whether it succeeded.
    bool Analyse(vekLexicalAnalyser& analyser, const char* syntaxHint);
    // Value n (0 first) of a token: the text of its n-th non-empty register; "" when the
    // token has fewer, so an empty "X()" or "Action()" never reads past its values.
    static vekString GetValue(const vekToken& token, int n);
    // The comma-separated texts between the token's outer parentheses, each read as a
    // number (0 for a text that is no number); missing ones are 0. Answers how many were
    // written (at most count).
    static int GetNumbers(const vekToken& token, double* values, int count);

private:
    int m_state = STATE_INITIALISED;
    int m_tag;
    vekString m_arguments;
    vekStringArray m_unmatched;
    vekOutputHDLRBase* m_outputHandler;
    bool m_failed = false;
    vekString m_answerFault;
};
