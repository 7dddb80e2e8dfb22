/*
 * Holds one tree node's label, value text and typing bits, and reports edits to a process-wide
 * callback. A value is kept as text whatever its type; the low bits of the data mask decide which
 * parser and which pattern apply to it. The typed setters choose those bits themselves, while
 * texts entered by the user are checked against the bits already present and leave them alone. The
 * callback runs inside the setter, after the field has changed, so it sees the new state.
 * Callback, value parser and last image lookup are shared by all nodes.
 */
#include "vekTreeData.h"

#include "vekCallbackInfo.h"
#include "vekDBTypeTable.h"
#include "vekFile.h"
#include "vekParserBase.h"
#include "vekPattern.h"
#include "vekTreeAttachment.h"
#include "vekUtils.h"

#include <cctype>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdlib>

namespace
{
// One pair for the whole process: SetCallback writes both together, and each record sent from here
// carries s_context as its object.
vekTreeEventCallback s_callback = nullptr;
void* s_context = nullptr;

// Characters a label may hold in an edit text: all but ASCII punctuation other than the
// apostrophe, "-", "." and "/".
#define vekTREE_LABEL_PART "^\\([^!-&(-,:-@\\[-`{-~][^!-&(-,:-@\\[-`{-~]*=\\)"

const char* const kAnyValue = "^.*$";

// Built on first use and shared by all nodes. It keeps the last parsed value, so ValidateValue has
// to fetch the result before another parse replaces it.
vekParserBase& ValueParser()
{
    static vekParserBase s_parser;
    return s_parser;
}

// The leading number of a text as the C library's atof reads it, in the neutral form the
// values are stored in; 0 when there is none.
double ReadLeadingDouble(const char* text, bool& read)
{
    // std::from_chars accepts neither leading white space nor a plus sign, so both are stepped
    // over first. It also ignores the locale and expects a point. " +2.5mm" gives 2.5; the rest
    // stays unread.
    while (*text != 0 && std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    if (*text == '+')
        ++text;
    double value = 0.0;
    const char* end = text;
    while (*end != 0)
        ++end;
    const std::from_chars_result result = std::from_chars(text, end, value);
    // A number too large for a double sets an error code as well, so it counts as unread and gives
    // 0.
    read = result.ec == std::errc();
    return read ? value : 0.0;
}

// Image of a node type: the first row whose types hold the mask's bit (single-type masks) or
// share a bit with it (rows tested by shared bit).
struct ImageRow
{
    const vekMask* types[4]; // unused places are null
    bool shared;
    int image;
};

// Rows are tried from the top, so an exact row has to stand before a shared row that would also
// accept its type. The rows hold addresses, so the masks themselves are read at lookup time. The
// count follows the array, so a new row needs no other change.
const ImageRow* ImageRows(int& count)
{
    static const ImageRow rows[] = {
        {{&vekDBTYPE_POINTSET}, false, 52},
        {{&vekDBTYPE_PROPERTIES}, false, 40},
        {{&vekDBTYPE_POINTCLOUD}, false, 56},
        {{&vekDBTYPE_SCANLINE}, false, 60},
        {{&vekDBTYPE_ARC}, false, 80},
        {{&vekDBTYPE_LINE}, false, 132},
        {{&vekDBTYPE_POINT}, false, 52},
        {{&vekDBTYPE_CYLINDER}, false, 112},
        {{&vekDBTYPE_CONE}, false, 116},
        {{&vekDBTYPE_SPHERE}, false, 8},
        {{&vekDBTYPE_BOX}, false, 72},
        {{&vekDBTYPE_PLANE}, false, 108},
        {{&vekDBTYPE_PROBEPATH}, false, 92},
        {{&vekDBTYPE_PROBE}, true, 96},
        {{&vekDBTYPE_PROBEORIENTATION}, true, 120},
        {{&vekDBTYPE_PROBECONNECTOR}, false, 124},
        {{&vekDBTYPE_CALIBRATIONPART}, true, 12},
        {{&vekDBTYPE_TOOLHOLDER}, true, 92},
        {{&vekDBTYPE_PROBESTYLUS, &vekDBTYPE_PROBEPART, &vekDBTYPE_IPPTIP}, false, 104},
        {{&vekDBTYPE_PROBEPARTBOX}, false, 100},
        {{&vekDBTYPE_PROBEDFEATURE}, false, 88},
        {{&vekDBTYPE_EXTRACTOR}, false, 68},
        {{&vekDBTYPE_FEATURE}, false, 72},
        {{&vekDBTYPE_FILTER}, false, 76},
        {{&vekDBTYPE_STATUSMASK}, false, 24},
        {{&vekDBTYPE_IPPTOOLVALUE, &vekDBTYPE_IPPSTYLUSVALUE, &vekDBTYPE_IPPMODULEVALUE, &vekDBTYPE_IPPHEADVALUE},
         false, 84},
        {{&vekDBTYPE_ENVIRONMENT, &vekDBTYPE_ENVIRONMENTMGR}, false, 24},
        {{&vekDBTYPE_TOOLLIST}, false, 100},
        {{&vekDBTYPE_ALIASMGR}, false, 100},
        {{&vekDBTYPE_ALIAS}, false, 96},
        {{&vekDBTYPE_ASSEMBLYMGR}, true, 100},
        {{&vekDBTYPE_COMPONENT}, true, 104},
        {{&vekDBTYPE_ASSEMBLY}, false, 96},
        {{&vekDBTYPE_ASSEMBLYORIENTATION}, false, 80},
        {{&vekDBTYPE_ASSEMBLYBUILDER}, false, 96},
        {{&vekDBTYPE_ASSEMBLYSHORTCUT}, false, 104},
        {{&vekDBTYPE_COMPONENTVALUE}, false, 84},
        {{&vekDBTYPE_ROTARYTABLE}, true, 84},
        {{&vekDBTYPE_ROTARYTABLEMGR}, true, 100},
        {{&vekDBTYPE_HEAD}, true, 68},
        {{&vekDBTYPE_TOOLCOLLECTION}, false, 100},
        {{&vekDBTYPE_DISC}, false, 80},
        {{&vekDBTYPE_CHANGEPOSITIONMGR}, true, 100},
        {{&vekDBTYPE_CHANGEPOSITION}, true, 84},
        {{&vekDBTYPE_CHANGEPOSITIONGLW36}, true, 84},
        {{&vekDBTYPE_CHANGEPOSITIONMANUAL}, true, 84},
        {{&vekDBTYPE_COORDINATESYSTEMMGR}, true, 100},
        {{&vekDBTYPE_COORDINATESYSTEM}, true, 84},
        {{&vekDBTYPE_TEMPERATUREMGR}, false, 100},
        {{&vekDBTYPE_ENVIRONMENTVALUE}, false, 84},
        {{&vekDBTYPE_MACHINE, &vekDBTYPE_MACHINEMGR}, false, 24},
        {{&vekDBTYPE_EQUIPMENT}, true, 100},
        {{&vekDBTYPE_MACHINESETUP}, false, 24},
        {{&vekDBTYPE_SETUPMGR}, false, 68},
        {{&vekDBTYPE_TREELINK}, false, 100},
        {{&vekDBTYPE_TREELINKVALUE}, false, 84},
        {{&vekDBTYPE_MGR}, true, 100},
        {{&vekDBTYPE_MGRLINK}, false, 100},
    };
    count = static_cast<int>(sizeof(rows) / sizeof(rows[0]));
    return rows;
}
} // namespace

vekTreeData::vekTreeData(const vekString& label, const vekMask& type)
    : vekDBObject(type), m_label(label), m_imageIndex(GetImageForType(type))
{
}

vekTreeData::vekTreeData(const vekTreeData& other)
    : vekDBObject(other), m_editMode(other.m_editMode), m_label(other.m_label), m_value(other.m_value),
      m_dataMask(other.m_dataMask), m_imageIndex(other.m_imageIndex)
{
}

// Defined here because the header only declares vekTreeAttachment, and the unique_ptr needs the
// complete type to delete it.
vekTreeData::~vekTreeData() = default;

std::unique_ptr<vekTreeAttachment> vekTreeData::SetAttachment(std::unique_ptr<vekTreeAttachment> attachment)
{
    // Moved out before the new one moves in: a plain assignment would delete the old attachment
    // instead of handing it back. A caller that drops the result deletes it.
    std::unique_ptr<vekTreeAttachment> previous = std::move(m_attachment);
    m_attachment = std::move(attachment);
    return previous;
}

void vekTreeData::SetLabel(const vekString& label)
{
    m_label = label;
    // A slash separates the steps of a path, so a label "A/B" would read as two nodes; it is
    // stored as "A\B".
    m_label.ReplaceChar('/', '\\');
    FireEvent(vekTREE_LABEL, nullptr);
}

void vekTreeData::SetValue(const vekString& value)
{
    if (m_value.CompareWithCase(value))
        return;
    // Type and text are both set before the event, so the callback never finds a new text under
    // the old type.
    SetValueType(vekTREEDATA_STRING);
    m_value = value;
    FireEvent(vekTREE_VALUE_TEXT, nullptr);
}

void vekTreeData::SetDouble(double value)
{
    // An empty value is always written, so a first 0 is stored instead of passing for unchanged.
    // With "1.500000" held, 1.500004 is within the tolerance and ignored, while 1.50002 is stored
    // as "1.500020".
    if (!m_value.IsEmpty())
    {
        bool read = false;
        if (std::fabs(ReadLeadingDouble(m_value, read) - value) <= 1e-5)
            return;
    }
    SetValueType(vekTREEDATA_DOUBLE);
    m_value = vekString(value, 6);
    FireEvent(vekTREE_VALUE_TEXT, nullptr);
}

void vekTreeData::SetInt(int value)
{
    // atoi answers 0 for an empty text; without the emptiness test a first SetInt(0) would be
    // taken for no change.
    if (!m_value.IsEmpty() && std::atoi(m_value) == value)
        return;
    SetValueType(vekTREEDATA_INT);
    m_value = vekString(value);
    FireEvent(vekTREE_TYPED_VALUE, nullptr);
}

void vekTreeData::SetBool(bool value)
{
    // An empty value is not "true" either, so without the emptiness test a first SetBool(false)
    // would never be stored.
    if (!m_value.IsEmpty() && (m_value == "true") == value)
        return;
    SetValueType(vekTREEDATA_BOOL);
    if (value)
        m_dataMask |= vekTREEDATA_TRUE;
    else
        m_dataMask &= ~vekTREEDATA_TRUE;
    m_value = value ? "true" : "false";
    // Replaces the text by the parser's own form of it. This relies on SetValueType above, since
    // ValidateValue picks its parser by the type bits.
    ValidateValue(m_value);
    FireEvent(vekTREE_TYPED_VALUE, nullptr);
}

void vekTreeData::SetDataMask(uint32_t mask)
{
    m_dataMask = mask;
    FireEvent(vekTREE_DATA_MASK, nullptr);
}

void vekTreeData::SetDataMaskBits(uint32_t bits, bool on)
{
    if (on)
        m_dataMask |= bits;
    else
        m_dataMask &= ~bits;
    FireEvent(vekTREE_DATA_MASK, nullptr);
}

void vekTreeData::SetImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    FireEvent(vekTREE_IMAGE, nullptr);
}

void vekTreeData::SetUserData(void* data)
{
    m_userData = data;
    FireEvent(vekTREE_USER_DATA, nullptr);
}

void vekTreeData::SetFromText(const vekString& text)
{
    // A node without a value is only a label, so the whole text becomes the label, even one with
    // "=" in it.
    if (m_value.IsEmpty())
    {
        m_label = text;
        FireEvent(vekTREE_LABEL, nullptr);
        return;
    }
    vekString labelPart;
    vekString valuePart;
    // "Radius=2.5" has its "=" at 6, giving the label "Radius" and the value "2.5". Without "="
    // both parts stay empty and the label test below rejects the text.
    const int equals = text.FindChar('=', true);
    if (equals >= 0)
    {
        labelPart = vekString(text.GetString(), equals);
        valuePart = vekString(text.GetString() + equals + 1);
    }
    if (labelPart.IsBlank())
    {
        FireMessage(vekTREE_REJECTED_EDIT, "Invalid label change", nullptr);
        return;
    }
    if (valuePart.IsBlank())
    {
        FireMessage(vekTREE_REJECTED_EDIT, "No value given", nullptr);
        return;
    }
    if (!ValidateValue(valuePart))
    {
        FireMessage(vekTREE_REJECTED_EDIT, "Invalid value change", nullptr);
        return;
    }
    // All checks are done before the first assignment, so a rejected text leaves the node whole.
    // The value is assigned directly because SetValue would turn the node into a string node.
    if ((m_dataMask & vekTREEDATA_VALUE_EDIT) != 0)
        m_value = valuePart;
    if ((m_dataMask & vekTREEDATA_LABEL_EDIT) != 0 && !(labelPart == m_label))
        m_label = labelPart;
    FireEvent(vekTREE_TYPED_VALUE, nullptr);
}

// Assigns the fields directly: SetLabel would rewrite slashes and SetValue would force the string
// type. Events go out between the steps, so a callback for the label still finds the old value and
// mask.
void vekTreeData::RestoreContent(const vekTreeData& other)
{
    m_label = other.m_label;
    FireEvent(vekTREE_LABEL, nullptr);
    m_value = other.m_value;
    FireEvent(vekTREE_VALUE_TEXT, nullptr);
    AssignFlags(other.GetFlags());
    SetDataMask(other.m_dataMask);
}

bool vekTreeData::SetValueFromText(const vekString& text)
{
    if (text.IsBlank())
    {
        FireMessage(vekTREE_REJECTED_EDIT, "No value given", nullptr);
        return false;
    }
    // Works on a copy because ValidateValue rewrites its argument; the node's type bits stay as
    // they are. The edit bits are not consulted here, unlike in SetFromText.
    vekString value(text);
    if (!ValidateValue(value))
    {
        FireMessage(vekTREE_REJECTED_EDIT, "Invalid value change", nullptr);
        return false;
    }
    m_value = value;
    FireEvent(vekTREE_TYPED_VALUE, nullptr);
    return true;
}

bool vekTreeData::GetDouble(double& out) const
{
    out = 0.0;
    if (m_value.IsEmpty())
        return false;
    bool read = false;
    out = ReadLeadingDouble(m_value, read);
    return read;
}

bool vekTreeData::GetInt(int& out) const
{
    return m_value.GetAsInteger(out);
}

bool vekTreeData::GetBool(bool& out) const
{
    out = m_value == "true";
    return true;
}

vekString vekTreeData::GetText() const
{
    vekString text;
    if (m_label.FindChar(':') >= 0)
    {
        // Only the part before the first colon is translated: "Probe:12" splits into "Probe" and
        // ":12". The registers belong to the shared pattern, so they are read right after the
        // match.
        static vekPattern s_split("^\\([^:]*\\)\\(:.*\\)$");
        if (s_split.Match(m_label) && s_split.HasRegister(1))
            text = Translate(s_split.GetRegister(1)) + s_split.GetRegister(2);
    }
    // Reached with an empty text when there is no colon or the split gave nothing; the label is
    // then translated whole.
    if (text.IsEmpty())
        text = Translate(m_label);
    if (!m_value.IsEmpty())
    {
        text += "=";
        text += GetDisplayValue();
    }
    return text;
}

vekString vekTreeData::GetDisplayValue() const
{
    return vekString::ToLocalNumber(m_value);
}

// The brackets are character sets, not words: "tru" passes the bool pattern, and ValidateValue
// makes the real decision. The value halves in GetEditPattern repeat these sets and must change
// with them.
const char* vekTreeData::GetValuePattern() const
{
    switch (m_dataMask & vekTREEDATA_TYPE)
    {
    case vekTREEDATA_BOOL:
        return "^[trueTRUEfalsFALS01]*$";
    case vekTREEDATA_DOUBLE:
        return "^[-+0-9\\.,Ee]*$";
    case vekTREEDATA_STRING:
        return ".*$";
    case vekTREEDATA_INT:
        return "^[-+0-9]*$";
    default:
        return kAnyValue;
    }
}

const vekPattern& vekTreeData::GetEditPattern() const
{
    // All five are compiled at the first call. The label part excludes the range from ":" to "@",
    // which contains "=", so a label ends at the first "=" and needs at least one character.
    static const vekPattern s_bool(vekTREE_LABEL_PART "[trueTRUEfalsFALS01]*$");
    static const vekPattern s_double(vekTREE_LABEL_PART "[-+0-9\\.,Ee]*$");
    static const vekPattern s_string(vekTREE_LABEL_PART ".*$");
    static const vekPattern s_int(vekTREE_LABEL_PART "[-+0-9]*$");
    static const vekPattern s_any(kAnyValue);
    switch (m_dataMask & vekTREEDATA_TYPE)
    {
    case vekTREEDATA_BOOL:
        return s_bool;
    case vekTREEDATA_DOUBLE:
        return s_double;
    case vekTREEDATA_STRING:
        return s_string;
    case vekTREEDATA_INT:
        return s_int;
    default:
        return s_any;
    }
}

// Only the previous callback is returned; a caller that wants to restore the pair later must read
// GetCallbackContext before this call.
vekTreeEventCallback vekTreeData::SetCallback(vekTreeEventCallback callback, void* context)
{
    const vekTreeEventCallback previous = s_callback;
    s_callback = callback;
    s_context = context;
    return previous;
}

void* vekTreeData::GetCallbackContext()
{
    return s_context;
}

int vekTreeData::FireEvent(int code, void* data) const
{
    if (s_callback == nullptr)
        return 0;
    vekCallbackInfo info(s_context, code, data != nullptr ? data : m_userData);
    info.SetText(m_label);
    return s_callback(info);
}

int vekTreeData::FireMessage(int code, const char* text, void* data) const
{
    if (s_callback == nullptr)
        return 0;
    // Unlike FireEvent, null data stays null here and is not replaced by the user data.
    vekCallbackInfo info(s_context, code, data);
    info.SetText(text);
    return s_callback(info);
}

int vekTreeData::ForwardEvent(vekCallbackInfo& info) const
{
    if (s_callback == nullptr)
        return 0;
    info.SetObject(s_context);
    return s_callback(info);
}

void vekTreeData::Dump(vekFile& file, const char* prefix) const
{
    // The text is the translated one with the user's decimal separator, so the line varies with
    // language. A node "Radius=2.5" of mask 2, image 24 and no user data under prefix "A" gives
    // "A/Radius=2.5,2,0,24".
    file.Printf("%s/%s,%d,%" PRIxPTR ",%d%s", prefix != nullptr ? prefix : "", GetText().GetString(),
                static_cast<int>(m_dataMask), reinterpret_cast<uintptr_t>(m_userData), m_imageIndex, "\r\n");
}

bool vekTreeData::ValidateValue(vekString& text) const
{
    if (text.IsBlank())
        return false;
    vekParserBase& parser = ValueParser();
    bool ok = false;
    switch (m_dataMask & vekTREEDATA_TYPE)
    {
    case vekTREEDATA_BOOL:
        ok = parser.ParseBool(text, nullptr);
        break;
    case vekTREEDATA_DOUBLE:
    {
        // The separator is changed on a copy, so an invalid number leaves the caller's text as
        // typed.
        vekString neutral(text);
        vekString::SetSeparator(neutral, true);
        ok = parser.ParseDouble(neutral, nullptr);
        break;
    }
    case vekTREEDATA_STRING:
        ok = parser.ParseString(text, nullptr);
        break;
    case vekTREEDATA_INT:
        ok = parser.ParseInt(text, nullptr);
        break;
    // No type bit, or several at once, matches no case, so such a node accepts no typed value.
    default:
        return false;
    }
    if (ok)
        text = parser.GetLastValue();
    return ok;
}

int vekTreeData::GetImageForType(const vekMask& type)
{
    // Nodes are made in runs of one type: the last answer is kept.
    static vekMask s_lastType;
    static int s_lastImage = 0;
    static bool s_known = false;
    if (s_known && s_lastType == type)
        return s_lastImage;
    int count = 0;
    const ImageRow* rows = ImageRows(count);
    int image = 0;
    // The outer loop ends at the first non-zero image. A mask equal to vekDBTYPE_PROBEPATH gets 92
    // from its exact row before the shared vekDBTYPE_PROBE row could give 96.
    for (int r = 0; r < count && image == 0; ++r)
        for (const vekMask* rowType : rows[r].types)
            if (rowType != nullptr && (rows[r].shared ? rowType->HasAny(type) : *rowType == type))
            {
                image = rows[r].image;
                break;
            }
    // An answer of 0 is kept too; s_known tells it from the state before the first lookup.
    s_lastType = type;
    s_lastImage = image;
    s_known = true;
    return image;
}
