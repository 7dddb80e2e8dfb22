/*
 * Catches fatal signals, hands a CrashInfo to the installed filter and then lets the signal's
 * default action end the process. A filter can make its report by calling CreateReportFile,
 * WriteReport and CloseReportFile in that order. Since the heap may be damaged or locked at that
 * moment, text is built in fixed buffers and sent out with plain write calls. The first thread to
 * fail claims g_reportingThread, which is never released, so one thread reports and the others
 * wait for the end.
 */
#include "plCrashHandler.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace platform {

namespace {

const int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

std::atomic<CrashHandler::Filter> g_filter{nullptr};
// Entry i holds the action that kSignals[i] had before Install, so both arrays must keep the same
// order.
struct sigaction g_previous[kSignalCount];
bool g_installed = false;
// The thread that writes a report; 0 while none does.
std::atomic<long> g_reportingThread{0};
// The installing thread's own stack for the handler, taken before anything fails.
alignas(16) char g_handlerStack[64 * 1024];

// Joins texts into a fixed buffer, cutting what does not fit.
class FixedText
{
public:
    FixedText(char* buffer, std::size_t size) : m_buffer(buffer), m_size(size) { Terminate(); }

    FixedText& operator<<(const char* text)
    {
        // One byte is kept for the terminator: a buffer of 4 takes "abc" from "abcdef". A null
        // text adds nothing, and a size of 0 is never written to.
        while (text != nullptr && *text != 0 && m_used + 1 < m_size)
            m_buffer[m_used++] = *text++;
        Terminate();
        return *this;
    }
    // Zero-padded decimal of at least `width` digits.
    FixedText& Decimal(unsigned long long value, int width)
    {
        char digits[24];
        int n = 0;
        // Digits come out lowest first and are reversed below: 7 with width 2 collects "7", "0"
        // and becomes "07". The loop runs at least once so that 0 prints a digit; 24 places are
        // enough for the 20 digits of a 64-bit value.
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0 && n < 24);
        while (n < width && n < 24)
            digits[n++] = '0';
        char text[25];
        for (int i = 0; i < n; ++i)
            text[i] = digits[n - 1 - i];
        text[n] = 0;
        return *this << text;
    }
    std::size_t Length() const { return m_used; }
    void Truncate(std::size_t length)
    {
        if (length < m_used)
            m_used = length;
        Terminate();
    }

private:
    char* m_buffer;
    std::size_t m_size;
    std::size_t m_used = 0;

    void Terminate()
    {
        if (m_size > 0)
            m_buffer[m_used < m_size ? m_used : m_size - 1] = 0;
    }
};

// Buffered text output to a descriptor without the heap.
class ReportWriter
{
public:
    explicit ReportWriter(int fd) : m_fd(fd) {}
    // Sends what is still buffered; the descriptor stays open and belongs to the caller.
    ~ReportWriter() { Flush(); }

    ReportWriter& operator<<(const char* text)
    {
        while (text != nullptr && *text != 0) {
            if (m_used == sizeof m_buffer)
                Flush();
            m_buffer[m_used++] = *text++;
        }
        return *this;
    }
    ReportWriter& Decimal(long long value)
    {
        char text[24];
        FixedText out(text, sizeof text);
        if (value < 0)
            out << "-";
        // Subtracting in unsigned arithmetic gives the magnitude even of the lowest long long,
        // whose plain negation would overflow.
        out.Decimal(value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value), 1);
        return *this << text;
    }
    ReportWriter& Hex(unsigned long long value)
    {
        char text[19] = "0x";
        // Takes four bits at a time from the top, shifting by 60 down to 0, so the width is fixed:
        // 255 prints as 0x00000000000000ff.
        for (int i = 0; i < 16; ++i)
            text[2 + i] = "0123456789abcdef"[(value >> (60 - 4 * i)) & 0xF];
        text[18] = 0;
        return *this << text;
    }
    void Flush()
    {
        std::size_t done = 0;
        // A write may take only part of the data or be interrupted by a signal, so it goes on from
        // where it stopped. After any other failure the rest is dropped, which keeps a full disk
        // from blocking the report.
        while (done < m_used) {
            const ssize_t n = write(m_fd, m_buffer + done, m_used - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        m_used = 0;
    }

private:
    int m_fd;
    char m_buffer[1024];
    std::size_t m_used = 0;
};

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV (invalid memory access)";
    case SIGBUS:
        return "SIGBUS (bus error)";
    case SIGILL:
        return "SIGILL (illegal instruction)";
    case SIGFPE:
        return "SIGFPE (arithmetic fault)";
    case SIGABRT:
        return "SIGABRT (abort)";
    case SIGSYS:
        return "SIGSYS (bad system call)";
    default:
        return "signal";
    }
}

void WriteRegisters(ReportWriter& out, const void* context)
{
    if (context == nullptr)
        return;
    const ucontext_t* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    static const struct { const char* name; int index; } kRegisters[] = {
        {"rip", REG_RIP}, {"rsp", REG_RSP}, {"rbp", REG_RBP}, {"eflags", REG_EFL}, {"rax", REG_RAX},
        {"rbx", REG_RBX}, {"rcx", REG_RCX}, {"rdx", REG_RDX}, {"rsi", REG_RSI}, {"rdi", REG_RDI},
        {"r8", REG_R8},   {"r9", REG_R9},   {"r10", REG_R10}, {"r11", REG_R11}, {"r12", REG_R12},
        {"r13", REG_R13}, {"r14", REG_R14}, {"r15", REG_R15},
    };
    out << "Registers:\n";
    for (const auto& r : kRegisters) {
        out << "  " << r.name << " ";
        out.Hex(static_cast<unsigned long long>(uc->uc_mcontext.gregs[r.index])) << "\n";
    }
#elif defined(__aarch64__)
    out << "Registers:\n  pc ";
    out.Hex(uc->uc_mcontext.pc) << "\n  sp ";
    out.Hex(uc->uc_mcontext.sp) << "\n";
    for (int i = 0; i < 31; ++i) {
        out << "  x";
        out.Decimal(i) << " ";
        out.Hex(uc->uc_mcontext.regs[i]) << "\n";
    }
#else
    (void)uc;
#endif
}

// Copies a file of the system (as /proc/self/maps) into the report.
void CopyFile(ReportWriter& out, const char* path, int fd)
{
    // The copy goes straight to the descriptor, so buffered text must leave first or it would land
    // after the file's contents.
    out.Flush();
    const int source = open(path, O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(source, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        ssize_t done = 0;
        while (done < n) {
            const ssize_t w = write(fd, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                break;
            done += w;
        }
    }
    close(source);
}

// The local time as "YYYYMMDDhhmmss", or "YYYY-MM-DD hh:mm:ss" with separators.
void AppendLocalTime(FixedText& text, bool separators)
{
    const time_t now = time(nullptr);
    struct tm local{};
    localtime_r(&now, &local);
    // struct tm counts years from 1900 and months from 0: 124 and 2 become 2024 and 03.
    const int parts[] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    const char* const before[] = {"", "-", "-", " ", ":", ":"};
    for (int i = 0; i < 6; ++i) {
        if (separators)
            text << before[i];
        text.Decimal(static_cast<unsigned long long>(parts[i]), i == 0 ? 4 : 2);
    }
}

void RestoreDefault(int signal)
{
    struct sigaction standard{};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
}

void OnFatalSignal(int signal, siginfo_t* info, void* context)
{
    const long self = syscall(SYS_gettid);
    long expected = 0;
    // On failure the exchange stores the holder's thread id in expected, which tells a second
    // fault in the reporting thread from a fault in another one.
    if (!g_reportingThread.compare_exchange_strong(expected, self)) {
        if (expected == self) {
            // A fault while reporting: end at once.
            RestoreDefault(signal);
            // The signal is blocked while its handler runs, so this one stays pending and ends the
            // process on return.
            raise(signal);
            return;
        }
        // Another thread reports; the program ends when it is done.
        for (;;)
            pause();
    }
    // A report that hangs (on a lock the faulting code held) must not keep the program alive.
    RestoreDefault(SIGALRM);
    // The default action of SIGALRM ends the process, so a filter has 30 seconds; a handler set by
    // the program would defeat that and is removed first.
    alarm(30);

    if (CrashHandler::Filter filter = g_filter.load()) {
        CrashInfo crash;
        crash.signal = signal;
        crash.context = context;
        if (info != nullptr) {
            crash.code = info->si_code;
            // Only a fault carries an address here; for an abort the same storage holds details of
            // the sender.
            if (signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE)
                crash.address = info->si_addr;
        }
        filter(&crash);
    }
    // Dispositions are shared by the whole process. Restoring this one before the filter has
    // finished would let the same fault in another thread end the program in the middle of the
    // report.
    RestoreDefault(signal);
    // A fault comes back by itself when its instruction runs again; a signal that was sent
    // (kill, raise, abort) is sent again.
    if (info == nullptr || info->si_code <= 0)
        raise(signal);
}

} // namespace

bool CrashHandler::Install(Filter filter)
{
    // A null filter uninstalls and gives back the earlier actions. g_installed is a plain bool, so
    // calls to Install must not overlap.
    if (filter == nullptr) {
        g_filter = nullptr;
        if (g_installed) {
            for (int i = 0; i < kSignalCount; ++i)
                sigaction(kSignals[i], &g_previous[i], nullptr);
            g_installed = false;
        }
        return true;
    }
    // Loads what the backtrace needs now, not in the middle of a fault.
    void* frames[2];
    backtrace(frames, 2);
    // Stored before the handlers are set, so the first signal caught already finds it.
    g_filter = filter;
    // A second call only swaps the filter. Installing again would save our own handler in
    // g_previous and lose the program's earlier actions.
    if (g_installed)
        return true;

    // After a stack overflow the normal stack has no room for a handler. The alternate stack
    // counts for the calling thread only; threads without one run the handler on their own stack.
    stack_t stack{};
    stack.ss_sp = g_handlerStack;
    stack.ss_size = sizeof g_handlerStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) {
        // All or nothing: if one signal is refused, those already taken get their earlier actions
        // back.
        if (sigaction(kSignals[i], &action, &g_previous[i]) != 0) {
            for (int j = 0; j < i; ++j)
                sigaction(kSignals[j], &g_previous[j], nullptr);
            g_filter = nullptr;
            return false;
        }
    }
    g_installed = true;
    return true;
}

int CrashHandler::CreateReportFile(const char* folder, const char* prefix, const char* suffix, char* path,
                                   std::size_t size)
{
    char name[PATH_MAX];
    FixedText text(name, sizeof name);
    if (folder == nullptr || *folder == 0) {
        folder = std::getenv("TMPDIR");
        if (folder == nullptr || *folder == 0)
            folder = "/tmp";
    }
    text << folder;
    // The folder can't be empty here because of the fallbacks above, so the index is valid; "/"
    // gets no second slash.
    if (folder[std::strlen(folder) - 1] != '/')
        text << "/";
    text << prefix;
    AppendLocalTime(text, false);
    const std::size_t stem = text.Length();

    int fd = -1;
    // Reports made within the same second differ by number: the first name has none, the next ends
    // in _2, up to _999. Each try cuts the text back to the stem first.
    for (int n = 1; n <= 999 && fd < 0; ++n) {
        text.Truncate(stem);
        if (n > 1)
            text << "_";
        if (n > 1)
            text.Decimal(static_cast<unsigned long long>(n), 1);
        text << suffix;
        // O_EXCL makes creation fail when the name exists, even as a link, so two processes can't
        // share a report. Mode 0600 lets only the owner read the memory details.
        fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        // Any other error, such as a missing folder, would come back for every number.
        if (fd < 0 && errno != EEXIST)
            break;
    }
    // The caller's path is terminated in any case: empty on failure, cut short if the buffer is
    // too small.
    if (path != nullptr && size > 0) {
        FixedText out(path, size);
        if (fd >= 0)
            out << name;
    }
    return fd;
}

void CrashHandler::WriteReport(int fd, const CrashInfo* info)
{
    if (fd < 0)
        return;
    ReportWriter out(fd);
    out << "Crash report\nTime: ";
    char stamp[32];
    FixedText when(stamp, sizeof stamp);
    AppendLocalTime(when, true);
    out << stamp << "\n";

    char program[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    // readlink adds no terminator, so a byte was held back for it; a failed call leaves an empty
    // name.
    program[length > 0 ? length : 0] = 0;
    out << "Program: " << program << "\nProcess: ";
    out.Decimal(getpid()) << "\nThread: ";
    out.Decimal(syscall(SYS_gettid)) << "\n";

    if (info == nullptr) {
        out << "Signal: none, report written on request\n";
    } else {
        out << "Signal: ";
        out.Decimal(info->signal) << " " << SignalName(info->signal) << ", code ";
        out.Decimal(info->code) << "\n";
        // A null address prints no line, whether the signal carried none or the access was to
        // address 0.
        if (info->address != nullptr) {
            out << "Address: ";
            out.Hex(reinterpret_cast<uintptr_t>(info->address)) << "\n";
        }
        WriteRegisters(out, info->context);
    }

    out << "Backtrace:\n";
    // backtrace_symbols_fd writes directly to the descriptor, so the text before it must go first.
    // That also saves the header should the stack walk itself fail.
    out.Flush();
    void* frames[64];
    const int count = backtrace(frames, 64);
    // Unlike backtrace_symbols, this variant does not call malloc, which could hang if the fault
    // came inside the allocator.
    backtrace_symbols_fd(frames, count, fd);

    // The map shows where each module was loaded, so the raw backtrace addresses can be matched to
    // one later.
    out << "Memory map:\n";
    CopyFile(out, "/proc/self/maps", fd);
    out.Flush();
}

void CrashHandler::CloseReportFile(int fd)
{
    if (fd < 0)
        return;
    // Waits until the data has reached storage, as the process is usually about to end.
    fsync(fd);
    close(fd);
}

} // namespace platform
