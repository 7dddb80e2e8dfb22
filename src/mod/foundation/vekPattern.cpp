#include "vekPattern.h"

#include "vekStringList.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <vector>

namespace
{

// Word characters: letters and digits as the C runtime classifies them when the first
// pattern is made.
const unsigned char* WordTable()
{
    static const struct Table
    {
        unsigned char isWord[256];
        Table()
        {
            for (int c = 0; c < 256; ++c)
                isWord[c] = std::isalnum(c) ? 1 : 0;
        }
    } table;
    return table.isWord;
}

constexpr int MAX_OPEN_GROUPS = 10;
constexpr int MAX_PROGRAM_BYTES = 65536;
constexpr int MAX_NESTING = 1000;      // repetitions wrapped around repetitions (keeps the compiler's recursion off the stack's end)
constexpr int SET_BYTES = 32;          // a set is a bitmap of the 256 byte values
constexpr int INITIAL_STACK_BYTES = 512;
// The memo of failed states is made only when its bits (states x text positions) fit in
// this; otherwise the search runs on the step budget.
constexpr int64_t MAX_MEMO_BITS = int64_t(1) << 28;
// Nor when loops that can match nothing nest deeper than this: each state would have as
// many keys, and finding its key would walk as many loops.
constexpr int MAX_MEMO_LOOP_DEPTH = 32;
// Texts at least this long are first scanned by the automaton (see BeginSearch).
constexpr int SCAN_FIRST_BYTES = 16384;
// Steps (backtracks) a search may take when it cannot remember failed states: a fixed part
// and a part per text byte.
constexpr int64_t BUDGET_STEPS = 1000000;
constexpr int64_t BUDGET_STEPS_PER_BYTE = 64;

enum Op : uint8_t
{
    OP_MATCH,
    OP_CHAR,         // arg: the byte
    OP_STRING,       // arg: offset in the literals, length: byte count
    OP_ANY,          // any byte but a line feed
    OP_SET,          // arg: offset of the set's bitmap
    OP_WORD,
    OP_NOTWORD,
    OP_BOL,
    OP_EOL,
    OP_TEXTBEG,
    OP_TEXTEND,
    OP_WORDBEG,
    OP_WORDEND,
    OP_WORDBOUND,
    OP_NOTWORDBOUND,
    OP_SAVE,         // arg: register slot (2n start, 2n + 1 end)
    OP_BACKREF,      // arg: group
    OP_SPLIT,        // try the next instruction, on failure arg
    OP_SPLITBACK,    // try arg, on failure the next instruction
    OP_JMP,          // arg: target
    OP_REPEAT,       // a single-character atom (kind, arg) repeated length..arg2 times, greedily
    OP_MARK,         // arg: loop slot := position
    OP_CHECK         // arg: loop slot; when the loop body matched nothing, go to arg2
};

struct Inst
{
    uint8_t op;
    uint8_t kind;    // OP_REPEAT: the single-character op repeated
    uint16_t length; // OP_STRING: byte count; OP_REPEAT: minimum count
    int16_t follow;  // OP_REPEAT: the byte the next instruction needs first, or -1
    int16_t unused;
    int32_t arg;
    int32_t arg2;    // OP_REPEAT: maximum count; OP_CHECK: exit target
};

enum FrameType : int32_t
{
    FRAME_BRANCH, // resume at (pc, pos)
    FRAME_SLOT,   // register slot pc had the value pos
    FRAME_MARK,   // loop slot pc had the value pos
    FRAME_REPEAT  // the repeat at pc from pos took count characters; try one fewer
};

struct Frame
{
    int32_t type;
    int32_t pc;
    int32_t pos;
    int32_t count;
};

inline bool InSet(const uint8_t* set, unsigned char c)
{
    return (set[c >> 3] >> (c & 7)) & 1;
}

inline void AddToSet(uint8_t* set, unsigned char c)
{
    set[c >> 3] = static_cast<uint8_t>(set[c >> 3] | (1 << (c & 7)));
}

// Whether a single-character op takes the byte.
inline bool TakesByte(uint8_t op, int32_t arg, unsigned char c, const uint8_t* sets, const unsigned char* word)
{
    switch (op)
    {
    case OP_CHAR: return c == static_cast<unsigned char>(arg);
    case OP_ANY: return c != '\n';
    case OP_SET: return InSet(sets + arg, c);
    case OP_WORD: return word[c] != 0;
    default: return word[c] == 0; // OP_NOTWORD
    }
}

// Decides in one pass over a text whether any match of a program without back-references
// exists, in time proportional to text length times program size, however the program
// nests. It follows every path of the program at once: a state is the set of instructions
// waiting for the next byte (a string's instruction with how many of its bytes are taken,
// a repeat with whether it took one yet) and the kind of the byte before. States and their
// steps are kept as they are met, so a long text costs one table look-up per byte; when
// the table passes its bound it is emptied and built again from the current state.
// Registers and the order of choices do not matter for whether a match exists, so neither
// do the loops' empty-turn checks.
class Automaton
{
public:
    Automaton(const std::vector<Inst>& code, const std::vector<unsigned char>& literals, const std::vector<uint8_t>& sets,
              const unsigned char* word);

    // True when the text holds a match, empty ones included.
    bool MayMatch(const unsigned char* s, int length);

private:
    // A waiting instruction: pc << 16 | how many bytes of its string it took, or 1 for a
    // repeat that took one.
    using Thread = uint32_t;
    // The kind of the byte before a position, as the assertions see it.
    enum Before : uint32_t
    {
        BEFORE_TEXT_START,
        BEFORE_LINE_FEED,
        BEFORE_WORD,
        BEFORE_OTHER
    };
    static constexpr int32_t UNKNOWN = -1;
    static constexpr int32_t FOUND = -2;
    static constexpr size_t MAX_STATES = 2048;
    static constexpr size_t MAX_KEY_WORDS = size_t(1) << 20;

    const std::vector<Inst>& m_code;
    const std::vector<unsigned char>& m_literals;
    const uint8_t* m_sets;
    const unsigned char* m_word;
    bool m_needsBefore = false;  // the program holds an assertion that looks at the byte before
    uint8_t m_classOf[256] = {}; // bytes no instruction tells apart share a class
    int m_classCount = 1;
    uint32_t m_beforeOfClass[256] = {};

    // Each state's key: the kind of byte before, then its threads in order.
    std::vector<std::vector<Thread>> m_keys;
    std::map<std::vector<Thread>, int32_t> m_index;
    std::vector<int32_t> m_next; // per state and byte class: the next state, UNKNOWN or FOUND
    size_t m_keyWords = 0;
    uint32_t m_emptied = 0; // how often the table was emptied

    // Workspace of one step.
    std::vector<uint32_t> m_seen; // per instruction: the step that last reached it
    uint32_t m_stamp = 0;
    std::vector<Thread> m_stack;
    std::vector<Thread> m_waiting;
    std::vector<Thread> m_key;

    void MakeClasses();
    int32_t Intern(const std::vector<Thread>& key);
    // Follows the state's threads through what takes no byte, before the byte c (-1: the
    // text's end), into m_waiting; true when the end of the program is reached.
    bool Close(int32_t state, int c);
    // The state after the byte c, or FOUND.
    int32_t Step(int32_t state, unsigned char c);
    bool Holds(uint8_t op, uint32_t before, int c) const;
};

Automaton::Automaton(const std::vector<Inst>& code, const std::vector<unsigned char>& literals, const std::vector<uint8_t>& sets,
                     const unsigned char* word)
    : m_code(code)
    , m_literals(literals)
    , m_sets(sets.data())
    , m_word(word)
    , m_seen(code.size(), 0)
{
    MakeClasses();
}

void Automaton::MakeClasses()
{
    // Refines the classes by every byte test of the program; line feeds and word bytes are
    // always told apart, as assertions and the byte-before kinds ask for them.
    auto refine = [this](const auto& takes) {
        int16_t split[256][2];
        for (auto& pair : split)
            pair[0] = pair[1] = -1;
        int count = 0;
        for (int c = 0; c < 256; ++c)
        {
            int16_t& to = split[m_classOf[c]][takes(static_cast<unsigned char>(c)) ? 1 : 0];
            if (to < 0)
                to = static_cast<int16_t>(count++);
            m_classOf[c] = static_cast<uint8_t>(to);
        }
        m_classCount = count;
    };
    refine([](unsigned char c) { return c == '\n'; });
    refine([this](unsigned char c) { return m_word[c] != 0; });
    for (const Inst& in : m_code)
    {
        switch (in.op)
        {
        case OP_STRING:
            for (int k = 0; k < in.length; ++k)
            {
                const unsigned char byte = m_literals[static_cast<size_t>(in.arg + k)];
                refine([byte](unsigned char c) { return c == byte; });
            }
            break;
        case OP_CHAR:
        case OP_SET:
        case OP_REPEAT:
        {
            const uint8_t op = in.op == OP_REPEAT ? in.kind : in.op;
            if (op == OP_CHAR || op == OP_SET)
                refine([this, op, &in](unsigned char c) { return TakesByte(op, in.arg, c, m_sets, m_word); });
            break;
        }
        case OP_BOL:
        case OP_TEXTBEG:
        case OP_WORDBEG:
        case OP_WORDEND:
        case OP_WORDBOUND:
        case OP_NOTWORDBOUND:
            m_needsBefore = true;
            break;
        default:
            break;
        }
    }
    for (int c = 0; c < 256; ++c)
        m_beforeOfClass[m_classOf[c]] = !m_needsBefore ? BEFORE_TEXT_START : c == '\n' ? BEFORE_LINE_FEED : m_word[c] ? BEFORE_WORD : BEFORE_OTHER;
}

int32_t Automaton::Intern(const std::vector<Thread>& key)
{
    const auto found = m_index.find(key);
    if (found != m_index.end())
        return found->second;
    if (m_keys.size() >= MAX_STATES || m_keyWords + key.size() > MAX_KEY_WORDS)
    {
        m_keys.clear();
        m_index.clear();
        m_next.clear();
        m_keyWords = 0;
        ++m_emptied;
    }
    const int32_t state = static_cast<int32_t>(m_keys.size());
    m_keys.push_back(key);
    m_index.emplace(key, state);
    m_next.insert(m_next.end(), static_cast<size_t>(m_classCount), UNKNOWN);
    m_keyWords += key.size();
    return state;
}

bool Automaton::Holds(uint8_t op, uint32_t before, int c) const
{
    const bool wordBefore = before == BEFORE_WORD;
    const bool wordAfter = c >= 0 && m_word[c] != 0;
    switch (op)
    {
    case OP_BOL: return before == BEFORE_TEXT_START || before == BEFORE_LINE_FEED;
    case OP_EOL: return c < 0 || c == '\n';
    case OP_TEXTBEG: return before == BEFORE_TEXT_START;
    case OP_TEXTEND: return c < 0;
    case OP_WORDBEG: return wordAfter && !wordBefore;
    case OP_WORDEND: return wordBefore && !wordAfter;
    case OP_WORDBOUND: return before == BEFORE_TEXT_START || c < 0 || wordBefore != wordAfter;
    default: return !(before == BEFORE_TEXT_START || c < 0 || wordBefore != wordAfter); // OP_NOTWORDBOUND
    }
}

bool Automaton::Close(int32_t state, int c)
{
    const std::vector<Thread>& key = m_keys[static_cast<size_t>(state)];
    const uint32_t before = key[0];
    if (++m_stamp == 0)
    {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    m_waiting.clear();
    m_stack.assign(key.begin() + 1, key.end());
    m_stack.push_back(0); // a match may start at every position
    while (!m_stack.empty())
    {
        const Thread thread = m_stack.back();
        m_stack.pop_back();
        const uint32_t pc = thread >> 16;
        const Inst& in = m_code[pc];
        if ((thread & 0xffff) != 0)
        {
            // Inside a string, or a repeat that took a byte: it waits, and a repeat may end.
            m_waiting.push_back(thread);
            if (in.op == OP_REPEAT)
                m_stack.push_back((pc + 1) << 16);
            continue;
        }
        if (m_seen[pc] == m_stamp)
            continue;
        m_seen[pc] = m_stamp;
        switch (in.op)
        {
        case OP_MATCH:
            return true;
        case OP_CHAR:
        case OP_STRING:
        case OP_ANY:
        case OP_SET:
        case OP_WORD:
        case OP_NOTWORD:
            m_waiting.push_back(thread);
            break;
        case OP_REPEAT:
            m_waiting.push_back(thread);
            if (in.length == 0)
                m_stack.push_back((pc + 1) << 16);
            break;
        case OP_SAVE:
        case OP_MARK:
            m_stack.push_back((pc + 1) << 16);
            break;
        case OP_CHECK:
            m_stack.push_back((pc + 1) << 16);
            m_stack.push_back(static_cast<uint32_t>(in.arg2) << 16);
            break;
        case OP_SPLIT:
        case OP_SPLITBACK:
            m_stack.push_back((pc + 1) << 16);
            m_stack.push_back(static_cast<uint32_t>(in.arg) << 16);
            break;
        case OP_JMP:
            m_stack.push_back(static_cast<uint32_t>(in.arg) << 16);
            break;
        case OP_BACKREF:
            break; // not in the programs this runs
        default: // assertions
            if (Holds(in.op, before, c))
                m_stack.push_back((pc + 1) << 16);
            break;
        }
    }
    return false;
}

int32_t Automaton::Step(int32_t state, unsigned char c)
{
    if (Close(state, c))
        return FOUND;
    m_key.clear();
    m_key.push_back(m_beforeOfClass[m_classOf[c]]);
    for (const Thread thread : m_waiting)
    {
        const uint32_t pc = thread >> 16;
        const uint32_t taken = thread & 0xffff;
        const Inst& in = m_code[pc];
        switch (in.op)
        {
        case OP_STRING:
            if (m_literals[static_cast<size_t>(in.arg) + taken] == c)
                m_key.push_back(taken + 1 == in.length ? (pc + 1) << 16 : thread + 1);
            break;
        case OP_REPEAT:
            if (TakesByte(in.kind, in.arg, c, m_sets, m_word))
                m_key.push_back(in.arg2 == 1 ? (pc + 1) << 16 : pc << 16 | 1);
            break;
        default:
            if (TakesByte(in.op, in.arg, c, m_sets, m_word))
                m_key.push_back((pc + 1) << 16);
            break;
        }
    }
    std::sort(m_key.begin() + 1, m_key.end());
    m_key.erase(std::unique(m_key.begin() + 1, m_key.end()), m_key.end());
    return Intern(m_key);
}

bool Automaton::MayMatch(const unsigned char* s, int length)
{
    int32_t state = Intern(std::vector<Thread>{BEFORE_TEXT_START});
    for (int i = 0; i < length; ++i)
    {
        const size_t at = static_cast<size_t>(state) * static_cast<size_t>(m_classCount) + m_classOf[s[i]];
        int32_t next = m_next[at];
        if (next == UNKNOWN)
        {
            const uint32_t emptied = m_emptied;
            next = Step(state, s[i]);
            if (m_emptied == emptied) // else the row it belongs in is gone
                m_next[at] = next;
        }
        if (next == FOUND)
            return true;
        state = next;
    }
    return Close(state, -1);
}

} // namespace

struct vekPattern::Program
{
    std::vector<Inst> code;
    std::vector<unsigned char> literals;
    std::vector<uint8_t> sets;
    const unsigned char* word = nullptr;
    unsigned char firstMap[256] = {};
    int firstByte = -1;       // the only byte that can start a match, or -1
    int requiredByte = -1;    // a byte every match contains, or -1
    bool canMatchEmpty = false;
    int anchor = 0;           // ANCHOR_*: where a match can start
    int markCount = 0;
    bool hasBackReference = false;

    // Loops whose body can match nothing (they carry a mark slot), nested: each instruction
    // names the innermost such loop whose body holds it. A state of the matcher that can
    // decide the rest of the match is (instruction, position, k), where k counts the
    // innermost enclosing loops whose turn began at this position: their marks equal the
    // position, and only that decides their CHECK. Registers decide nothing unless the
    // pattern refers back to a group.
    struct Loop
    {
        int32_t slot;
        int32_t parent; // the enclosing loop, or -1
        int32_t depth;  // 1 for an outermost loop
    };
    std::vector<Loop> loops;
    std::vector<int32_t> instLoop; // per instruction: its innermost loop, or -1
    std::vector<int32_t> keyBase;  // per instruction: its first state key (depth + 1 keys each)
    int64_t keyCount = 0;
    int maxLoopDepth = 0;
    // Per repeat instruction, the last run it counted in this search: [runFrom, runTo), and
    // the lowest end knownFrom such that every end of a count in [knownFrom, runTo] is a state
    // of the next instruction entered before. It only falls while the run is kept, so a
    // repetition tried from each position of a long run skips what earlier tries covered.
    std::vector<int32_t> runFrom;
    std::vector<int32_t> runTo;
    std::vector<int32_t> knownFrom;

    // Workspace of the matcher, kept between matches.
    std::vector<Frame> stack;
    int32_t slots[2 * REGISTER_COUNT];
    std::vector<int32_t> marks;

    // The memo of failed states of one search and its step count. A state is noted when
    // it is entered; it is entered again only after it failed (the program has no cycles),
    // and a state's outcome does not depend on where the attempt began, so the memo holds
    // across the attempts of one search.
    std::vector<uint64_t> memo;
    bool memoOn = false;
    int64_t stride = 0;       // text positions per key: length + 1
    int64_t steps = 0;        // backtracks, and characters and memo words looked at
    int64_t nextCheck = 0;    // steps at which BeginSearch's plan is looked at again
    int64_t memoAfter = 0;    // steps at which the memo is made; INT64_MAX never
    int64_t budget = 0;       // steps allowed without a memo; 0 none
    bool gaveUp = false;
    int64_t scanAt = 0;       // steps at which the automaton is asked; INT64_MAX never
    bool refused = false;     // the automaton found no match in the text
    std::unique_ptr<Automaton> automaton;

    static constexpr int RUN_GAVE_UP = -3;

    // Whether the text holds any match at all, decided by the automaton (made at first use).
    // Only for programs without back-references.
    bool MayMatch(const unsigned char* s, int length)
    {
        if (!automaton)
            automaton = std::make_unique<Automaton>(code, literals, sets, word);
        return automaton->MayMatch(s, length);
    }

    // Prepares the step count and memo for a search of a text of that length.
    void BeginSearch(int length, int64_t memoAfterSteps, int64_t scanAfterSteps);

    static constexpr int ANCHOR_NONE = 0;
    static constexpr int ANCHOR_LINE = 1;
    static constexpr int ANCHOR_TEXT = 2;

    // The end of the first successful path from start, or -1.
    int Run(const unsigned char* s, int length, int start);
    // After an attempt at pos failed: the last position whose attempt fails as surely. A
    // program that begins with an unbounded repeat tried from pos every state that an
    // attempt inside that repeat's run could reach.
    int SkipFailed(const unsigned char* s, int length, int pos)
    {
        const Inst& first = code[0];
        if (first.op != OP_REPEAT || first.arg2 != INT_MAX)
            return pos;
        const int n = CountRun(first, s, length, pos);
        steps += n;
        return pos + n;
    }

private:
    bool One(uint8_t op, int32_t arg, unsigned char c) const { return TakesByte(op, arg, c, sets.data(), word); }
    // The characters from pos, before end, that the repeat's atom takes (at most its maximum).
    int CountRun(const Inst& in, const unsigned char* s, int end, int pos) const;
    // CountRun of an unbounded repeat through its kept run: inside it the run ends where it
    // does; a run that reaches its start from before extends it.
    int CountKeptRun(const Inst& in, int pc, const unsigned char* s, int length, int pos);
    // Notes the states of the bits [from, to] as entered.
    void NoteRange(int64_t from, int64_t to);
    // The highest count in [lowest, highest] after which the byte the next instruction needs
    // first follows; lowest - 1 when none.
    int LastFollow(const Inst& in, const unsigned char* s, int length, int pos, int lowest, int highest);
    // True when the state was entered before in this search (it failed); notes it otherwise.
    bool Seen(int pc, int pos)
    {
        int k = 0;
        for (int l = instLoop[static_cast<size_t>(pc)]; l >= 0 && marks[static_cast<size_t>(loops[static_cast<size_t>(l)].slot)] == pos;
             l = loops[static_cast<size_t>(l)].parent)
            ++k;
        const uint64_t bit = static_cast<uint64_t>((keyBase[static_cast<size_t>(pc)] + k) * stride + pos);
        uint64_t& word = memo[bit >> 6];
        const uint64_t mask = uint64_t(1) << (bit & 63);
        if (word & mask)
            return true;
        word |= mask;
        return false;
    }
    // The same for a state reached by taking a choice; a choice instruction checks its own
    // state when it runs, so it is not noted twice.
    bool SeenOnArrival(int pc, int pos) { return !IsChoice(code[static_cast<size_t>(pc)].op) && Seen(pc, pos); }
    static bool IsChoice(uint8_t op) { return op == OP_SPLIT || op == OP_SPLITBACK || op == OP_REPEAT; }
    // The highest count c in [lowest, highest] whose bit base + c is clear; lowest - 1 when none.
    int HighestClear(int64_t base, int lowest, int highest);
    // The largest count, at most n, that the repeat at pc from pos should try next: the
    // next instruction's first byte must follow, and its state must not have failed
    // before. Below the repeat's minimum when none is left.
    int NextCount(const Inst& in, int pc, const unsigned char* s, int length, int pos, int n);
    // Called when the step count reaches nextCheck: asks the automaton, makes the memo, or
    // gives up when the budget is spent or the automaton found no match. Answers false to
    // give up.
    bool Checkpoint(const unsigned char* s, int length);
    bool IsWordAt(const unsigned char* s, int pos) const { return word[s[pos]] != 0; }
    Frame* Grow();
};

int vekPattern::Program::CountKeptRun(const Inst& in, int pc, const unsigned char* s, int length, int pos)
{
    const size_t at = static_cast<size_t>(pc);
    int32_t& from = runFrom[at];
    int32_t& to = runTo[at];
    if (from <= pos && pos <= to)
        return to - pos;
    if (pos < from)
    {
        const int n = CountRun(in, s, from, pos);
        steps += n;
        if (pos + n == from)
        {
            from = pos;
            return to - pos;
        }
        from = pos;
        to = pos + n;
        knownFrom[at] = to + 1;
        return n;
    }
    const int n = CountRun(in, s, length, pos);
    steps += n;
    from = pos;
    to = pos + n;
    knownFrom[at] = to + 1;
    return n;
}

void vekPattern::Program::NoteRange(int64_t from, int64_t to)
{
    steps += (to - from) / 64 + 1;
    for (int64_t bit = from; bit <= to;)
    {
        const int64_t wordEnd = (bit | 63) < to ? (bit | 63) : to;
        const int low = static_cast<int>(bit & 63);
        const int high = static_cast<int>(wordEnd & 63);
        const uint64_t mask = (high == 63 ? ~uint64_t(0) : ((uint64_t(1) << (high + 1)) - 1)) & (~uint64_t(0) << low);
        memo[static_cast<size_t>(bit >> 6)] |= mask;
        bit = wordEnd + 1;
    }
}

int vekPattern::Program::LastFollow(const Inst& in, const unsigned char* s, int length, int pos, int lowest, int highest)
{
    const int top = std::min(highest, length - pos - 1);
    if (top < lowest)
        return lowest - 1;
    if (top - lowest < 32)
    {
        // Short runs, the usual case, without a library call.
        int count = top;
        while (count >= lowest && s[pos + count] != in.follow)
            --count;
        steps += top - count;
        return count;
    }
    const void* at = memrchr(s + pos + lowest, in.follow, static_cast<size_t>(top - lowest + 1));
    const int found = at ? static_cast<int>(static_cast<const unsigned char*>(at) - s) - pos : lowest - 1;
    steps += top - found;
    return found;
}

int vekPattern::Program::CountRun(const Inst& in, const unsigned char* s, int end, int pos) const
{
    const int available = end - pos;
    const int limit = in.arg2 < available ? in.arg2 : available;
    const unsigned char* p = s + pos;
    int n = 0;
    switch (in.kind)
    {
    case OP_CHAR:
    {
        const unsigned char c = static_cast<unsigned char>(in.arg);
        while (n < limit && p[n] == c)
            ++n;
        break;
    }
    case OP_ANY:
    {
        const void* lineEnd = limit > 0 ? std::memchr(p, '\n', static_cast<size_t>(limit)) : nullptr;
        n = lineEnd ? static_cast<int>(static_cast<const unsigned char*>(lineEnd) - p) : limit;
        break;
    }
    case OP_SET:
    {
        const uint8_t* set = sets.data() + in.arg;
        while (n < limit && InSet(set, p[n]))
            ++n;
        break;
    }
    case OP_WORD:
        while (n < limit && word[p[n]])
            ++n;
        break;
    default:
        while (n < limit && !word[p[n]])
            ++n;
        break;
    }
    return n;
}

void vekPattern::Program::BeginSearch(int length, int64_t memoAfterSteps, int64_t scanAfterSteps)
{
    steps = 0;
    gaveUp = false;
    refused = false;
    memoOn = false;
    stride = static_cast<int64_t>(length) + 1;
    const int64_t bits = keyCount * stride;
    const bool memoFits = !hasBackReference && maxLoopDepth <= MAX_MEMO_LOOP_DEPTH && bits <= MAX_MEMO_BITS;
    budget = memoFits ? 0 : BUDGET_STEPS + BUDGET_STEPS_PER_BYTE * length;
    // Automatic: once the steps taken outweigh clearing the memo, so short searches never
    // pay for it.
    memoAfter = !memoFits ? INT64_MAX : memoAfterSteps >= 0 ? memoAfterSteps : 4096 + bits / 64;
    // The automaton cannot follow a back-reference, and always finds a match of a pattern that
    // can match nothing. Automatic: once the matcher has done a good part of a pass over the
    // text, so searches that end quickly never pay for the scan; on a long text at once, as
    // the matcher's first attempt alone may run over the whole text (a repetition takes every
    // byte before its first backtrack), which costs several passes of the automaton.
    if (hasBackReference || canMatchEmpty)
        scanAt = INT64_MAX;
    else if (scanAfterSteps >= 0)
        scanAt = scanAfterSteps;
    else
        scanAt = length >= SCAN_FIRST_BYTES ? 0 : 4096 + static_cast<int64_t>(length) / 4;
    nextCheck = std::min({memoAfter, scanAt, budget > 0 ? budget : INT64_MAX});
}

bool vekPattern::Program::Checkpoint(const unsigned char* s, int length)
{
    if (steps >= scanAt)
    {
        scanAt = INT64_MAX;
        if (!MayMatch(s, length))
        {
            refused = true;
            return false;
        }
    }
    if (budget > 0 && steps >= budget)
    {
        gaveUp = true;
        return false;
    }
    if (steps >= memoAfter)
    {
        const size_t words = static_cast<size_t>((keyCount * stride + 63) / 64);
        memo.assign(words, 0);
        runFrom.assign(code.size(), -1);
        runTo.assign(code.size(), -1);
        knownFrom.assign(code.size(), 0);
        memoOn = true;
        memoAfter = INT64_MAX;
    }
    nextCheck = std::min({memoAfter, scanAt, budget > 0 ? budget : INT64_MAX});
    return true;
}

int vekPattern::Program::HighestClear(int64_t base, int lowest, int highest)
{
    const int64_t stop = base + lowest;
    int64_t bit = base + highest;
    while (bit >= stop)
    {
        const int index = static_cast<int>(bit & 63);
        uint64_t clear = ~memo[static_cast<size_t>(bit >> 6)];
        if (index < 63)
            clear &= (uint64_t(1) << (index + 1)) - 1;
        if (clear != 0)
        {
            const int64_t found = (bit & ~int64_t(63)) + (63 - __builtin_clzll(clear));
            return found >= stop ? static_cast<int>(found - base) : lowest - 1;
        }
        bit = (bit & ~int64_t(63)) - 1;
        ++steps;
    }
    return lowest - 1;
}

int vekPattern::Program::NextCount(const Inst& in, int pc, const unsigned char* s, int length, int pos, int n)
{
    const int minimum = in.length;
    const auto follows = [&](int count) { return in.follow < 0 || (pos + count < length && s[pos + count] == in.follow); };
    if (!memoOn)
    {
        if (in.follow < 0 || n < minimum)
            return n;
        return LastFollow(in, s, length, pos, minimum, n);
    }
    // A count of one or more ends past every mark of the loops around, so its state key
    // is the instruction's first, and the bits of successive counts lie side by side.
    const int next = pc + 1;
    const bool nextChooses = IsChoice(code[static_cast<size_t>(next)].op);
    const int lowest = minimum > 1 ? minimum : 1;
    const int64_t base = static_cast<int64_t>(keyBase[static_cast<size_t>(next)]) * stride + pos;
    const size_t at = static_cast<size_t>(pc);
    if (in.arg2 == INT_MAX && runFrom[at] <= pos && pos + n <= runTo[at] && n >= lowest)
    {
        // Inside the kept run: lower knownFrom over the ends entered since, then skip them.
        int32_t& known = knownFrom[at];
        if (known - 1 - pos >= lowest)
        {
            const int clear = HighestClear(base, lowest, known - 1 - pos);
            known = pos + std::max(clear, lowest - 1) + 1;
        }
        n = std::max(std::min(n, known - 1 - pos), lowest - 1);
    }
    while (n >= lowest)
    {
        n = HighestClear(base, lowest, n);
        if (n < lowest)
            break;
        if (!follows(n))
        {
            // Every count down to the next that the needed byte follows fails at once.
            const int found = LastFollow(in, s, length, pos, lowest, n - 1);
            if (!nextChooses)
                NoteRange(base + found + 1, base + n);
            n = found;
            continue;
        }
        if (!nextChooses)
        {
            // Noted now: taken, it is entered.
            const uint64_t bit = static_cast<uint64_t>(base + n);
            memo[bit >> 6] |= uint64_t(1) << (bit & 63);
        }
        return n;
    }
    if (minimum == 0 && n >= 0 && follows(0) && !SeenOnArrival(next, pos))
        return 0;
    return minimum - 1;
}

Frame* vekPattern::Program::Grow()
{
    stack.resize(stack.size() * 2);
    return stack.data();
}

int vekPattern::Program::Run(const unsigned char* s, int length, int start)
{
    const Inst* code = this->code.data();
    Frame* stack = this->stack.data();
    int capacity = static_cast<int>(this->stack.size());
    int sp = 0;
    int pc = 0;
    int pos = start;

    auto push = [&](int32_t type, int32_t framePc, int32_t framePos, int32_t count) {
        if (sp == capacity)
        {
            stack = Grow();
            capacity = static_cast<int>(this->stack.size());
        }
        stack[sp++] = Frame{type, framePc, framePos, count};
    };
    if (steps >= nextCheck && !Checkpoint(s, length))
        return RUN_GAVE_UP;

    for (;;)
    {
        const Inst& in = code[pc];
        switch (in.op)
        {
        case OP_MATCH:
            return pos;
        case OP_CHAR:
            if (pos < length && s[pos] == static_cast<unsigned char>(in.arg))
            {
                ++pos;
                ++pc;
                continue;
            }
            break;
        case OP_STRING:
            if (length - pos >= in.length && std::memcmp(s + pos, literals.data() + in.arg, in.length) == 0)
            {
                pos += in.length;
                ++pc;
                continue;
            }
            break;
        case OP_ANY:
        case OP_SET:
        case OP_WORD:
        case OP_NOTWORD:
            if (pos < length && One(in.op, in.arg, s[pos]))
            {
                ++pos;
                ++pc;
                continue;
            }
            break;
        case OP_BOL:
            if (pos == 0 || s[pos - 1] == '\n')
            {
                ++pc;
                continue;
            }
            break;
        case OP_EOL:
            if (pos == length || s[pos] == '\n')
            {
                ++pc;
                continue;
            }
            break;
        case OP_TEXTBEG:
            if (pos == 0)
            {
                ++pc;
                continue;
            }
            break;
        case OP_TEXTEND:
            if (pos == length)
            {
                ++pc;
                continue;
            }
            break;
        case OP_WORDBEG:
            if (pos < length && IsWordAt(s, pos) && (pos == 0 || !IsWordAt(s, pos - 1)))
            {
                ++pc;
                continue;
            }
            break;
        case OP_WORDEND:
            if (pos > 0 && IsWordAt(s, pos - 1) && (pos == length || !IsWordAt(s, pos)))
            {
                ++pc;
                continue;
            }
            break;
        case OP_WORDBOUND:
        case OP_NOTWORDBOUND:
        {
            // The start and the end of the text count as boundaries.
            const bool boundary = pos == 0 || pos == length || IsWordAt(s, pos - 1) != IsWordAt(s, pos);
            if (boundary == (in.op == OP_WORDBOUND))
            {
                ++pc;
                continue;
            }
            break;
        }
        case OP_SAVE:
            push(FRAME_SLOT, in.arg, slots[in.arg], 0);
            slots[in.arg] = pos;
            ++pc;
            continue;
        case OP_BACKREF:
        {
            const int from = slots[2 * in.arg];
            const int to = slots[2 * in.arg + 1];
            if (from < 0 || to < from)
                break; // the group took no part in the match
            const int n = to - from;
            if (length - pos >= n && std::memcmp(s + pos, s + from, static_cast<size_t>(n)) == 0)
            {
                pos += n;
                ++pc;
                continue;
            }
            break;
        }
        case OP_SPLIT:
            if (memoOn && Seen(pc, pos))
                break;
            push(FRAME_BRANCH, in.arg, pos, 0);
            ++pc;
            continue;
        case OP_SPLITBACK:
            if (memoOn && Seen(pc, pos))
                break;
            push(FRAME_BRANCH, pc + 1, pos, 0);
            pc = in.arg;
            continue;
        case OP_JMP:
            pc = in.arg;
            continue;
        case OP_MARK:
            push(FRAME_MARK, in.arg, marks[in.arg], 0);
            marks[in.arg] = pos;
            ++pc;
            continue;
        case OP_CHECK:
            pc = pos == marks[in.arg] ? in.arg2 : pc + 1;
            continue;
        case OP_REPEAT:
        {
            if (memoOn && Seen(pc, pos))
                break;
            int n;
            if (memoOn && in.arg2 == INT_MAX)
                n = CountKeptRun(in, pc, s, length, pos);
            else
            {
                n = CountRun(in, s, length, pos);
                steps += n;
            }
            n = NextCount(in, pc, s, length, pos, n);
            const int minimum = in.length;
            if (n < minimum)
                break;
            if (n > minimum)
                push(FRAME_REPEAT, pc, pos, n);
            pos += n;
            ++pc;
            continue;
        }
        }

        // Failure: undo register and loop changes back to the latest choice and take it.
        for (;;)
        {
            if (sp == 0)
                return -1;
            Frame& f = stack[sp - 1];
            if (f.type == FRAME_SLOT)
            {
                slots[f.pc] = f.pos;
                --sp;
                continue;
            }
            if (f.type == FRAME_MARK)
            {
                marks[f.pc] = f.pos;
                --sp;
                continue;
            }
            if (++steps >= nextCheck && !Checkpoint(s, length))
                return RUN_GAVE_UP;
            if (f.type == FRAME_BRANCH)
            {
                --sp;
                if (memoOn && SeenOnArrival(f.pc, f.pos))
                    continue;
                pc = f.pc;
                pos = f.pos;
                break;
            }
            const Inst& repeat = code[f.pc];
            const int minimum = repeat.length;
            const int n = NextCount(repeat, f.pc, s, length, f.pos, f.count - 1);
            if (n < minimum)
            {
                --sp;
                continue;
            }
            pos = f.pos + n;
            pc = f.pc + 1;
            if (n == minimum)
                --sp;
            else
                f.count = n;
            break;
        }
    }
}

namespace
{

enum NodeType : uint8_t
{
    N_CHAR,    // value: the byte
    N_ANY,
    N_SET,     // value: offset of the bitmap
    N_WORD,
    N_NOTWORD,
    N_BACKREF, // value: group
    N_ASSERT,  // value: the assertion's op
    N_GROUP,   // value: group number (0: grouping only); one child
    N_CAT,
    N_ALT,
    N_REPEAT   // value: minimum, max: maximum; one child
};

struct Node
{
    NodeType type;
    int32_t value;
    int32_t max;
    int32_t depth;
    std::vector<int32_t> kids;
};

bool IsSingleCharacter(NodeType type)
{
    return type == N_CHAR || type == N_ANY || type == N_SET || type == N_WORD || type == N_NOTWORD;
}

// Parses a pattern into a tree, then writes the program from the tree.
class Compiler
{
public:
    Compiler(const unsigned char* text, int length, vekPattern::Program& program)
        : m_p(text)
        , m_end(text + length)
        , m_program(program)
    {
    }

    int Compile();

private:
    const unsigned char* m_p;
    const unsigned char* m_end;
    vekPattern::Program& m_program;
    std::vector<Node> m_nodes;
    int m_error = vekPattern::PATTERN_OK;
    int m_groups = 0;
    int m_open = 0;
    uint32_t m_closed = 0; // bit n: group n has been closed
    int m_loop = -1;       // the innermost loop with a mark being written, or -1

    int NewNode(NodeType type, int32_t value = 0);
    int Fail(int error)
    {
        if (m_error == vekPattern::PATTERN_OK)
            m_error = error;
        return -1;
    }
    bool AtOperator(char c) const { return m_p + 1 < m_end && m_p[0] == '\\' && m_p[1] == c; }

    int ParseAlternatives();
    int ParseBranch();
    int ParseSet();

    bool FirstBytes(int node, unsigned char* map) const;
    // A byte that every match of the node contains, or -1.
    int RequiredByte(int node) const;
    int Anchor(int node) const;
    void Emit(int node);
    int Add(uint8_t op, int32_t arg = 0);
    void EnterLoop(int mark);
    void LeaveLoop();
    void NumberStates();
};

int Compiler::NewNode(NodeType type, int32_t value)
{
    if (static_cast<int>(m_nodes.size()) >= MAX_PROGRAM_BYTES)
        return Fail(vekPattern::PATTERN_TOO_BIG);
    m_nodes.push_back(Node{type, value, 0, 1, {}});
    return static_cast<int>(m_nodes.size()) - 1;
}

int Compiler::ParseAlternatives()
{
    const int first = ParseBranch();
    if (first < 0 || !AtOperator('|'))
        return first;
    const int alt = NewNode(N_ALT);
    if (alt < 0)
        return -1;
    m_nodes[alt].kids.push_back(first);
    int depth = m_nodes[first].depth;
    while (AtOperator('|'))
    {
        m_p += 2;
        const int branch = ParseBranch();
        if (branch < 0)
            return -1;
        m_nodes[alt].kids.push_back(branch);
        depth = std::max(depth, m_nodes[branch].depth);
    }
    m_nodes[alt].depth = depth + 1;
    return alt;
}

int Compiler::ParseBranch()
{
    const int cat = NewNode(N_CAT);
    if (cat < 0)
        return -1;
    std::vector<int32_t> items;
    int lastAtom = -1; // index in items of the last atom of this branch

    while (m_p < m_end)
    {
        const unsigned char c = *m_p;
        int atom = -1;
        if (c == '\\')
        {
            if (m_p + 1 >= m_end)
                return Fail(vekPattern::PATTERN_INVALID);
            const unsigned char d = m_p[1];
            if (d == '|' || d == ')')
                break;
            m_p += 2;
            switch (d)
            {
            case '(':
            {
                if (++m_open > MAX_OPEN_GROUPS)
                    return Fail(vekPattern::PATTERN_TOO_DEEP);
                const int number = ++m_groups;
                const int inner = ParseAlternatives();
                if (inner < 0)
                    return -1;
                if (!AtOperator(')'))
                    return Fail(vekPattern::PATTERN_UNMATCHED_OPEN);
                m_p += 2;
                --m_open;
                if (number < 32)
                    m_closed |= 1u << number;
                atom = NewNode(N_GROUP, number);
                if (atom < 0)
                    return -1;
                m_nodes[atom].kids.push_back(inner);
                m_nodes[atom].depth = m_nodes[inner].depth + 1;
                break;
            }
            case 'w': atom = NewNode(N_WORD); break;
            case 'W': atom = NewNode(N_NOTWORD); break;
            case '<': items.push_back(NewNode(N_ASSERT, OP_WORDBEG)); break;
            case '>': items.push_back(NewNode(N_ASSERT, OP_WORDEND)); break;
            case 'b': items.push_back(NewNode(N_ASSERT, OP_WORDBOUND)); break;
            case 'B': items.push_back(NewNode(N_ASSERT, OP_NOTWORDBOUND)); break;
            case '`': items.push_back(NewNode(N_ASSERT, OP_TEXTBEG)); break;
            case '\'': items.push_back(NewNode(N_ASSERT, OP_TEXTEND)); break;
            default:
                if (d >= '1' && d <= '9' && (m_closed & (1u << (d - '0'))))
                    atom = NewNode(N_BACKREF, d - '0');
                else
                    atom = NewNode(N_CHAR, d);
                break;
            }
            if (!items.empty() && items.back() < 0)
                return -1;
        }
        else if (c == '^')
        {
            ++m_p;
            if (lastAtom < 0)
            {
                const int anchor = NewNode(N_ASSERT, OP_BOL);
                if (anchor < 0)
                    return -1;
                items.push_back(anchor);
            }
            else
                atom = NewNode(N_CHAR, c);
        }
        else if (c == '$')
        {
            ++m_p;
            if (m_p == m_end || AtOperator(')') || AtOperator('|'))
            {
                const int anchor = NewNode(N_ASSERT, OP_EOL);
                if (anchor < 0)
                    return -1;
                items.push_back(anchor);
            }
            else
                atom = NewNode(N_CHAR, c);
        }
        else if ((c == '*' || c == '+' || c == '?') && lastAtom >= 0)
        {
            int minimum = 1;
            int maximum = 1;
            while (m_p < m_end && (*m_p == '*' || *m_p == '+' || *m_p == '?'))
            {
                if (*m_p != '+')
                    minimum = 0;
                if (*m_p != '?')
                    maximum = INT_MAX;
                ++m_p;
            }
            // The operators repeat the last atom together with anything after it.
            int child = items[static_cast<size_t>(lastAtom)];
            if (static_cast<int>(items.size()) > lastAtom + 1)
            {
                child = NewNode(N_GROUP, 0);
                const int seq = NewNode(N_CAT);
                if (child < 0 || seq < 0)
                    return -1;
                int depth = 0;
                for (size_t i = static_cast<size_t>(lastAtom); i < items.size(); ++i)
                {
                    m_nodes[seq].kids.push_back(items[i]);
                    depth = std::max(depth, m_nodes[items[i]].depth);
                }
                m_nodes[seq].depth = depth + 1;
                m_nodes[child].kids.push_back(seq);
                m_nodes[child].depth = depth + 2;
            }
            const int repeat = NewNode(N_REPEAT, minimum);
            if (repeat < 0)
                return -1;
            m_nodes[repeat].max = maximum;
            m_nodes[repeat].kids.push_back(child);
            m_nodes[repeat].depth = m_nodes[child].depth + 1;
            if (m_nodes[repeat].depth > MAX_NESTING)
                return Fail(vekPattern::PATTERN_NESTED_TOO_DEEP);
            items.resize(static_cast<size_t>(lastAtom));
            items.push_back(repeat);
            continue;
        }
        else if (c == '.')
        {
            ++m_p;
            atom = NewNode(N_ANY);
        }
        else if (c == '[')
        {
            ++m_p;
            atom = ParseSet();
        }
        else
        {
            ++m_p;
            atom = NewNode(N_CHAR, c);
        }
        if (m_error != vekPattern::PATTERN_OK)
            return -1;
        if (atom >= 0)
        {
            items.push_back(atom);
            lastAtom = static_cast<int>(items.size()) - 1;
        }
    }

    int depth = 0;
    for (int item : items)
        depth = std::max(depth, m_nodes[item].depth);
    m_nodes[cat].kids = std::move(items);
    m_nodes[cat].depth = depth + 1;
    return cat;
}

int Compiler::ParseSet()
{
    bool negate = false;
    if (m_p < m_end && *m_p == '^')
    {
        negate = true;
        ++m_p;
    }
    uint8_t bits[SET_BYTES] = {};
    bool first = true;
    for (;;)
    {
        if (m_p >= m_end)
            return Fail(vekPattern::PATTERN_ENDED_TOO_SOON);
        unsigned char c = *m_p++;
        if (c == ']' && !first)
            break;
        first = false;
        if (c == '\\')
        {
            // A backslash is a member and makes the next character one too.
            if (m_p >= m_end)
                return Fail(vekPattern::PATTERN_ENDED_TOO_SOON);
            AddToSet(bits, '\\');
            c = *m_p++;
        }
        if (m_p + 1 < m_end && *m_p == '-')
        {
            // The character after "-" always ends the range; a reversed range is empty.
            const unsigned char last = m_p[1];
            m_p += 2;
            for (int b = c; b <= last; ++b)
                AddToSet(bits, static_cast<unsigned char>(b));
        }
        else
            AddToSet(bits, c);
    }
    if (negate)
    {
        for (uint8_t& b : bits)
            b = static_cast<uint8_t>(~b);
    }
    std::vector<uint8_t>& sets = m_program.sets;
    const int offset = static_cast<int>(sets.size());
    sets.insert(sets.end(), bits, bits + SET_BYTES);
    return NewNode(N_SET, offset);
}

// Adds the bytes that can begin a non-empty match of the node to the map; answers
// whether the node can match without consuming anything (assertions assumed to hold).
bool Compiler::FirstBytes(int index, unsigned char* map) const
{
    const Node& node = m_nodes[static_cast<size_t>(index)];
    switch (node.type)
    {
    case N_CHAR:
        map[static_cast<unsigned char>(node.value)] = 1;
        return false;
    case N_ANY:
        for (int c = 0; c < 256; ++c)
            map[c] = map[c] || c != '\n';
        return false;
    case N_SET:
        for (int c = 0; c < 256; ++c)
            map[c] = map[c] || InSet(m_program.sets.data() + node.value, static_cast<unsigned char>(c));
        return false;
    case N_WORD:
    case N_NOTWORD:
        for (int c = 0; c < 256; ++c)
            map[c] = map[c] || ((m_program.word[c] != 0) == (node.type == N_WORD));
        return false;
    case N_BACKREF:
        std::memset(map, 1, 256);
        return true;
    case N_ASSERT:
        return true;
    case N_GROUP:
        return FirstBytes(node.kids[0], map);
    case N_CAT:
        for (int kid : node.kids)
        {
            if (!FirstBytes(kid, map))
                return false;
        }
        return true;
    case N_ALT:
    {
        bool empty = false;
        for (int kid : node.kids)
            empty = FirstBytes(kid, map) || empty;
        return empty;
    }
    case N_REPEAT:
        return FirstBytes(node.kids[0], map) || node.value == 0;
    }
    return true;
}

int Compiler::RequiredByte(int index) const
{
    const Node& node = m_nodes[static_cast<size_t>(index)];
    switch (node.type)
    {
    case N_CHAR:
        return static_cast<unsigned char>(node.value);
    case N_GROUP:
        return RequiredByte(node.kids[0]);
    case N_CAT:
        // The last one: a failing search usually misses the end of a pattern.
        for (size_t i = node.kids.size(); i-- > 0;)
        {
            const int byte = RequiredByte(node.kids[i]);
            if (byte >= 0)
                return byte;
        }
        return -1;
    case N_REPEAT:
        return node.value > 0 ? RequiredByte(node.kids[0]) : -1;
    default:
        return -1;
    }
}

// Where every match of the node must begin: at a line start, at the text start, or
// anywhere.
int Compiler::Anchor(int index) const
{
    using P = vekPattern::Program;
    const Node& node = m_nodes[static_cast<size_t>(index)];
    switch (node.type)
    {
    case N_ASSERT:
        return node.value == OP_BOL ? P::ANCHOR_LINE : node.value == OP_TEXTBEG ? P::ANCHOR_TEXT : P::ANCHOR_NONE;
    case N_GROUP:
        return Anchor(node.kids[0]);
    case N_CAT:
        return node.kids.empty() ? P::ANCHOR_NONE : Anchor(node.kids[0]);
    case N_ALT:
    {
        int anchor = P::ANCHOR_TEXT;
        for (int kid : node.kids)
            anchor = std::min(anchor, Anchor(kid));
        return anchor;
    }
    case N_REPEAT:
        return node.value > 0 ? Anchor(node.kids[0]) : P::ANCHOR_NONE;
    default:
        return P::ANCHOR_NONE;
    }
}

int Compiler::Add(uint8_t op, int32_t arg)
{
    m_program.code.push_back(Inst{op, 0, 0, -1, 0, arg, 0});
    m_program.instLoop.push_back(m_loop);
    return static_cast<int>(m_program.code.size()) - 1;
}

void Compiler::EnterLoop(int mark)
{
    const int depth = m_loop >= 0 ? m_program.loops[static_cast<size_t>(m_loop)].depth + 1 : 1;
    m_program.loops.push_back(vekPattern::Program::Loop{mark, m_loop, depth});
    m_loop = static_cast<int>(m_program.loops.size()) - 1;
}

void Compiler::LeaveLoop()
{
    m_loop = m_program.loops[static_cast<size_t>(m_loop)].parent;
}

// Gives each instruction depth + 1 state keys, one for each count of enclosing loops
// whose turn began at the current position.
void Compiler::NumberStates()
{
    vekPattern::Program& program = m_program;
    program.keyBase.resize(program.code.size());
    int64_t next = 0;
    for (size_t pc = 0; pc < program.code.size(); ++pc)
    {
        program.keyBase[pc] = static_cast<int32_t>(next);
        const int loop = program.instLoop[pc];
        const int depth = loop >= 0 ? program.loops[static_cast<size_t>(loop)].depth : 0;
        next += 1 + depth;
        program.maxLoopDepth = std::max(program.maxLoopDepth, depth);
    }
    program.keyCount = next;
}

void Compiler::Emit(int index)
{
    std::vector<Inst>& code = m_program.code;
    const Node& node = m_nodes[static_cast<size_t>(index)];
    switch (node.type)
    {
    case N_CHAR: Add(OP_CHAR, node.value); break;
    case N_ANY: Add(OP_ANY); break;
    case N_SET: Add(OP_SET, node.value); break;
    case N_WORD: Add(OP_WORD); break;
    case N_NOTWORD: Add(OP_NOTWORD); break;
    case N_BACKREF:
        Add(OP_BACKREF, node.value);
        m_program.hasBackReference = true;
        break;
    case N_ASSERT: Add(static_cast<uint8_t>(node.value)); break;
    case N_GROUP:
        if (node.value >= 1 && node.value < vekPattern::REGISTER_COUNT)
        {
            Add(OP_SAVE, 2 * node.value);
            Emit(node.kids[0]);
            Add(OP_SAVE, 2 * node.value + 1);
        }
        else
            Emit(node.kids[0]);
        break;
    case N_CAT:
    {
        // Runs of plain characters become one string comparison.
        size_t i = 0;
        while (i < node.kids.size())
        {
            size_t run = i;
            while (run < node.kids.size() && m_nodes[static_cast<size_t>(node.kids[run])].type == N_CHAR && run - i < 65535)
                ++run;
            if (run - i >= 2)
            {
                const int at = Add(OP_STRING, static_cast<int32_t>(m_program.literals.size()));
                for (size_t k = i; k < run; ++k)
                    m_program.literals.push_back(static_cast<unsigned char>(m_nodes[static_cast<size_t>(node.kids[k])].value));
                code[static_cast<size_t>(at)].length = static_cast<uint16_t>(run - i);
                i = run;
            }
            else
                Emit(node.kids[i++]);
        }
        break;
    }
    case N_ALT:
    {
        std::vector<int> exits;
        for (size_t i = 0; i < node.kids.size(); ++i)
        {
            if (i + 1 < node.kids.size())
            {
                const int split = Add(OP_SPLIT);
                Emit(node.kids[i]);
                exits.push_back(Add(OP_JMP));
                code[static_cast<size_t>(split)].arg = static_cast<int32_t>(code.size());
            }
            else
                Emit(node.kids[i]);
        }
        for (int at : exits)
            code[static_cast<size_t>(at)].arg = static_cast<int32_t>(code.size());
        break;
    }
    case N_REPEAT:
    {
        const Node& child = m_nodes[static_cast<size_t>(node.kids[0])];
        if (IsSingleCharacter(child.type))
        {
            static const uint8_t ops[] = {OP_CHAR, OP_ANY, OP_SET, OP_WORD, OP_NOTWORD};
            const int at = Add(OP_REPEAT, child.value);
            Inst& repeat = code[static_cast<size_t>(at)];
            repeat.kind = ops[child.type];
            repeat.length = static_cast<uint16_t>(node.value);
            repeat.arg2 = node.max;
            break;
        }
        // A body that can match nothing is left after an empty turn, so loops end.
        unsigned char scratch[256] = {};
        const bool canBeEmpty = FirstBytes(node.kids[0], scratch);
        const int mark = canBeEmpty && node.max != 1 ? m_program.markCount++ : -1;
        if (node.max == 1)
        {
            const int split = Add(OP_SPLIT);
            Emit(node.kids[0]);
            code[static_cast<size_t>(split)].arg = static_cast<int32_t>(code.size());
        }
        else if (node.value == 0)
        {
            const int loop = Add(OP_SPLIT);
            if (mark >= 0)
            {
                Add(OP_MARK, mark);
                EnterLoop(mark);
            }
            Emit(node.kids[0]);
            const int check = mark >= 0 ? Add(OP_CHECK, mark) : -1;
            if (mark >= 0)
                LeaveLoop();
            Add(OP_JMP, loop);
            const int32_t exit = static_cast<int32_t>(code.size());
            code[static_cast<size_t>(loop)].arg = exit;
            if (check >= 0)
                code[static_cast<size_t>(check)].arg2 = exit;
        }
        else
        {
            const int top = static_cast<int>(code.size());
            if (mark >= 0)
            {
                Add(OP_MARK, mark);
                EnterLoop(mark);
            }
            Emit(node.kids[0]);
            const int check = mark >= 0 ? Add(OP_CHECK, mark) : -1;
            if (mark >= 0)
                LeaveLoop();
            Add(OP_SPLITBACK, top);
            if (check >= 0)
                code[static_cast<size_t>(check)].arg2 = static_cast<int32_t>(code.size());
        }
        break;
    }
    }
}

int Compiler::Compile()
{
    const int root = ParseAlternatives();
    if (root < 0)
        return m_error;
    if (m_p < m_end) // only a "\)" with no group open stops the top level early
        return vekPattern::PATTERN_UNMATCHED_CLOSE;

    Emit(root);
    Add(OP_MATCH);
    std::vector<Inst>& code = m_program.code;
    // Nominal program size: three bytes an instruction, one a literal byte, 32 a set.
    const size_t bytes = 3 * code.size() + m_program.literals.size() + m_program.sets.size();
    if (bytes > static_cast<size_t>(MAX_PROGRAM_BYTES))
        return vekPattern::PATTERN_TOO_BIG;

    for (size_t pc = 0; pc + 1 < code.size(); ++pc)
    {
        Inst& in = code[pc];
        if (in.op != OP_REPEAT)
            continue;
        const Inst& next = code[pc + 1];
        if (next.op == OP_CHAR)
            in.follow = static_cast<int16_t>(static_cast<unsigned char>(next.arg));
        else if (next.op == OP_STRING)
            in.follow = m_program.literals[static_cast<size_t>(next.arg)];
    }

    m_program.canMatchEmpty = FirstBytes(root, m_program.firstMap);
    m_program.anchor = Anchor(root);
    m_program.requiredByte = RequiredByte(root);
    int count = 0;
    for (int c = 0; c < 256; ++c)
    {
        if (m_program.firstMap[c])
        {
            ++count;
            m_program.firstByte = c;
        }
    }
    if (count != 1)
        m_program.firstByte = -1;
    m_program.marks.assign(static_cast<size_t>(std::max(m_program.markCount, 1)), 0);
    NumberStates();
    m_program.stack.resize(INITIAL_STACK_BYTES / sizeof(Frame));
    return vekPattern::PATTERN_OK;
}

} // namespace

vekPattern::vekPattern()
{
    WordTable();
    ClearRegisters();
}

vekPattern::vekPattern(const char* pattern)
    : vekPattern()
{
    if (pattern && *pattern)
        SetPattern(pattern);
}

vekPattern::vekPattern(const vekPattern& other)
    : vekPattern()
{
    if (other.IsSet())
        SetPattern(other.m_source);
}

vekPattern& vekPattern::operator=(const vekPattern& other)
{
    if (&other != this)
    {
        const vekString source(other.m_source);
        SetPattern(source);
        ClearRegisters();
        m_matched.Reset();
        m_matchLength = -1;
    }
    return *this;
}

vekPattern::~vekPattern()
{
    delete m_program;
}

int vekPattern::SetPattern(const char* pattern)
{
    // "\t" becomes a tab before compiling.
    const char* text = pattern ? pattern : "";
    const int length = static_cast<int>(std::strlen(text));
    vekString source = vekString::WithRoom(length);
    if (length > 0)
    {
        char* out = source.GetBuffer();
        int n = 0;
        for (int i = 0; i < length; ++i)
        {
            if (text[i] == '\\' && text[i + 1] == 't')
            {
                out[n++] = '\t';
                ++i;
            }
            else
                out[n++] = text[i];
        }
        source.ReleaseBuffer(n);
    }
    m_source = source;

    delete m_program;
    m_program = nullptr;
    try
    {
        auto program = std::make_unique<Program>(); // freed by any throw while compiling
        program->word = WordTable();
        Compiler compiler(reinterpret_cast<const unsigned char*>(m_source.GetString()), m_source.Length(), *program);
        m_error = compiler.Compile();
        if (m_error == PATTERN_OK)
            m_program = program.release();
    }
    catch (const std::bad_alloc&)
    {
        m_error = PATTERN_NO_MEMORY;
    }
    return m_error;
}

const char* vekPattern::GetErrorText(int code)
{
    switch (code)
    {
    case PATTERN_OK: return "";
    case PATTERN_EMPTY: return "pattern was NULL, or empty";
    case PATTERN_NO_MEMORY: return "ran out of memory";
    case PATTERN_INVALID: return "the pattern was invalid";
    case PATTERN_UNMATCHED_OPEN: return "unmatched open bracket";
    case PATTERN_UNMATCHED_CLOSE: return "unmatched close bracket";
    case PATTERN_ENDED_TOO_SOON: return "pattern ended too soon";
    case PATTERN_TOO_DEEP: return "too many nested pattern levels";
    case PATTERN_TOO_BIG: return "the pattern was too big";
    case PATTERN_NO_SYNTAX_TABLE: return "pattern failed to initialise syntax table";
    case PATTERN_NO_COPY: return "cannot copy pattern for some reason";
    case PATTERN_NESTED_TOO_DEEP: return "repetitions nested too deeply";
    default: return "This should have asserted";
    }
}

void vekPattern::ClearRegisters()
{
    for (int n = 0; n < REGISTER_COUNT; ++n)
    {
        m_starts[n] = UNSET;
        m_ends[n] = UNSET;
    }
}

bool vekPattern::Match(const vekString& text)
{
    return Match(text.GetString(), text.Length());
}

bool vekPattern::Match(const char* text)
{
    const char* s = text ? text : "";
    return Match(s, static_cast<int>(std::strlen(s)));
}

bool vekPattern::Match(const char* text, int length)
{
    if (!Search(text, length))
    {
        m_matched.Reset();
        return false;
    }
    // The matched text is copied, not shared, so the caller's text stays its own to change.
    const char* own = m_matched.GetString();
    if (text > own && text <= own + m_matched.Length())
        m_matched = vekString(text, length); // a text inside the kept one: copy it before replacing that
    else
        m_matched.Assign(text, length);
    return true;
}

bool vekPattern::Search(const char* text, int length)
{
    ClearRegisters();
    m_matchLength = -1;
    if (!m_program)
        return false;

    Program& program = *m_program;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    for (int32_t& slot : program.slots)
        slot = UNSET;
    program.BeginSearch(length, m_memoAfterSteps, m_scanAfterSteps);

    int start = -1;
    int end = -1;
    // Answers true when the search is over (a match, the empty match that ends it, or the
    // matcher's refusal); after a failure pos is the last position known to fail.
    auto attempt = [&](int& pos) {
        const int result = program.Run(s, length, pos);
        if (result == Program::RUN_GAVE_UP)
            return true; // the search is over, without a match
        if (result < 0)
        {
            pos = program.SkipFailed(s, length, pos);
            return false;
        }
        start = pos;
        end = result;
        return true;
    };

    // A text without a byte that every match contains cannot match: one scan decides.
    if (program.requiredByte >= 0 && std::memchr(s, program.requiredByte, static_cast<size_t>(length)) == nullptr)
        return false;

    try
    {
        bool found = false;
        if (program.anchor == Program::ANCHOR_TEXT)
        {
            int pos = 0;
            found = attempt(pos);
        }
        else if (program.anchor == Program::ANCHOR_LINE)
        {
            int pos = 0;
            for (;;)
            {
                if ((program.canMatchEmpty || (pos < length && program.firstMap[s[pos]])) && attempt(pos))
                {
                    found = true;
                    break;
                }
                const void* lineEnd = pos < length ? std::memchr(s + pos, '\n', static_cast<size_t>(length - pos)) : nullptr;
                if (!lineEnd)
                    break;
                pos = static_cast<int>(static_cast<const unsigned char*>(lineEnd) - s) + 1;
            }
        }
        else if (program.canMatchEmpty)
        {
            for (int pos = 0; pos <= length && !found; ++pos)
                found = attempt(pos);
        }
        else if (program.firstByte >= 0)
        {
            int pos = 0;
            while (pos < length && !found)
            {
                const void* at = std::memchr(s + pos, program.firstByte, static_cast<size_t>(length - pos));
                if (!at)
                    break;
                pos = static_cast<int>(static_cast<const unsigned char*>(at) - s);
                found = attempt(pos);
                ++pos;
            }
        }
        else
        {
            for (int pos = 0; pos < length && !found; ++pos)
            {
                if (program.firstMap[s[pos]])
                    found = attempt(pos);
            }
        }
        if (!found || program.refused)
            return false;
        if (program.gaveUp)
        {
            m_matchLength = MATCH_GAVE_UP;
            return false;
        }
    }
    catch (const std::bad_alloc&)
    {
        m_matchLength = -2;
        return false;
    }

    m_matchLength = end - start;
    if (end == start) // the first success is empty: no match
        return false;
    for (int n = 1; n < REGISTER_COUNT; ++n)
    {
        m_starts[n] = program.slots[2 * n];
        m_ends[n] = program.slots[2 * n + 1];
    }
    m_starts[0] = start;
    m_ends[0] = end;
    return true;
}

int64_t vekPattern::GetSearchSteps() const
{
    return m_program ? m_program->steps : 0;
}

bool vekPattern::HasRegister(int n) const
{
    return n >= 0 && n < REGISTER_COUNT && m_starts[n] != UNSET && m_ends[n] != UNSET && m_starts[n] < m_ends[n];
}

vekString vekPattern::GetRegister(int n) const
{
    vekString text;
    if (HasRegister(n) && m_ends[n] <= m_matched.Length())
        text.Assign(m_matched.GetString() + m_starts[n], m_ends[n] - m_starts[n]); // zero bytes too
    return text;
}

bool vekPattern::GetRegister(int n, vekString& out) const
{
    if (n >= 0 && n < REGISTER_COUNT && m_starts[n] == m_ends[n])
    {
        out.Reset();
        return true;
    }
    if (HasRegister(n))
    {
        out = GetRegister(n);
        return true;
    }
    out.Reset();
    return false;
}

int vekPattern::CountRegisters() const
{
    int count = 0;
    for (int n = 1; n < REGISTER_COUNT; ++n)
    {
        if (HasRegister(n))
            ++count;
    }
    return count;
}

vekString vekPattern::ConcatRegisters() const
{
    vekString result;
    for (int n = 1; n < REGISTER_COUNT && HasRegister(n); ++n)
    {
        if (m_ends[n] <= m_matched.Length())
            result.Append(m_matched.GetString() + m_starts[n], m_ends[n] - m_starts[n]);
    }
    return result;
}

void vekPattern::GetRegisters(vekStringList& list) const
{
    list.RemoveAll();
    for (int n = 1; n < REGISTER_COUNT; ++n)
    {
        if (HasRegister(n))
            list.Add(GetRegister(n));
    }
}
