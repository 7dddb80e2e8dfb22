/*
 * Turns the argument text of a comparator command into a filled request record. The constructor
 * runs ParseArguments, which splits the text into tokens by the RULES table, checks them together
 * in ValidateArguments and, only while the command is still valid, copies them into m_info through
 * ReadTokens. That order matters: ReadTokens no longer looks for missing or contradictory
 * arguments, though it still reports a text that is no known state or action. The category numbers
 * are what ties the three steps together.
 */
#include "vekIPPCxYQCompare.h"

#include "vekCoordinateSystem.h"
#include "vekIPPCoordinateSystem.h"
#include "vekLexicalAnalyser.h"
#include "vekToken.h"

namespace
{
constexpr int CATEGORY_STATE = 59;
constexpr int CATEGORY_ACTION = 60;
constexpr int CATEGORY_NAME = 64;
constexpr int CATEGORY_FILE = 65;
constexpr int CATEGORY_MAP = 66;
constexpr int CATEGORY_CSY = 67;

struct Rule
{
    const char* pattern;
    int category;
};

// Name and MasterFile share one category, as do File and CalibrateFile, so the later steps cannot
// tell the two spellings apart. Another spelling needs just a row here; a new category also needs
// a case in ReadTokens, or its tokens end up among the unmatched arguments.
constexpr Rule RULES[] = {
    {"^State(\\(.*\\))$", CATEGORY_STATE},
    {"^Action(\\(.*\\))$", CATEGORY_ACTION},
    {"^Name(\\(.*\\))$", CATEGORY_NAME},
    {"^MasterFile(\\(.*\\))$", CATEGORY_NAME},
    {"^File(\\(.*\\))$", CATEGORY_FILE},
    {"^CalibrateFile(\\(.*\\))$", CATEGORY_FILE},
    {"^Map(\\(.*\\))$", CATEGORY_MAP},
    {"^SetCsyTransformation(\\(.*\\), *\\(.*\\), *\\(.*\\), *\\(.*\\), *\\(.*\\), *\\(.*\\), *\\(.*\\))$", CATEGORY_CSY},
};

// The result is nullptr when no token has the category, so it must be tested before use.
const vekToken* FindCategory(const vekTokenCO& tokens, int category)
{
    const int index = tokens.IndexOfCategory(category);
    return index >= 0 ? tokens.GetAt(index) : nullptr;
}

// The value with one pair of enclosing double quotes removed.
vekString Unquoted(const vekString& value)
{
    const int length = value.Length();
    // The length test keeps a lone quote, which is both first and last character, from giving a
    // length of -1. A quoted a.msr has 7 characters and keeps the 5 between the quotes; a value
    // quoted on one side only stays as it is.
    if (length >= 2 && value.GetAt(0) == '"' && value.GetAt(length - 1) == '"')
        return vekString(value.GetString() + 1, length - 2);
    return value;
}
} // namespace

vekIPPCxYQCompare::vekIPPCxYQCompare(int tag, const char* arguments, vekOutputHDLRBase* outputHandler)
    : vekIPPCxBase(tag, arguments, outputHandler)
{
    // A virtual call in a constructor runs this class's version, so an override in a derived class
    // would not be reached from here.
    ParseArguments();
}

vekIPPCxYQCompare::~vekIPPCxYQCompare() = default;

void vekIPPCxYQCompare::ParseArguments()
{
    vekLexicalAnalyser analyser;
    for (const Rule& rule : RULES)
        analyser.AddTokenType(rule.pattern, rule.category, true);
    Analyse(analyser, HINT_SYNTAX);
    ValidateArguments(analyser);
    if (IsValid())
        ReadTokens(analyser);
}

void vekIPPCxYQCompare::ValidateArguments(const vekTokenCO& tokens)
{
    const vekToken* action = FindCategory(tokens, CATEGORY_ACTION);
    if (action == nullptr)
        ReportError(ERROR_MISSING_ARGUMENT, "Action argument is missing");
    // Must stay ahead of *action below, which would dereference null when the Action is missing.
    if (!IsValid())
        return;
    const vekToken* state = FindCategory(tokens, CATEGORY_STATE);
    const vekString actionValue = GetValue(*action, 0);
    const vekString stateValue = state != nullptr ? GetValue(*state, 0) : vekString();
    const bool load = actionValue == "Load";
    // Load and End can do without a State: Load has its own checks below, and End needs nothing
    // more. Action(Start) on its own is reported here.
    if (!load && !(actionValue == "End") && state == nullptr)
        ReportError(ERROR_MISSING_ARGUMENT, "State argument is missing");
    if (load)
    {
        const bool hasName = tokens.HasCategory(CATEGORY_NAME);
        const bool hasFile = tokens.HasCategory(CATEGORY_FILE);
        // With a State, Load needs the argument that belongs to it: Action(Load) and State(Master)
        // with only a File() is reported for the missing Name(). Without a State, either of the
        // two will do.
        if (state != nullptr && stateValue == "Master" && !hasName)
            ReportError(ERROR_MISSING_ARGUMENT, "Name() argument is missing");
        if (state != nullptr && stateValue == "Calibrate" && !hasFile)
            ReportError(ERROR_MISSING_ARGUMENT, "File() argument is missing");
        if (state == nullptr && !hasName && !hasFile)
            ReportError(ERROR_MISSING_ARGUMENT, "Requires either MasterFile() or CalibrateFile()");
    }
    if (state == nullptr)
        return;
    if (tokens.HasCategory(CATEGORY_CSY) && (!(stateValue == "Master") || !(actionValue == "Start")))
        ReportError(ERROR_ARGUMENT_NOT_VALID,
                    "SetCsyTransformation() can only be used with State(Master) and Action(Start)");
}

void vekIPPCxYQCompare::ReadTokens(const vekTokenCO& tokens)
{
    for (int i = 0; i < tokens.GetCount(); ++i)
    {
        const vekToken& token = *tokens.GetAt(i);
        const vekString value = GetValue(token, 0);
        vekString hint;
        switch (token.GetCategory())
        {
        case CATEGORY_STATE:
        {
            vekComparatorState state;
            state.SetFromText(value);
            // Stored before the check, so after an unknown text the record holds INVALID alongside
            // the reported error. The action below is handled the same way.
            m_info.SetState(state);
            if (state == vekComparatorState::INVALID)
            {
                hint.Format("%s is not a valid State", value.GetString());
                ReportError(ERROR_STATE, hint);
            }
            break;
        }
        case CATEGORY_ACTION:
        {
            vekComparatorAction action;
            action.SetFromText(value);
            m_info.SetAction(action);
            if (action == vekComparatorAction::INVALID)
            {
                hint.Format("%s is not a valid Action", value.GetString());
                ReportError(ERROR_ACTION, hint);
            }
            break;
        }
        case CATEGORY_NAME:
            m_info.SetName(Unquoted(value));
            break;
        case CATEGORY_FILE:
            m_info.SetFile(Unquoted(value));
            break;
        case CATEGORY_MAP:
            // Unlike a name or a file, the map value is passed on with any quotes it was written
            // with.
            m_info.SetMap(value);
            break;
        case CATEGORY_CSY:
        {
            double values[7];
            // Seven numbers are read to match the seven parts of the pattern in RULES. The first,
            // values[0], is not used; the origin starts at index 1 and the angles at index 4.
            GetNumbers(token, values, 7);
            SetCsyTransformation(values[1], values[2], values[3], values[4], values[5], values[6]);
            break;
        }
        default:
            // Collected here and reported once after the loop, so the arguments behind an
            // unmatched one are still read.
            GetUnmatchedArguments().Add(token.GetText());
            break;
        }
    }
    m_info.SetTag(GetTagText());
    ReportUnmatchedArguments();
}

void vekIPPCxYQCompare::SetCsyTransformation(double x, double y, double z, double theta, double psi, double phi)
{
    vekCoordinateSystem csy(vekString("Calibrate"));
    vekIPPCoordinateSystem::SetEulerAngles(csy, theta, psi, phi);
    csy.SetOrigin(vekCoordinate(x, y, z));
    csy.SetDefaultOrder(vekIPPCoordinateSystem::EULER_ORDER);
    m_info.SetCsy(&csy);
}
