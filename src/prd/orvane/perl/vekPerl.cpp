#include "vekPerl.h"

#include "vekErrorMGR.h"

#include "plDynamicLibrary.h"
#include "plMessageLoop.h"
#include "plProcess.h"
#include "plProgramPlace.h"
#include "plThread.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <locale.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

// The embedding library's headers come last: they define many short macros.
#define PERL_NO_GET_CONTEXT
// The library's order, not the alphabet's.
// clang-format off
#include <EXTERN.h>
#include <perl.h>
#include <perliol.h>
#include <XSUB.h>
// clang-format on

EXTERN_C void boot_DynaLoader(pTHX_ CV* cv);

namespace {

// The process that set the library up. A script's child (a fork the script made in spite of
// the refusal below, an open of "-|") is another process: when it comes back into the
// program's code it ends at once, as a child of any Perl program ends, and never goes on
// as a copy of the program holding its sockets and its listening ports.
pid_t g_programProcess = 0;

// Gives SIGPIPE the action `to` where it now has the action `from`.
void SwapPipeSignal(void (*from)(int), void (*to)(int))
{
    struct sigaction current
    {
    };
    if (sigaction(SIGPIPE, nullptr, &current) != 0 || current.sa_handler != from)
        return;
    struct sigaction changed
    {
    };
    changed.sa_handler = to;
    sigemptyset(&changed.sa_mask);
    sigaction(SIGPIPE, &changed, nullptr);
}

// The program ignores SIGPIPE (a script's write to a reader that has gone fails with EPIPE); a
// script's child, a command it runs or a copy made by an open of "-|", starts with the signal's
// default action, as a child of any Perl program does.
void DefaultPipeSignalInChild()
{
    SwapPipeSignal(SIG_IGN, SIG_DFL);
}

// SIGPIPE's handling is the whole process's too. The program ignores it (a write to a reader that
// has gone fails with EPIPE where it is made), and while scripts run in it, it hands the signal to
// the script of the thread it reached (PassPipeToScript). A script's change of the handling (its
// DEFAULT, IGNORE or handler set, deleted, made local, or through POSIX::sigaction) would act on
// the whole program, on any of its threads and past the script's line: the next write to a gone
// reader could end the program, or a line's handler would run for the next line. Only the script's
// own %SIG changes; the process keeps the program's action, so a script's DEFAULT leaves its write
// failing with EPIPE as in a Perl program that ignores SIGPIPE. A script's child (another process)
// keeps what the script set.
struct sigaction g_programPipe
{
};
bool g_programPipeKnown = false;

void KeepProgramPipeAction()
{
    if (!g_programPipeKnown || (g_programProcess != 0 && getpid() != g_programProcess))
        return;
    sigaction(SIGPIPE, &g_programPipe, nullptr);
}

void EndIfForkedChild(int status)
{
    if (g_programProcess == 0 || getpid() == g_programProcess)
        return;
    // What the child printed reaches its reader (an open of "-|" reads it), as at a Perl
    // program's end: its handles are flushed before it ends.
    dTHX;
    if (my_perl != nullptr)
        PerlIO_flush(nullptr);
    _exit(status & 0xff);
}

// The message of the last die of a script that no eval caught, on the thread that ran it.
thread_local std::string t_failure;

// Why a script's fork, exec and POSIX::_exit are refused. A child would be a copy of the whole
// program keeping its sockets and ports, its exit going on running the program; exec would
// replace the whole program, its sockets and ports passing to the other program; POSIX::_exit
// would end the whole program at once, where exit ends only the script.
const char kForkRefused[] = "fork is not available to scripts run inside the program (a child would be a copy of the "
                            "whole program); run a separate program with system or an open of a command instead";
const char kExecRefused[] = "exec is not available to scripts run inside the program (it would replace the whole "
                            "program); run a separate program with system or an open of a command instead";
const char kImmediateExitRefused[] = "POSIX::_exit is not available to scripts run inside the program (it would end "
                                     "the whole program); use exit to end the script";
// A raw system call, a core dump, POSIX::abort and a signal to the program itself would fork,
// end or abort the whole program just as well.
const char kSyscallRefused[] = "syscall is not available to scripts run inside the program (a raw system call could "
                               "fork, replace or end the whole program)";
const char kDumpRefused[] = "dump is not available to scripts run inside the program (it would abort the whole "
                            "program); use die or exit to end the script";
const char kAbortRefused[] = "POSIX::abort is not available to scripts run inside the program (it would abort the "
                             "whole program); use die or exit to end the script";
// A thread of the script's would be a copy of the line's copy that Perl makes itself (its CLONE
// methods unguarded), running beside the program past its line and the program's stop.
const char kThreadsRefused[] = "threads are not available to scripts run inside the program (a thread would be a "
                               "copy of the script running beside the program, past its line); do the work in the "
                               "line's run, or run a separate program with system";
const char kKillRefused[] = "kill is not available to scripts run inside the program for a signal to the program "
                            "itself, its process group or every process (it would end the whole program); signal "
                            "only processes the script started";

// The program's own signals: SIGINT, SIGTERM and SIGHUP stop it through its clean end, and
// SIGCHLD tells it of its own children's ends, whose status it waits for. Their handling is the
// whole process's: a script's handler, IGNORE or DEFAULT would take the program's stop away (or
// end it without its clean end), or run a handler of the script on another thread of the
// program. Other signals, SIGALRM and SIGPIPE among them, reach only the script.
bool IsProgramSignal(IV number)
{
    return number == SIGINT || number == SIGTERM || number == SIGHUP || number == SIGCHLD;
}

[[noreturn]] void RefuseSignal(pTHX_ const char* name)
{
    Perl_croak(aTHX_ "changing $SIG{%s} is not available to scripts run inside the program (the handling of this "
                     "signal is the program's own: it stops the program or tells it of its children); handle other "
                     "signals",
               name);
}

const char kSigactionRefused[] = "POSIX::sigaction of SIGINT, SIGTERM, SIGHUP or SIGCHLD is not available to scripts "
                                 "run inside the program (the handling of these signals is the program's own)";
const char kGroupRefused[] = "%s is not available to scripts run inside the program (it would move the whole program "
                             "out of its process group or session, away from the signals of its terminal)";

XS(RefuseFork)
{
    dXSARGS;
    PERL_UNUSED_VAR(items);
    PERL_UNUSED_VAR(cv);
    Perl_croak(aTHX_ "%s", kForkRefused);
    XSRETURN_EMPTY;
}

XS(RefuseExec)
{
    dXSARGS;
    PERL_UNUSED_VAR(items);
    PERL_UNUSED_VAR(cv);
    Perl_croak(aTHX_ "%s", kExecRefused);
    XSRETURN_EMPTY;
}

XS(RefuseImmediateExit)
{
    dXSARGS;
    PERL_UNUSED_VAR(items);
    PERL_UNUSED_VAR(cv);
    Perl_croak(aTHX_ "%s", kImmediateExitRefused);
    XSRETURN_EMPTY;
}

XS(RefuseAbort)
{
    dXSARGS;
    PERL_UNUSED_VAR(items);
    PERL_UNUSED_VAR(cv);
    Perl_croak(aTHX_ "%s", kAbortRefused);
    XSRETURN_EMPTY;
}

XS(RefuseSetsid)
{
    dXSARGS;
    PERL_UNUSED_VAR(items);
    PERL_UNUSED_VAR(cv);
    Perl_croak(aTHX_ kGroupRefused, "POSIX::setsid");
    XSRETURN_EMPTY;
}

XS(RefuseSetpgid)
{
    dXSARGS;
    PERL_UNUSED_VAR(items);
    PERL_UNUSED_VAR(cv);
    Perl_croak(aTHX_ kGroupRefused, "POSIX::setpgid");
    XSRETURN_EMPTY;
}

// POSIX::sigprocmask and POSIX::sigsuspend as loaded, called by the stand-ins below.
XSUBADDR_t g_posixSigprocmask = nullptr;
XSUBADDR_t g_posixSigsuspend = nullptr;

// True once this thread's run was told that its mask kept the program's stop signals.
thread_local bool t_maskNoted = false;

// Stack entry `at`, when it is a POSIX::SigSet holding one of the program's stop signals, is
// replaced by a copy without them: a thread of the program that blocked them would hold its
// read or wait through the stop (the kernel hands the signal to another thread). The run is
// told once, as a warning naming its line.
void LeaveStopSignalsOut(pTHX_ SV** at)
{
    SV* const given = *at;
    if (!SvROK(given) || !sv_derived_from(given, "POSIX::SigSet"))
        return;
    STRLEN length = 0;
    const char* const bytes = SvPV(SvRV(given), length);
    if (length < sizeof(sigset_t))
        return;
    SV* const copy = newSVpvn(bytes, length);
    auto* const set = reinterpret_cast<sigset_t*>(SvPVX(copy));
    bool held = false;
    for (const int stop : {SIGINT, SIGTERM, SIGHUP})
    {
        held = held || sigismember(set, stop) == 1;
        sigdelset(set, stop);
    }
    if (!held)
    {
        SvREFCNT_dec(copy);
        return;
    }
    *at = sv_bless(sv_2mortal(newRV_noinc(copy)), SvSTASH(SvRV(given)));
    if (!t_maskNoted)
    {
        t_maskNoted = true;
        Perl_warn(aTHX_ "the program's stop signals (SIGINT, SIGTERM, SIGHUP) stay deliverable: they were left out "
                        "of the signal mask the script set");
    }
}

// POSIX::sigaction as loaded, called by SigactionOrRefuse for what it lets through.
XSUBADDR_t g_posixSigaction = nullptr;

// Stack entry `at`, when it is a POSIX::SigAction whose mask holds one of the program's stop
// signals, is replaced by a copy whose mask leaves them out: its handler would otherwise run, and
// may wait, with them blocked.
void LeaveStopSignalsOutOfAction(pTHX_ SV** at)
{
    SV* const given = *at;
    if (!SvROK(given) || !sv_derived_from(given, "POSIX::SigAction") || SvTYPE(SvRV(given)) != SVt_PVHV)
        return;
    HV* const action = reinterpret_cast<HV*>(SvRV(given));
    SV** const mask = hv_fetchs(action, "MASK", 0);
    if (mask == nullptr)
        return;
    SV* kept = *mask;
    LeaveStopSignalsOut(aTHX_ & kept);
    if (kept == *mask)
        return;
    HV* const copy = newHVhv(action);
    hv_stores(copy, "MASK", SvREFCNT_inc_simple_NN(kept));
    *at = sv_bless(sv_2mortal(newRV_noinc(reinterpret_cast<SV*>(copy))), SvSTASH(SvRV(given)));
}

// A one-shot handler (SA_RESETHAND) for SIGPIPE runs for one SIGPIPE; the later ones take the
// signal's default action, which the program takes as ignored (the write fails with EPIPE). Its
// state is the interpreter's own, so a line's copy starts with what the script's body left: absent
// while no one-shot handler is set, then armed until the handler ran, then spent.
const char kPipeOneShot[] = "Orvane::Script::PipeOneShot";
constexpr IV kPipeOneShotArmed = 1;
constexpr IV kPipeOneShotSpent = 2;

void SetPipeOneShot(pTHX_ bool armed)
{
    if (armed)
        (void)hv_store(PL_modglobal, kPipeOneShot, sizeof kPipeOneShot - 1, newSViv(kPipeOneShotArmed), 0);
    else
        (void)hv_delete(PL_modglobal, kPipeOneShot, sizeof kPipeOneShot - 1, G_DISCARD);
}

// True when `given` is a POSIX::SigAction whose flags make its handler one-shot.
bool IsOneShot(pTHX_ SV* given)
{
    if (!SvROK(given) || !sv_derived_from(given, "POSIX::SigAction") || SvTYPE(SvRV(given)) != SVt_PVHV)
        return false;
    SV** const flags = hv_fetchs(reinterpret_cast<HV*>(SvRV(given)), "FLAGS", 0);
    return flags != nullptr && SvOK(*flags) && (SvIV(*flags) & SA_RESETHAND) != 0;
}

// Before the library runs the handlers of the pending signals: a one-shot SIGPIPE handler takes
// one SIGPIPE, and those after it are dropped.
void SettlePipeOneShot(pTHX)
{
    if (PL_psig_pend == nullptr || PL_psig_pend[SIGPIPE] == 0)
        return;
    SV** const state = hv_fetch(PL_modglobal, kPipeOneShot, sizeof kPipeOneShot - 1, 0);
    if (state == nullptr || !SvIOK(*state))
        return;
    if (SvIVX(*state) == kPipeOneShotArmed)
    {
        PL_psig_pend[SIGPIPE] = 1;
        sv_setiv(*state, kPipeOneShotSpent);
        return;
    }
    PL_psig_pend[SIGPIPE] = 0;
}

// The library's look at its pending signals, one-shot SIGPIPE handlers kept to one run.
void DespatchSignals(pTHX)
{
    SettlePipeOneShot(aTHX);
    Perl_despatch_signals(aTHX);
}

// POSIX::sigaction(signal, new, old): refused when it would set the handling of one of the
// program's own signals; asking for the handling (no new action) is left to it. A new action's
// mask keeps the program's stop signals deliverable.
XS(SigactionOrRefuse)
{
    dXSARGS;
    if (items >= 2 && SvOK(ST(1)) && IsProgramSignal(SvIV(ST(0))))
        Perl_croak(aTHX_ "%s", kSigactionRefused);
    const bool pipe = items >= 2 && SvOK(ST(1)) && SvIV(ST(0)) == SIGPIPE;
    const bool oneShot = pipe && IsOneShot(aTHX_ ST(1));
    if (items >= 2)
        LeaveStopSignalsOutOfAction(aTHX_ & ST(1));
    PUSHMARK(MARK);
    PERL_UNUSED_VAR(sp);
    g_posixSigaction(aTHX_ cv);
    if (!pipe)
        return;
    KeepProgramPipeAction();
    if (SvTRUE(ST(0)))
        SetPipeOneShot(aTHX_ oneShot);
}

// POSIX::sigprocmask(how, set, old): the set blocked or set as the mask keeps the program's stop
// signals deliverable.
XS(SigprocmaskWithoutStops)
{
    dXSARGS;
    if (items >= 2 && SvIV(ST(0)) != SIG_UNBLOCK)
        LeaveStopSignalsOut(aTHX_ & ST(1));
    PUSHMARK(MARK);
    PERL_UNUSED_VAR(sp);
    g_posixSigprocmask(aTHX_ cv);
}

// POSIX::sigsuspend(set): the wait keeps the program's stop signals deliverable.
XS(SigsuspendWithoutStops)
{
    dXSARGS;
    if (items >= 1)
        LeaveStopSignalsOut(aTHX_ & ST(0));
    PUSHMARK(MARK);
    PERL_UNUSED_VAR(sp);
    g_posixSigsuspend(aTHX_ cv);
}

XS(RefuseThreads)
{
    dXSARGS;
    PERL_UNUSED_VAR(items);
    PERL_UNUSED_VAR(cv);
    Perl_croak(aTHX_ "%s", kThreadsRefused);
    XSRETURN_EMPTY;
}

// Makes a global override of a built-in function that the compiler takes.
void OverrideBuiltIn(pTHX_ const char* name, XSUBADDR_t body)
{
    newXS(name, body, __FILE__);
    // The compiler takes a global override only when it counts as imported.
    GV* glob = gv_fetchpv(name, GV_ADD, SVt_PVCV);
    GvIMPORTED_CV_on(glob);
}

// Refuses POSIX::_exit, POSIX::abort, POSIX::setsid and POSIX::setpgid once the script has
// loaded POSIX, POSIX::sigaction for the program's own signals, and the start of a thread
// (threads->create, ->new and async) once it has loaded threads; POSIX::sigprocmask and
// POSIX::sigsuspend leave the program's stop signals out of the masks they set: the loaded
// functions are replaced.
void RefuseImmediateExitIfLoaded(pTHX)
{
    const std::pair<const char*, XSUBADDR_t> refused[] = {{"POSIX::_exit", RefuseImmediateExit},
                                                          {"POSIX::abort", RefuseAbort},
                                                          {"POSIX::setsid", RefuseSetsid},
                                                          {"POSIX::setpgid", RefuseSetpgid},
                                                          {"POSIX::sigaction", SigactionOrRefuse},
                                                          {"threads::create", RefuseThreads},
                                                          {"POSIX::sigprocmask", SigprocmaskWithoutStops},
                                                          {"POSIX::sigsuspend", SigsuspendWithoutStops}};
    for (const auto& [name, body] : refused)
    {
        CV* loaded = get_cv(name, 0);
        if (loaded == nullptr || !CvISXSUB(loaded) || CvXSUB(loaded) == body)
            continue;
        if (body == SigactionOrRefuse)
            g_posixSigaction = CvXSUB(loaded);
        else if (body == SigprocmaskWithoutStops)
            g_posixSigprocmask = CvXSUB(loaded);
        else if (body == SigsuspendWithoutStops)
            g_posixSigsuspend = CvXSUB(loaded);
        CvXSUB(loaded) = body;
    }
}

// The library's DynaLoader::dl_install_xsub, which installs a compiled extension's boot code.
XSUBADDR_t g_installXsub = nullptr;

// Stands in for a sub that DynaLoader::dl_install_xsub installed (an extension's boot code, which
// XSLoader::load and DynaLoader::bootstrap call at once, inside no file's load): runs it, then
// refuses what it may have just defined (threads::create, POSIX::_exit, ...) before the script
// calls it.
XS(RunThenRefuse)
{
    const auto installed = DPTR2FPTR(XSUBADDR_t, CvXSUBANY(cv).any_ptr);
    installed(aTHX_ cv);
    RefuseImmediateExitIfLoaded(aTHX);
}

// DynaLoader::dl_install_xsub, whose installed sub runs through RunThenRefuse.
XS(InstallXsubThenRefuse)
{
    g_installXsub(aTHX_ cv);
    SV* const answer = *PL_stack_sp;
    if (!SvROK(answer) || SvTYPE(SvRV(answer)) != SVt_PVCV)
        return;
    CV* const installed = reinterpret_cast<CV*>(SvRV(answer));
    if (!CvISXSUB(installed) || CvXSUB(installed) == RunThenRefuse)
        return;
    CvXSUBANY(installed).any_ptr = FPTR2DPTR(void*, CvXSUB(installed));
    CvXSUB(installed) = RunThenRefuse;
}

// DynaLoader's boot, after which its dl_install_xsub is the one above.
XS(BootDynaLoader)
{
    boot_DynaLoader(aTHX_ cv);
    CV* const install = get_cv("DynaLoader::dl_install_xsub", 0);
    if (install == nullptr || !CvISXSUB(install) || CvXSUB(install) == InstallXsubThenRefuse)
        return;
    g_installXsub = CvXSUB(install);
    CvXSUB(install) = InstallXsubThenRefuse;
}

// The built-in fork and exec as compiled, however spelt (CORE::exec too, which no override
// reaches): refused.
OP* RefuseForkOp(pTHX)
{
    Perl_croak(aTHX_ "%s", kForkRefused);
    return nullptr;
}

OP* RefuseExecOp(pTHX)
{
    Perl_croak(aTHX_ "%s", kExecRefused);
    return nullptr;
}

OP* RefuseSyscallOp(pTHX)
{
    Perl_croak(aTHX_ "%s", kSyscallRefused);
    return nullptr;
}

OP* RefuseDumpOp(pTHX)
{
    Perl_croak(aTHX_ "%s", kDumpRefused);
    return nullptr;
}

OP* RefuseSetpgrpOp(pTHX)
{
    Perl_croak(aTHX_ kGroupRefused, "setpgrp");
    return nullptr;
}

// True when a signal sent with kill(target) reaches the program: the program itself (its
// process or one of its threads), its process group (0 or the group's negative id) or every
// process (-1).
bool ReachesProgram(IV target)
{
    if (target == 0 || target == -1)
        return true;
    if (target < 0)
        return -target == static_cast<IV>(getpgrp());
    if (target == static_cast<IV>(getpid()))
        return true;
    const std::string thread = "/proc/self/task/" + std::to_string(target);
    return access(thread.c_str(), F_OK) == 0;
}

// True when the arguments of a kill (from mark + 1 to sp: the signal, then the process ids)
// send a signal other than 0 that reaches the program. The signal is read as kill reads it: a
// name (with or without SIG) or a number, a leading minus meaning process groups. What kill
// itself would refuse (an unknown name, an id that is no number) is left to it.
bool SignalsProgram(pTHX_ SV** mark, SV** sp)
{
    if (mark >= sp)
        return false;
    STRLEN length = 0;
    const char* name = SvPV_const(mark[1], length);
    bool groups = false;
    IV number = 0;
    if (length > 1 && name[0] == '-' && isALPHA(name[1]))
    {
        ++name;
        --length;
        groups = true;
    }
    if (length > 0 && isALPHA(name[0]))
    {
        if (length >= 3 && std::strncmp(name, "SIG", 3) == 0)
        {
            name += 3;
            length -= 3;
        }
        number = whichsig_pvn(name, length);
        if (number < 0)
            return false;
    }
    else
    {
        number = SvIV_nomg(mark[1]);
        if (number < 0)
        {
            groups = true;
            number = -number;
        }
    }
    if (number == 0)
        return false;
    for (SV** process = mark + 2; process <= sp; ++process)
    {
        SvGETMAGIC(*process);
        if (!(SvNIOK(*process) || looks_like_number(*process)))
            return false;
        const IV id = SvIV_nomg(*process);
        // A process group's id below 0 names no group at all.
        if (groups ? id >= 0 && ReachesProgram(-id) : ReachesProgram(id))
            return true;
    }
    return false;
}

// alarm as the thread's own: the process's alarm would reach whichever thread of the program the
// system picks, where the script's $SIG{ALRM} handler (a local one inside an eval too) cannot run;
// the thread's reaches the thread that runs the script.
OP* ThreadAlarmOp(pTHX)
{
    dSP;
    dTARGET;
    const IV seconds = POPi;
    if (seconds < 0)
    {
        SETERRNO(EINVAL, LIB_INVARG);
        RETPUSHUNDEF;
    }
    const unsigned left =
        platform::ProgramPlace::ThreadAlarm(static_cast<unsigned>(std::min<IV>(seconds, static_cast<IV>(UINT_MAX))));
    PUSHi(static_cast<IV>(left));
    RETURN;
}

// How the script of the thread's interpreter handles `signal` in %SIG: with a handler (a sub, or
// the name of one), IGNORE, or not at all (DEFAULT, none, a local one that has ended, no script on
// the thread). Runs inside signal handlers: it only reads.
enum class ScriptHandling
{
    None,
    Ignored,
    Handler
};

ScriptHandling HandlingOf(pTHX_ int signal)
{
    if (my_perl == nullptr || PL_psig_ptr == nullptr)
        return ScriptHandling::None;
    SV* const handler = PL_psig_ptr[signal];
    if (handler == nullptr)
        return ScriptHandling::None;
    if (!SvROK(handler) && !isGV_with_GP(handler))
    {
        if (!SvPOK(handler) || SvCUR(handler) == 0 || std::strcmp(SvPVX(handler), "DEFAULT") == 0)
            return ScriptHandling::None;
        if (std::strcmp(SvPVX(handler), "IGNORE") == 0)
            return ScriptHandling::Ignored;
    }
    return ScriptHandling::Handler;
}

// Hands an alarm that reached this thread to the $SIG{ALRM} handler in force in the thread's
// interpreter, through Perl's own signal handler, which runs it between two ops: only the
// process's first interpreter may install that handler itself, never a line's copy. IGNORE
// takes the alarm without a handler; no handler (DEFAULT, none, a local one that has ended)
// leaves it to the program. Runs inside the signal handler: it only reads.
bool TakeAlarm(int signal)
{
    dTHX;
    const ScriptHandling handling = HandlingOf(aTHX_ signal);
    if (handling == ScriptHandling::Handler)
        Perl_csighandler1(signal);
    return handling != ScriptHandling::None;
}

// The program's action for SIGPIPE while scripts run in it. The signal reaches the thread whose
// write found the reader gone; the $SIG{PIPE} handler of the script that runs there is handed it
// as an alarm is (TakeAlarm), and runs between two ops, while the write fails with EPIPE. Without
// one the signal is ignored. In a script's child (another process) no handler means the default
// action, as in the child of any Perl program.
void PassPipeToScript(int signal, siginfo_t* /*info*/, void* /*context*/)
{
    const int saved = errno;
    dTHX;
    const ScriptHandling handling = HandlingOf(aTHX_ signal);
    if (handling == ScriptHandling::Handler)
        Perl_csighandler1(signal);
    else if (handling == ScriptHandling::None && g_programProcess != 0 && getpid() != g_programProcess)
    {
        struct sigaction standard
        {
        };
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        sigaction(signal, &standard, nullptr);
        raise(signal);
    }
    errno = saved;
}

// From now on the scripts are handed SIGPIPE (PassPipeToScript), and a write of the program's to a
// gone reader fails with EPIPE, unless the program handles the signal itself.
void PassPipeToScripts()
{
    struct sigaction current
    {
    };
    if (sigaction(SIGPIPE, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
        (current.sa_handler != SIG_IGN && current.sa_handler != SIG_DFL))
        return;
    struct sigaction passing
    {
    };
    passing.sa_sigaction = PassPipeToScript;
    sigemptyset(&passing.sa_mask);
    passing.sa_flags = SA_SIGINFO | SA_RESTART;
    sigaction(SIGPIPE, &passing, nullptr);
}

// kill, refused when it would signal the program; otherwise kill as compiled.
OP* KillOrRefuseOp(pTHX)
{
    if (SignalsProgram(aTHX_ PL_stack_base + TOPMARK, PL_stack_sp))
        Perl_croak(aTHX_ "%s", kKillRefused);
    return PL_ppaddr[OP_KILL](aTHX);
}

// The end of a file a script loads (require, use, do) or of a string it evaluates: POSIX may
// have been loaded just then, mid-run or in a BEGIN block, and its _exit is refused at once.
OP* LeaveEvalThenRefuse(pTHX)
{
    OP* next = PL_ppaddr[OP_LEAVEEVAL](aTHX);
    RefuseImmediateExitIfLoaded(aTHX);
    return next;
}

Perl_check_t g_checkFork = nullptr;
Perl_check_t g_checkExec = nullptr;
Perl_check_t g_checkLeaveEval = nullptr;
Perl_check_t g_checkSyscall = nullptr;
Perl_check_t g_checkDump = nullptr;
Perl_check_t g_checkKill = nullptr;
Perl_check_t g_checkSetpgrp = nullptr;
Perl_check_t g_checkAlarm = nullptr;

OP* CheckAlarm(pTHX_ OP* op)
{
    op = g_checkAlarm(aTHX_ op);
    if (op != nullptr && op->op_type == OP_ALARM)
        op->op_ppaddr = ThreadAlarmOp;
    return op;
}

OP* CheckSetpgrp(pTHX_ OP* op)
{
    op = g_checkSetpgrp(aTHX_ op);
    if (op != nullptr && op->op_type == OP_SETPGRP)
        op->op_ppaddr = RefuseSetpgrpOp;
    return op;
}

OP* CheckFork(pTHX_ OP* op)
{
    op = g_checkFork(aTHX_ op);
    if (op != nullptr && op->op_type == OP_FORK)
        op->op_ppaddr = RefuseForkOp;
    return op;
}

OP* CheckExec(pTHX_ OP* op)
{
    op = g_checkExec(aTHX_ op);
    if (op != nullptr && op->op_type == OP_EXEC)
        op->op_ppaddr = RefuseExecOp;
    return op;
}

OP* CheckSyscall(pTHX_ OP* op)
{
    op = g_checkSyscall(aTHX_ op);
    if (op != nullptr && op->op_type == OP_SYSCALL)
        op->op_ppaddr = RefuseSyscallOp;
    return op;
}

OP* CheckDump(pTHX_ OP* op)
{
    op = g_checkDump(aTHX_ op);
    if (op != nullptr && op->op_type == OP_DUMP)
        op->op_ppaddr = RefuseDumpOp;
    return op;
}

OP* CheckKill(pTHX_ OP* op)
{
    op = g_checkKill(aTHX_ op);
    if (op != nullptr && op->op_type == OP_KILL)
        op->op_ppaddr = KillOrRefuseOp;
    return op;
}

OP* CheckLeaveEval(pTHX_ OP* op)
{
    op = g_checkLeaveEval(aTHX_ op);
    if (op != nullptr && op->op_type == OP_LEAVEEVAL)
        op->op_ppaddr = LeaveEvalThenRefuse;
    return op;
}

// Every fork, exec, syscall, dump, kill, setpgrp, alarm and load compiled from now on, in any interpreter of the process, goes
// through the refusals above. The compiler's table is the process's: this code stays loaded
// while the process lasts, also when it is a plug-in's copy.
void RefuseAtCompile(pTHX)
{
    static std::once_flag once;
    std::call_once(once,
                   [my_perl]
                   {
                       PERL_UNUSED_CONTEXT;
                       static const char here = 0;
                       platform::DynamicLibrary::KeepLoaded(&here);
                       wrap_op_checker(OP_FORK, CheckFork, &g_checkFork);
                       wrap_op_checker(OP_EXEC, CheckExec, &g_checkExec);
                       wrap_op_checker(OP_LEAVEEVAL, CheckLeaveEval, &g_checkLeaveEval);
                       wrap_op_checker(OP_SYSCALL, CheckSyscall, &g_checkSyscall);
                       wrap_op_checker(OP_DUMP, CheckDump, &g_checkDump);
                       wrap_op_checker(OP_KILL, CheckKill, &g_checkKill);
                       wrap_op_checker(OP_SETPGRP, CheckSetpgrp, &g_checkSetpgrp);
                       wrap_op_checker(OP_ALARM, CheckAlarm, &g_checkAlarm);
                   });
}

// Answers whether the number of its argument (a CLONE_SKIP method's answer) is not 0, as the
// library reads that answer.
const char kNumberOf[] = "Orvane::Script::NumberOf";
XS(NumberOf)
{
    dXSARGS;
    PERL_UNUSED_VAR(cv);
    const bool set = items > 0 && SvUV(ST(0)) != 0;
    ST(0) = set ? &PL_sv_yes : &PL_sv_no;
    XSRETURN(1);
}

// Kept as the die hook of every run: remembers the message of a die that no eval catches.
XS(NoteDeath)
{
    dXSARGS;
    PERL_UNUSED_VAR(cv);
    const bool caught = PL_in_eval != 0 && (PL_in_eval & EVAL_KEEPERR) == 0;
    if (items > 0 && !caught)
    {
        STRLEN length = 0;
        const char* text = SvPV(ST(0), length);
        t_failure.assign(text, length);
    }
    XSRETURN_EMPTY;
}

// The key of a %SIG element as a signal number, as %SIG reads it; 0 for none.
IV SignalOfKey(pTHX_ const char* key, STRLEN length)
{
    return key == nullptr || length == 0 || key[0] == '_' ? 0 : std::max<IV>(whichsig_pvn(key, length), 0);
}

// The magic of the elements of the program's own signals: reading as before; setting and
// clearing refused (an element reached by another name, an alias of a sub's argument or of a
// loop, is set without the hash). Putting back what a local %SIG hid is no change.
MGVTBL g_programSignalElement{};

// True when the hash holds the key as an element guarded by g_programSignalElement. Read
// without the hash's magic, which is running.
bool HoldsGuardedElement(pTHX_ HV* hash, const char* key, STRLEN length)
{
    if (HvARRAY(hash) == nullptr)
        return false;
    U32 code = 0;
    PERL_HASH(code, key, length);
    for (HE* entry = HvARRAY(hash)[code & HvMAX(hash)]; entry != nullptr; entry = HeNEXT(entry))
    {
        if (HeHASH(entry) != code || HeKLEN(entry) != static_cast<I32>(length) ||
            std::memcmp(HeKEY(entry), key, length) != 0)
            continue;
        MAGIC* magic = HeVAL(entry) != nullptr ? mg_find(HeVAL(entry), PERL_MAGIC_sigelem) : nullptr;
        return magic != nullptr && magic->mg_virtual == &g_programSignalElement;
    }
    return false;
}

// Watches every key of %SIG: storing, deleting, making local an element of the program's own
// signals, or making a new one, is refused before anything changes. An element guarded as
// above may be taken for change (POSIX::sigaction does so to read it): setting it is refused.
// Reading is left alone.
I32 WatchSignalKey(pTHX_ IV action, SV* signals)
{
    MAGIC* magic = mg_find(signals, PERL_MAGIC_uvar);
    SV* key = magic != nullptr ? magic->mg_obj : nullptr;
    if (key == nullptr || (action & (HV_FETCH_ISSTORE | HV_FETCH_LVALUE | HV_DELETE)) == 0)
        return 0;
    STRLEN length = 0;
    const char* name = SvPV_const(key, length);
    if (!IsProgramSignal(SignalOfKey(aTHX_ name, length)))
        return 0;
    const bool taken = (action & (HV_FETCH_ISSTORE | HV_DELETE)) == 0;
    if (taken && !SvUTF8(key) && HoldsGuardedElement(aTHX_ reinterpret_cast<HV*>(signals), name, length))
        return 0;
    RefuseSignal(aTHX_ std::string(name, length).c_str());
}

int RefuseSignalElementChange(pTHX_ SV* element, MAGIC* magic)
{
    PERL_UNUSED_VAR(element);
    if (PL_localizing == 2)
        return 0;
    RefuseSignal(aTHX_ magic->mg_ptr != nullptr ? magic->mg_ptr : "?");
}

// The magic of $SIG{PIPE}: Perl's own, then the program's action for SIGPIPE again (see
// KeepProgramPipeAction); a one-shot handler set before is replaced.
MGVTBL g_pipeSignalElement{};
int (*g_setSignalElement)(pTHX_ SV*, MAGIC*) = nullptr;
int (*g_clearSignalElement)(pTHX_ SV*, MAGIC*) = nullptr;

int SetPipeSignalElement(pTHX_ SV* element, MAGIC* magic)
{
    const int result = g_setSignalElement != nullptr ? g_setSignalElement(aTHX_ element, magic) : 0;
    KeepProgramPipeAction();
    SetPipeOneShot(aTHX_ false);
    return result;
}

int ClearPipeSignalElement(pTHX_ SV* element, MAGIC* magic)
{
    const int result = g_clearSignalElement != nullptr ? g_clearSignalElement(aTHX_ element, magic) : 0;
    KeepProgramPipeAction();
    SetPipeOneShot(aTHX_ false);
    return result;
}

// Gives a $SIG{PIPE} element the magic above, once the magic it came with is known.
void GuardPipeSignalElement(MAGIC* magic)
{
    if (magic == nullptr || magic->mg_virtual == nullptr)
        return;
    if (g_pipeSignalElement.svt_set == nullptr)
    {
        g_pipeSignalElement = *magic->mg_virtual;
        g_setSignalElement = magic->mg_virtual->svt_set;
        g_clearSignalElement = magic->mg_virtual->svt_clear;
        g_pipeSignalElement.svt_set = SetPipeSignalElement;
        g_pipeSignalElement.svt_clear = ClearPipeSignalElement;
    }
    magic->mg_virtual = &g_pipeSignalElement;
}

// The magic of %SIG itself: Perl's own, and an element made anew (after a delete, or by a list
// assignment to the whole hash) gets its element magic as Perl gives it, $SIG{PIPE} the one above.
MGVTBL g_signalHash{};

int CopySignalElement(pTHX_ SV* signals, MAGIC* magic, SV* element, const char* key, I32 length)
{
    PERL_UNUSED_VAR(signals);
    sv_magic(element, magic->mg_obj, PERL_MAGIC_sigelem, key, length);
    STRLEN nameLength = 0;
    const char* name = key;
    if (length == HEf_SVKEY)
        name = SvPV_const(reinterpret_cast<SV*>(const_cast<char*>(key)), nameLength);
    else
        nameLength = length > 0 ? static_cast<STRLEN>(length) : 0;
    if (SignalOfKey(aTHX_ name, nameLength) == SIGPIPE)
        GuardPipeSignalElement(mg_find(element, PERL_MAGIC_sigelem));
    return 1;
}

void GuardPipeSignal(pTHX_ HV* signals)
{
    MAGIC* magic = mg_find(reinterpret_cast<SV*>(signals), PERL_MAGIC_sig);
    if (magic == nullptr || magic->mg_virtual == &g_signalHash)
        return;
    if (g_signalHash.svt_copy == nullptr)
    {
        if (magic->mg_virtual != nullptr)
            g_signalHash = *magic->mg_virtual;
        g_signalHash.svt_copy = CopySignalElement;
    }
    magic->mg_virtual = &g_signalHash;
    magic->mg_flags |= MGf_COPY;
}

void GuardProgramSignals(pTHX)
{
    HV* signals = get_hv("main::SIG", GV_ADD);
    if (signals == nullptr || mg_find(reinterpret_cast<SV*>(signals), PERL_MAGIC_uvar) != nullptr)
        return;
    GuardPipeSignal(aTHX_ signals);
    hv_iterinit(signals);
    while (HE* entry = hv_iternext(signals))
    {
        I32 length = 0;
        const char* key = hv_iterkey(entry, &length);
        const IV number = SignalOfKey(aTHX_ key, static_cast<STRLEN>(length));
        if (number == SIGPIPE)
            GuardPipeSignalElement(mg_find(HeVAL(entry), PERL_MAGIC_sigelem));
        if (!IsProgramSignal(number))
            continue;
        MAGIC* magic = mg_find(HeVAL(entry), PERL_MAGIC_sigelem);
        if (magic == nullptr)
            continue;
        if (g_programSignalElement.svt_set == nullptr)
        {
            g_programSignalElement = *magic->mg_virtual;
            g_programSignalElement.svt_set = RefuseSignalElementChange;
            g_programSignalElement.svt_clear = RefuseSignalElementChange;
        }
        magic->mg_virtual = &g_programSignalElement;
    }
    struct ufuncs watch
    {
    };
    watch.uf_val = WatchSignalKey;
    watch.uf_set = nullptr;
    sv_magic(reinterpret_cast<SV*>(signals), nullptr, PERL_MAGIC_uvar, reinterpret_cast<const char*>(&watch),
             sizeof watch);
}

// Registers the dynamic loader, so that scripts can load compiled extension modules, the
// refusals of fork and exec, the watch on the program's own signals and the die hook.
void InitialiseExtensions(pTHX)
{
    newXS("DynaLoader::boot_DynaLoader", BootDynaLoader, __FILE__);
    RefuseAtCompile(aTHX);
    OverrideBuiltIn(aTHX_ "CORE::GLOBAL::fork", RefuseFork);
    OverrideBuiltIn(aTHX_ "CORE::GLOBAL::exec", RefuseExec);
    GuardProgramSignals(aTHX);
    if (PL_signalhook == Perl_despatch_signals)
        PL_signalhook = DespatchSignals;
    newXS("Orvane::Script::NoteDeath", NoteDeath, __FILE__);
    newXS(kNumberOf, NumberOf, __FILE__);
}

// Makes NoteDeath the die hook unless the script set one of its own; refuses POSIX::_exit and
// POSIX::abort if the script loaded POSIX. Called before a run and before END blocks.
void HookDeaths(pTHX)
{
    t_failure.clear();
    RefuseImmediateExitIfLoaded(aTHX);
    if (PL_diehook != nullptr)
        return;
    CV* hook = get_cv("Orvane::Script::NoteDeath", 0);
    if (hook != nullptr)
        PL_diehook = newRV_inc(reinterpret_cast<SV*>(hook));
}

// What a failed run leaves to tell: the message of its die, or its exit status.
std::string FailureText(int status)
{
    std::string text = t_failure;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (text.empty())
        text = "the script ended with exit status " + std::to_string(status);
    return text;
}

// Puts standIn in the place of the library's function of that op and answers the library's. Ops
// keep the function they were compiled with: every op compiled from now on calls standIn, so its
// code is never unmapped, also when a plug-in carrying it is unloaded.
Perl_ppaddr_t StandIn(int op, Perl_ppaddr_t standIn)
{
    const Perl_ppaddr_t library = PL_ppaddr[op];
    PL_ppaddr[op] = standIn;
    static const char here = 0;
    platform::DynamicLibrary::KeepLoaded(&here);
    return library;
}

// Why a run was ended at the program's stop, on the thread that ran it; empty when it was not.
thread_local std::string t_stopped;

const char kStoppedText[] = "the program is stopping: the script was ended where it ran";

// Where a stop ended a run, with `next` the op the run would have run next: the file and line of
// the statement that ran, or, when none ran yet (a stop at a run's first op), of the statement
// about to run; the file alone when no statement is in reach.
std::string StoppedPlace(pTHX_ const OP* next)
{
    const COP* place = PL_curcop != nullptr && CopLINE(PL_curcop) != 0 ? PL_curcop : nullptr;
    // A statement's ops lie a few steps apart: a short look ahead finds the next one.
    constexpr int kLookAhead = 64;
    for (int step = 0; place == nullptr && next != nullptr && step < kLookAhead; ++step, next = next->op_next)
    {
        if ((next->op_type == OP_NEXTSTATE || next->op_type == OP_DBSTATE) &&
            CopLINE(reinterpret_cast<const COP*>(next)) != 0)
            place = reinterpret_cast<const COP*>(next);
    }
    const COP* const named = place != nullptr ? place : PL_curcop;
    const char* const file = named != nullptr ? CopFILE(named) : nullptr;
    std::string text = file != nullptr && *file != '\0' ? file : "the script";
    if (place != nullptr)
        text += " line " + std::to_string(CopLINE(place));
    return text;
}

// True when a write of `pending` bytes to the descriptor, open for writing, would wait: a pipe,
// FIFO, socket or terminal whose reader takes nothing (no room, or for a pipe less room than that).
// A file or a folder never waits.
bool WriteWouldWait(int descriptor, std::size_t pending)
{
    const int mode = fcntl(descriptor, F_GETFL);
    struct stat about
    {
    };
    if (mode < 0 || (mode & O_ACCMODE) == O_RDONLY || fstat(descriptor, &about) != 0 || S_ISREG(about.st_mode) ||
        S_ISDIR(about.st_mode))
        return false;
    pollfd ready{descriptor, POLLOUT, 0};
    if (poll(&ready, 1, 0) == 0)
        return true;
    const int capacity = fcntl(descriptor, F_GETPIPE_SZ);
    int unread = 0;
    return capacity > 0 && (ready.revents & (POLLERR | POLLHUP)) == 0 && ioctl(descriptor, FIONREAD, &unread) == 0 &&
           static_cast<std::size_t>(capacity - unread) < pending;
}

// Calls `visit` with every open handle of the interpreter on a descriptor from 0 to `highest`: on
// the program's standard descriptors (2) the ones the script opened there itself (`open($e, '>&=',
// 2)`) too. The library's handles sit in tables of 64, the first entry of each the link to the
// next table.
template <class Visit>
void ForEachHandle(pTHX_ int highest, Visit visit)
{
    constexpr int kHandlesPerTable = 64;
    for (PerlIOl* table = PL_perlio; table != nullptr; table = table[0].next)
    {
        for (int i = 1; i < kHandlesPerTable; ++i)
        {
            PerlIO* const handle = &table[i].next;
            if (*handle == nullptr)
                continue;
            const int descriptor = PerlIO_fileno(handle);
            if (descriptor >= 0 && descriptor <= highest)
                visit(handle);
        }
    }
}

// True when flushing the handle may run Perl code: a layer other than the library's own plain ones
// (:encoding calls Encode's methods, :via the script's). After the stop every op of such code dies
// and the flush would go round for good: such a handle is left to the interpreter's end.
bool FlushRunsPerl(PerlIO* handle)
{
    for (PerlIOl* layer = *handle; layer != nullptr; layer = layer->next)
        if (layer->tab != &PerlIO_unix && layer->tab != &PerlIO_perlio && layer->tab != &PerlIO_crlf &&
            layer->tab != &PerlIO_stdio)
            return true;
    return false;
}

// True when the layer keeps its bytes in the library's buffer: the buffering layers, and an
// :encoding layer, which is built on them (its characters wait there until they are encoded and
// handed to the layer below).
bool IsBufferLayer(const PerlIOl* layer)
{
    return layer->tab == &PerlIO_perlio || layer->tab == &PerlIO_crlf ||
           (layer->tab != nullptr && layer->tab->name != nullptr && std::strcmp(layer->tab->name, "encoding") == 0 &&
            layer->tab->fsize >= sizeof(PerlIOBuf));
}

// Drops what the handle's buffer layers hold unwritten when its descriptor would make that write
// wait; true when a write to it would wait.
bool DropWaitingBuffer(pTHX_ PerlIO* handle)
{
    if (handle == nullptr || *handle == nullptr)
        return false;
    const int descriptor = PerlIO_fileno(handle);
    if (descriptor < 0)
        return false;
    bool waits = WriteWouldWait(descriptor, 1);
    for (PerlIOl* layer = *handle; layer != nullptr; layer = layer->next)
    {
        if (!IsBufferLayer(layer))
            continue;
        auto* const buffer = reinterpret_cast<PerlIOBuf*>(layer);
        const auto pending = static_cast<std::size_t>(buffer->ptr - buffer->buf);
        if ((layer->flags & PERLIO_F_WRBUF) == 0 || pending == 0 || !(waits || WriteWouldWait(descriptor, pending)))
            continue;
        buffer->ptr = buffer->end = buffer->buf;
        layer->flags &= ~PERLIO_F_WRBUF;
        waits = true;
    }
    return waits;
}

// The handles that refuse every write which DropWaitingWrites gave STDOUT and STDERR, as the
// interpreter's own record (this key with the glob's name; the handle's address its value).
const char kRefusingKey[] = "Orvane::Script::Refusing::";

// Before the interpreter's objects and handles are freed (its END blocks have run), STDOUT and
// STDERR given handles that refuse every write at the stop get handles that take every write and
// drop it: a handle whose writes failed warns as it is closed, and that warning would go to the
// program's standard error, whose reader took nothing (the end of the interpreter, held there,
// would be taken for END blocks still running).
void QuietRefusingHandles(pTHX)
{
    for (const char* name : {"STDOUT", "STDERR"})
    {
        const std::string key = std::string(kRefusingKey) + name;
        SV** const kept = hv_fetch(PL_modglobal, key.c_str(), static_cast<I32>(key.size()), 0);
        GV* const glob = kept != nullptr ? gv_fetchpv(name, 0, SVt_PVIO) : nullptr;
        IO* const io = glob != nullptr ? GvIO(glob) : nullptr;
        PerlIO* const handle = io != nullptr ? IoOFP(io) : nullptr;
        PerlIO* const quiet =
            handle != nullptr && PTR2IV(handle) == SvIV(*kept) ? PerlIO_open("/dev/null", "w") : nullptr;
        if (quiet != nullptr)
        {
            IoIFP(io) = IoOFP(io) = quiet;
            PerlIO_clearerr(handle);
            PerlIO_close(handle);
        }
        if (kept != nullptr)
            (void)hv_delete(PL_modglobal, key.c_str(), static_cast<I32>(key.size()), G_DISCARD);
    }
}

// At the program's stop, no write of a script's run may wait for a reader that takes nothing:
// the one a stop signal interrupted, nor the flush of a handle's buffer as the run unwinds and
// closes it. A descriptor of the scripts' own (3 and above) that would make a write wait is
// replaced with one that refuses every write at once (its pipe, FIFO or socket closed there);
// the program's standard output and error stay, and what the run's handles of them hold
// unwritten is dropped. True when a write would have waited.
bool DropWaitingWrites(pTHX)
{
    bool dropped = DropWaitingBuffer(aTHX_ PerlIO_stdout());
    dropped = DropWaitingBuffer(aTHX_ PerlIO_stderr()) || dropped;
    // Every other handle of the run on the program's standard descriptors: what it holds would
    // otherwise be written as the run's handles are flushed after it, and wait there for good.
    ForEachHandle(aTHX_ 2, [&](PerlIO* handle) { dropped = DropWaitingBuffer(aTHX_ handle) || dropped; });
    // STDOUT and STDERR on the program's own descriptors, which stay: the run's later writes
    // through them (the message of the die that ends it, an END block's rows) go to a handle that
    // refuses them at once.
    for (const char* name : {"STDOUT", "STDERR"})
    {
        GV* const glob = gv_fetchpv(name, 0, SVt_PVIO);
        IO* const io = glob != nullptr ? GvIO(glob) : nullptr;
        PerlIO* const handle = io != nullptr ? IoOFP(io) : nullptr;
        const int descriptor = handle != nullptr && *handle != nullptr ? PerlIO_fileno(handle) : -1;
        if (descriptor < 0 || descriptor > 2 || !DropWaitingBuffer(aTHX_ handle))
            continue;
        PerlIO* const refusing = PerlIO_open("/dev/full", "w");
        if (refusing == nullptr)
            continue;
        IoIFP(io) = IoOFP(io) = refusing;
        const std::string key = std::string(kRefusingKey) + name;
        (void)hv_store(PL_modglobal, key.c_str(), static_cast<I32>(key.size()), newSViv(PTR2IV(refusing)), 0);
        dropped = true;
    }
    // The descriptors are looked at before any is replaced: a FIFO's reader replaced first would
    // make its writers look as if they could write.
    std::vector<int> scripts;
    MUTEX_LOCK(&PL_perlio_mutex);
    for (int descriptor = 3; descriptor < PL_perlio_fd_refcnt_size; ++descriptor)
        if (PL_perlio_fd_refcnt[descriptor] > 0)
            scripts.push_back(descriptor);
    MUTEX_UNLOCK(&PL_perlio_mutex);
    std::vector<int> waiting;
    for (const int descriptor : scripts)
        if (WriteWouldWait(descriptor, 1))
            waiting.push_back(descriptor);
    for (const int descriptor : waiting)
    {
        const int refusing = open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (refusing < 0)
            continue;
        if (dup3(refusing, descriptor, O_CLOEXEC) == descriptor)
            dropped = true;
        close(refusing);
    }
    return dropped;
}

// At the program's stop, the commands the run started with a piped open (`open($fh, '|-', ...)`,
// `open($fh, "-|")`, the one `qx` reads) and what they started in turn (the commands a shell runs
// for them) are told to end (SIGTERM), killed after a second's grace when they keep SIGTERM from
// themselves, and never collected: closing their handle as the ended run unwinds would otherwise
// wait for a command that never ends.
void EndScriptChildrenAtStop(pTHX)
{
    if (PL_fdpid == nullptr)
        return;
    std::vector<long> children;
    for (SSize_t descriptor = 0; descriptor <= AvFILLp(PL_fdpid); ++descriptor)
    {
        SV* const child = AvARRAY(PL_fdpid)[descriptor];
        if (child == nullptr || SvTYPE(child) != SVt_IV || SvIVX(child) <= 0)
            continue;
        children.push_back(static_cast<long>(SvIVX(child)));
        SvIV_set(child, 0);
    }
    if (!children.empty())
        platform::Process::EndWithItsOwn(children);
}

// The program's standard output and error that OwnStandardHandles gave the ending interpreter's
// STDOUT and STDERR on this thread; -1 where it gave none.
thread_local int t_ownOutput[2] = {-1, -1};

// In the child of a fork from a thread that ends an interpreter with handles of its own (a
// system, a qx, a piped open of a DESTROY method): descriptors 1 and 2, which the command
// inherits, are the program's output and error, as the DESTROY's STDOUT and STDERR are, not a
// file a later line opened them onto. Only dup2, as the child of a threaded process allows. The
// library's own set-up after the fork (the pipe of a qx onto 1, of an open of "|-" onto 0) comes
// after this and stands. Whether it runs before or after EndChildOfWorkLeftRunning, which ends a
// child at once, makes no difference.
void OwnOutputInChild()
{
    for (int i = 0; i < 2; ++i)
        if (t_ownOutput[i] >= 0)
            dup2(t_ownOutput[i], i + 1);
}

// Gives the interpreter's STDOUT and STDERR, where they write to descriptors 1 and 2, handles of
// their own on the program's standard output and error: its end may run on a helper thread while
// another line's script has opened descriptors 1 and 2 onto a file of its own, and what its
// objects' DESTROY methods print is not that line's, nor what the commands they run print
// (OwnOutputInChild). The handles they had stay in the interpreter's table, which its end closes
// without closing descriptors 1 and 2. ForgetOwnStandardHandles ends this as the end is over.
void OwnStandardHandles(pTHX)
{
    static std::once_flag childrenWatched;
    std::call_once(childrenWatched, [] { pthread_atfork(nullptr, nullptr, OwnOutputInChild); });
    const std::pair<const char*, int> handles[] = {{"STDOUT", 1}, {"STDERR", 2}};
    for (const auto& [name, descriptor] : handles)
    {
        GV* const glob = gv_fetchpv(name, 0, SVt_PVIO);
        IO* const io = glob != nullptr ? GvIO(glob) : nullptr;
        PerlIO* const handle = io != nullptr ? IoOFP(io) : nullptr;
        if (handle == nullptr || *handle == nullptr || PerlIO_fileno(handle) != descriptor)
            continue;
        const int own = platform::ProgramPlace::ProgramOutput(descriptor);
        const int copy = own >= 0 ? fcntl(own, F_DUPFD_CLOEXEC, 3) : -1;
        if (copy < 0)
            continue;
        PerlIO* const fresh = PerlIO_fdopen(copy, "w");
        if (fresh == nullptr)
        {
            close(copy);
            continue;
        }
        PerlIO_flush(handle);
        if (IoIFP(io) == handle)
            IoIFP(io) = fresh;
        IoOFP(io) = fresh;
        t_ownOutput[descriptor - 1] = own;
    }
}

void ForgetOwnStandardHandles()
{
    t_ownOutput[0] = -1;
    t_ownOutput[1] = -1;
}

// Hands what the run's STDOUT and STDERR hold to where they are open now (a file the script
// opened them onto), before the program takes its own standard output and error back. What
// would have waited for a reader was dropped before (DropWaitingWrites).
void FlushStandardHandles(pTHX)
{
    // Every handle of the run on descriptors 0 to 2, the script's own ones on a file it opened
    // there too (`close(STDOUT); open(my $log, '>', $file)`): flushed later, their bytes would
    // go to the program's output taken back meanwhile. None whose flush runs Perl code.
    ForEachHandle(aTHX_ 2,
                  [&](PerlIO* handle)
                  {
                      if (!FlushRunsPerl(handle))
                          PerlIO_flush(handle);
                  });
}

// At the stop, what a handle holds above and in a layer whose flush runs Perl code (an :encoding
// layer's characters still unencoded, a :crlf layer's on top of it) is dropped: encoding it runs
// Encode's Perl code, whose every op dies from the stop on, and the flush of every handle as the
// stop's die unwinds would go round for good. What is encoded already, below, is written.
void DropUnencoded(pTHX)
{
    ForEachHandle(aTHX_ INT_MAX,
                  [&](PerlIO* handle)
                  {
                      PerlIOl* last = nullptr; // the lowest layer whose flush runs Perl code
                      for (PerlIOl* layer = *handle; layer != nullptr; layer = layer->next)
                          if (layer->tab != &PerlIO_unix && layer->tab != &PerlIO_perlio &&
                              layer->tab != &PerlIO_crlf && layer->tab != &PerlIO_stdio)
                              last = layer;
                      for (PerlIOl* layer = *handle; last != nullptr && layer != nullptr; layer = layer->next)
                      {
                          if (IsBufferLayer(layer) && (layer->flags & PERLIO_F_WRBUF) != 0)
                          {
                              auto* const buffer = reinterpret_cast<PerlIOBuf*>(layer);
                              buffer->ptr = buffer->end = buffer->buf;
                              layer->flags &= ~PERLIO_F_WRBUF;
                          }
                          if (layer == last)
                              break;
                      }
                  });
}

// Flushes every handle of the run as it ends; after the stop none whose flush runs Perl code
// (FlushRunsPerl), which the interpreter's end flushes.
void FlushAfterRun(pTHX)
{
    if (t_stopped.empty() && !platform::MessageLoop::StopSignalled().load(std::memory_order_relaxed))
    {
        PerlIO_flush(nullptr);
        return;
    }
    ForEachHandle(aTHX_ INT_MAX,
                  [&](PerlIO* handle)
                  {
                      if (!FlushRunsPerl(handle))
                          PerlIO_flush(handle);
                  });
}

// Ends the run where the program's stop met it, `next` the op it would have run next: the row
// names the place, and no write of the run waits any more. The program's own standard output and
// error come back first, where the script opened them onto a file: the message of the die that
// ends the run, and every row of the stop, are the program's.
[[noreturn]] void EndRunAtStop(pTHX_ const OP* next)
{
    t_stopped = std::string(kStoppedText) + " (at " + StoppedPlace(aTHX_ next) + ")";
    EndScriptChildrenAtStop(aTHX);
    DropUnencoded(aTHX);
    DropWaitingWrites(aTHX);
    FlushStandardHandles(aTHX);
    platform::ProgramPlace::TakeBackStandardOutput();
    Perl_croak(aTHX_ "%s", kStoppedText);
}

// The library's loop over a script's ops, with a look at the program's stop signal after each op:
// a script that never returns (a loop without end, a regex loop without /g) cannot hold the
// program's end. Once the signal came every op dies, so no eval of the script keeps the run going.
int RunOpsUntilStop(pTHX)
{
    static const std::atomic<bool>& stop = platform::MessageLoop::StopSignalled();
    OP* op = PL_op;
    while ((PL_op = op = op->op_ppaddr(aTHX)) != nullptr)
    {
        if (!stop.load(std::memory_order_relaxed))
            continue;
        if (t_stopped.empty())
            EndRunAtStop(aTHX_ op);
        Perl_croak(aTHX_ "%s", kStoppedText);
    }
    PERL_ASYNC_CHECK();
    TAINT_NOT;
    return 0;
}

// The handle's IO of a value that holds one (a glob, a reference to a glob or to an IO, as an
// object of IO::Handle is); null for any other value.
IO* HeldIO(SV* held)
{
    if (held != nullptr && SvROK(held))
        held = SvRV(held);
    if (held == nullptr)
        return nullptr;
    if (SvTYPE(held) == SVt_PVIO)
        return reinterpret_cast<IO*>(held);
    return isGV_with_GP(held) ? GvIO(reinterpret_cast<GV*>(held)) : nullptr;
}

// The handle's IO the run's current op reads through the library's buffer (`<STDIN>`,
// `readline`, `eof`, `getc`, `read`, and IO::Handle's methods, which run them); null for any
// other op. `getc` and `read` take their handle from the stack, where it stays while they wait,
// so any expression that gives one is found (`$fh`, `$_[0]`, `$self->{fh}`, `$list[$i]`).
// `sysread` needs none: it returns at the signal.
IO* ReadingIO(pTHX)
{
    if (PL_op == nullptr)
        return nullptr;
    switch (PL_op->op_type)
    {
    // `eof` reads ahead a character of the handle it names last in.
    case OP_READLINE:
    case OP_RCATLINE:
    case OP_EOF: return HeldIO(reinterpret_cast<SV*>(PL_last_in_gv));
    case OP_GETC: return HeldIO((PL_op->op_flags & OPf_KIDS) != 0 ? *PL_stack_sp : reinterpret_cast<SV*>(PL_stdingv));
    // The handle is the first of the arguments above the mark the op took off.
    case OP_READ: return HeldIO(PL_stack_base[PL_markstack_ptr[1] + 1]);
    default: return nullptr;
    }
}

// True while the run waits in a read of a handle (`<STDIN>`, `readline`, `eof`, `getc`, `read`):
// the library looks at its pending signals when such a read is interrupted, and otherwise reads
// again. A command's pipe is such a handle too: its end may never come (a command that keeps
// SIGTERM from itself, a child of the command that holds the pipe).
bool WaitsInRead(pTHX)
{
    IO* const io = ReadingIO(aTHX);
    PerlIO* const file = io != nullptr ? IoIFP(io) : nullptr;
    return file != nullptr && PerlIO_fileno(file) >= 0;
}

// True while the run waits for a command it runs (system, qx, wait, waitpid), which returns
// with the command.
bool WaitsForCommand(pTHX)
{
    if (PL_op == nullptr)
        return false;
    switch (PL_op->op_type)
    {
    case OP_SYSTEM:
    case OP_BACKTICK:
    case OP_WAIT:
    case OP_WAITPID: return true;
    default: return false;
    }
}

// The children the thread had as its `system` began: any other child of the thread while it
// waits in `system` is the command `system` started.
thread_local std::vector<long> t_childrenBeforeSystem;

// At the program's stop, the run's piped commands end (EndScriptChildrenAtStop); a read of a
// command's pipe (qx), whose end may never come, and a wait for a child (wait, waitpid), which
// the library retries after the signal for as long as the child runs, end the run where they
// waited. `system` waits for its command, which is told to end as well (with what it started
// in turn): the run ends as soon as it returns.
void EndWaitForChildAtStop(pTHX)
{
    if (!WaitsForCommand(aTHX))
        return;
    EndScriptChildrenAtStop(aTHX);
    if (PL_op->op_type == OP_SYSTEM)
        platform::Thread::EndChildrenOf(platform::Thread::CurrentId(), t_childrenBeforeSystem);
    else
        EndRunAtStop(aTHX_ PL_op);
}

// The library's look at its pending signals, while a run stops at the program's stop signal:
// once that signal came, a read that waited (a read of standard input from a pipe nobody writes
// to) or a write that waited (a print to a FIFO nobody reads, the flush of its buffer) dies
// where it waited, as every later op would. It dies once: as the run unwinds, closing what it
// read goes on, and what it wrote to a reader that takes nothing is dropped. The wait for a
// command the script runs, which returns with it, goes on as before, and the script's own
// signals are handled as before.
void StopAtPendingSignal(pTHX)
{
    static const std::atomic<bool>& stop = platform::MessageLoop::StopSignalled();
    if (stop.load(std::memory_order_relaxed) && t_stopped.empty())
        EndWaitForChildAtStop(aTHX);
    if (stop.load(std::memory_order_relaxed) && t_stopped.empty() &&
        (WaitsInRead(aTHX) || (!WaitsForCommand(aTHX) && DropWaitingWrites(aTHX))))
        EndRunAtStop(aTHX_ PL_op);
    DespatchSignals(aTHX);
}

// The interpreter whose run waits on the program's main thread, which the stop signal reaches;
// null while none runs there.
std::atomic<PerlInterpreter*> g_signalledPerl{nullptr};

bool OnMainThread()
{
    return gettid() == getpid();
}

// True when the descriptor is open on what the program's standard input, output or error is
// open on (a script's copy of STDOUT): its mode is the program's, and the terminal's or shell's.
bool SharesStandardFile(const struct stat& about)
{
    for (int standard = 0; standard <= 2; ++standard)
    {
        struct stat other
        {
        };
        if (fstat(standard, &other) == 0 && other.st_dev == about.st_dev && other.st_ino == about.st_ino)
            return true;
    }
    return false;
}

// Called in the stop signal's handler, on any thread: from the stop on, no write to a scripts'
// pipe, FIFO, socket or terminal (descriptors 3 and above) begins to wait; one that would fails at
// once, and the run ends at its next op. The signal interrupts only a write that waits as it
// comes; a write it ends with part of its bytes written, or one that was still filling a FIFO,
// is followed by writes that would otherwise wait with nothing left to interrupt them. The same
// holds for a read the main thread's run begins after the signal (its op still at work when the
// signal came), a command's pipe too: the stop ends such a read wherever it waits. Only system
// calls safe in a signal handler; the library's table of its descriptors is read as it is.
void KeepScriptIOFromWaiting()
{
    const bool mainRun = g_signalledPerl.load(std::memory_order_relaxed) != nullptr;
    const int size = PL_perlio_fd_refcnt_size;
    const int* const counts = PL_perlio_fd_refcnt;
    for (int descriptor = 3; counts != nullptr && descriptor < size; ++descriptor)
    {
        if (counts[descriptor] <= 0)
            continue;
        const int mode = fcntl(descriptor, F_GETFL);
        struct stat about
        {
        };
        if (mode < 0 || (mode & O_NONBLOCK) != 0 || ((mode & O_ACCMODE) == O_RDONLY && !mainRun) ||
            fstat(descriptor, &about) != 0 || S_ISREG(about.st_mode) || S_ISDIR(about.st_mode) ||
            SharesStandardFile(about))
            continue;
        fcntl(descriptor, F_SETFL, mode | O_NONBLOCK);
    }
}

// The main thread's run must end at a stop even where the stop signal interrupted nothing there:
// it came as the run's op was about to wait (a sleep, a sigsuspend, a write to the program's
// standard error that fills it), or the kernel handed it to another thread. From the stop on, as
// long as a run lasts on the main thread, a timer sends the main thread SIGTERM every 50 ms: the
// program's own stop signal, whose handling, blocking and sending no script can change, and whose
// handler marks the stop pending again; the wait returns, and the run ends at its next op or where
// it waited. Further stop signals never cut the program's end short.
timer_t g_runKick{};
std::atomic<bool> g_runKickMade{false};

// Starts or ends the kicks; safe in a signal handler.
void SetRunKick(bool on)
{
    if (!g_runKickMade.load(std::memory_order_acquire))
        return;
    struct itimerspec setting
    {
    };
    if (on)
    {
        setting.it_value.tv_nsec = 50'000'000;
        setting.it_interval.tv_nsec = 50'000'000;
    }
    timer_settime(g_runKick, 0, &setting, nullptr);
}

// Makes the kick timer, aimed at the calling (main) thread, once.
void MakeRunKick()
{
    if (g_runKickMade.load(std::memory_order_relaxed))
        return;
    struct sigevent event
    {
    };
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGTERM;
    event._sigev_un._tid = static_cast<pid_t>(gettid());
    if (timer_create(CLOCK_MONOTONIC, &event, &g_runKick) == 0)
        g_runKickMade.store(true, std::memory_order_release);
}

// Called in the stop signal's handler: no script's write or read begins to wait any more, a read the
// signal interrupted on the main thread returns, and the library, told that a signal is pending,
// looks at it (StopAtPendingSignal) before it would read again. A run on the main thread is kicked
// until it ends, whichever thread the signal reached.
void MarkStopPending()
{
    KeepScriptIOFromWaiting();
    SetRunKick(g_signalledPerl.load(std::memory_order_relaxed) != nullptr);
    if (!OnMainThread())
        return;
    if (PerlInterpreter* const my_perl = g_signalledPerl.load(std::memory_order_relaxed))
        PL_sig_pending = 1;
}

// While it lives, the interpreter's runs of ops end at the program's stop signal, and so does a
// read where the run waits on the main thread.
class StopsAtSignal
{
public:
    explicit StopsAtSignal(PerlInterpreter* my_perl)
        : m_perl(my_perl), m_saved(PL_runops), m_savedHook(PL_signalhook), m_mainThread(OnMainThread())
    {
        t_stopped.clear();
        t_maskNoted = false;
        PL_runops = RunOpsUntilStop;
        PL_signalhook = StopAtPendingSignal;
        if (m_mainThread)
        {
            MakeRunKick();
            platform::MessageLoop::SetStopSignalHook(MarkStopPending);
            m_outer = g_signalledPerl.exchange(my_perl);
            // A stop that came before this run began finds it as it begins.
            if (platform::MessageLoop::StopSignalled().load(std::memory_order_relaxed))
                SetRunKick(true);
        }
    }
    ~StopsAtSignal()
    {
        PerlInterpreter* const my_perl = m_perl;
        if (m_mainThread)
        {
            g_signalledPerl.store(m_outer);
            if (m_outer == nullptr)
                SetRunKick(false);
        }
        PL_signalhook = m_savedHook;
        PL_runops = m_saved;
    }
    StopsAtSignal(const StopsAtSignal&) = delete;
    StopsAtSignal& operator=(const StopsAtSignal&) = delete;

private:
    PerlInterpreter* m_perl;
    runops_proc_t m_saved;
    despatch_signals_proc_t m_savedHook;
    bool m_mainThread;
    PerlInterpreter* m_outer = nullptr;
};

class ExitsAsDies;

// The guard in force on this thread; null outside any.
thread_local ExitsAsDies* t_exitsAsDies = nullptr;

// While it lives, an exit of the script inside an eval is a die that the innermost eval catches:
// an exit unwinds the whole interpreter and ends the whole process where no exit guard of the
// interpreter is set up (as while the library makes a copy or ends an interpreter). The library
// warns of every exit first ("Unexpected exit <status>") when asked to; this guard's warn hook
// takes that warning and dies instead; an exit op inside an eval puts the hook back for its
// warning where the script set one of its own meanwhile (which would let it through, or exit
// again as it hears of it). Other warnings reach the script's own warn hook, or standard error,
// as before. An exit outside any eval, and a die no eval catches, go on as
// before. The interpreter's warn hook and exit flags come back at the guard's end, unless the
// script set a warn hook of its own meanwhile or the interpreter's end cleared it.
class ExitsAsDies
{
public:
    explicit ExitsAsDies(PerlInterpreter* my_perl) : m_perl(my_perl), m_outer(t_exitsAsDies)
    {
        m_flags = PL_exit_flags;
        m_saved = PL_warnhook;
        m_code = newXS(nullptr, Hook, __FILE__);
        // The guard's own reference: the script may drop the hook meanwhile.
        SvREFCNT_inc_simple_void_NN(m_code);
        m_hook = newRV_noinc(reinterpret_cast<SV*>(m_code));
        PL_warnhook = m_hook;
        PL_exit_flags |= PERL_EXIT_WARN;
        t_exitsAsDies = this;
    }
    ~ExitsAsDies()
    {
        PerlInterpreter* const my_perl = m_perl;
        t_exitsAsDies = m_outer;
        constexpr U8 kOurs = PERL_EXIT_WARN | PERL_EXIT_ABORT;
        PL_exit_flags = static_cast<U8>((PL_exit_flags & ~kOurs) | (m_flags & kOurs));
        // The interpreter's end freed every value it held, the hook's too.
        if (m_ended)
            return;
        // Ours still, or ours put back by the end of a local of the script's own hook.
        SV* const hook = PL_warnhook;
        if (IsOurs(hook))
        {
            PL_warnhook = m_saved;
            SvREFCNT_dec(hook);
        }
        SvREFCNT_dec(reinterpret_cast<SV*>(m_code));
    }
    ExitsAsDies(const ExitsAsDies&) = delete;
    ExitsAsDies& operator=(const ExitsAsDies&) = delete;

    // True while a guard of that interpreter is in force on this thread.
    static bool IsGuarding(PerlInterpreter* perl) { return t_exitsAsDies != nullptr && t_exitsAsDies->m_perl == perl; }

    // The status of the first exit that was turned into a die; -1 when none was.
    int ExitStatus() const { return m_status; }
    // Tells the guard that the interpreter's end ran (whole or cut short): none of its values is
    // touched any more.
    void InterpreterEnded() { m_ended = true; }

    // Stands in for the library's exit op from the first interpreter on (ops keep the function
    // they were compiled with). An exit while the library warns of another exit (in a warning
    // hook of the script's own) makes the library abort the whole process: under a guard it goes
    // on as an exit that no warning hook stopped, which the guard's caller catches.
    static OP* Exit(pTHX)
    {
        ExitsAsDies* const guard = t_exitsAsDies;
        if (guard == nullptr || guard->m_perl != my_perl)
            return s_libraryExit(aTHX);
        PL_exit_flags &= ~PERL_EXIT_ABORT;
        // Inside an eval the guard's own hook hears of the exit, not a warning hook the script
        // set meanwhile (which would let the exit through): the exit dies. The script's hook
        // comes back as the die leaves the eval.
        if (PL_in_eval != 0 && !guard->IsOurs(PL_warnhook))
        {
            SAVEGENERICSV(PL_warnhook);
            PL_warnhook = newRV_inc(reinterpret_cast<SV*>(guard->m_code));
        }
        return s_libraryExit(aTHX);
    }
    static void StandInForExit()
    {
        static std::once_flag once;
        std::call_once(once, [] { s_libraryExit = StandIn(OP_EXIT, Exit); });
    }

private:
    static inline Perl_ppaddr_t s_libraryExit = nullptr;

    // True when the warn hook is this guard's.
    bool IsOurs(SV* hook) const
    {
        return hook != nullptr && hook != PERL_WARNHOOK_FATAL && SvROK(hook) &&
               SvRV(hook) == reinterpret_cast<SV*>(m_code);
    }

    PerlInterpreter* m_perl;
    ExitsAsDies* m_outer;
    U8 m_flags = 0;
    SV* m_saved = nullptr;
    CV* m_code = nullptr;
    SV* m_hook = nullptr;
    int m_status = -1;
    bool m_ended = false;

    // The warn hook. The library sets PERL_EXIT_ABORT only while it warns of an exit, and takes
    // it away once the warning returns: a die out of the warning clears it here.
    static XSPROTO(Hook)
    {
        dXSARGS;
        PERL_UNUSED_VAR(cv);
        // A hook the script kept after its guard ended, or one of another interpreter, only passes
        // warnings on.
        ExitsAsDies* const guard =
            t_exitsAsDies != nullptr && t_exitsAsDies->m_perl == my_perl ? t_exitsAsDies : nullptr;
        SV* const message = items > 0 ? ST(0) : &PL_sv_undef;
        if ((PL_exit_flags & PERL_EXIT_ABORT) != 0)
        {
            const char* const text = SvPV_nolen(message);
            const char prefix[] = "Unexpected exit ";
            const std::size_t length = sizeof prefix - 1;
            if (guard != nullptr && PL_in_eval != 0 && std::strncmp(text, prefix, length) == 0 && text[length] >= '0' &&
                text[length] <= '9')
            {
                // As the library keeps an exit's status.
                const int status = static_cast<int>(std::strtoul(text + length, nullptr, 10) & 0xffff);
                // A child the script made goes no further into the program.
                EndIfForkedChild(status);
                PL_exit_flags &= ~PERL_EXIT_ABORT;
                if (guard->m_status < 0)
                    guard->m_status = status;
                Perl_croak(aTHX_ "exit %d is not available here inside the program (it would end the whole "
                                 "program): it dies instead",
                           status);
            }
            // The exit goes on as before, without a warning of its own.
            XSRETURN_EMPTY;
        }
        // The library took this hook away while it runs: the script's own hook, or none, tells it.
        ENTER;
        SAVESPTR(PL_warnhook);
        PL_warnhook = guard != nullptr ? guard->m_saved : nullptr;
        warn_sv(message);
        LEAVE;
        XSRETURN_EMPTY;
    }
};

// Why making the copy on this thread failed: the first CLONE or CLONE_SKIP method of the
// script that died or exited while the copy was made; empty when none did.
thread_local std::string t_cloneFailure;

// Set when an exit of a CLONE_SKIP method unwound the compiled script while a copy was made on
// this thread.
thread_local bool t_compiledUnwound = false;

// Set while the library makes a copy on this thread.
thread_local bool t_copying = false;

// The compiled script being copied on this thread (whose CLONE_SKIP methods the library calls),
// null outside a copy.
thread_local PerlInterpreter* t_copySource = nullptr;

// The sub a guard is about to call from C: its call passes the library's entersub unguarded.
// (The guard calls a method through its reference, which passes unlooked-at.)
thread_local CV* t_guardedCall = nullptr;

void GuardCloneMethods(pTHX);
XS(GuardClone);

// The script's CLONE and CLONE_SKIP methods as compiled: the sub's full name, then a reference
// to it, for each; the wrapper that stands in for one holds its index. A copy holds its own of
// this array.
const char kCloneMethods[] = "Orvane::Script::CloneMethods";
// The glob of each guarded method, at the method's index (a weak reference).
const char kCloneGlobs[] = "Orvane::Script::CloneGlobs";

// Runs call; true when an exit unwound the interpreter past it (and was stopped here).
[[gnu::noinline]] bool CaughtExit(pTHX_ const std::function<void()>& call)
{
    int jumped = 0;
    dJMPENV;
    JMPENV_PUSH(jumped);
    if (jumped == 0)
        call();
    JMPENV_POP;
    return jumped != 0;
}

// True when a call from C is the script's own hook (warning, die, signal: Perl runs each on a
// stack of its own, never the library's calls of CLONE and CLONE_SKIP methods), and its die and
// exit reach the script's own guards: outside a copy, or inside a guarded method.
bool IsScriptHook(pTHX)
{
    return PL_curstackinfo->si_type != PERLSI_MAIN && (!t_copying || ExitsAsDies::IsGuarding(my_perl));
}

// Runs a method declared without a body (`sub CLONE;`) whose glob now holds its guard. Perl runs
// what the declaration's glob holds, which would be the guard again, without end: the method
// runs as Perl runs a declaration its glob still holds, the package's AUTOLOAD (with $AUTOLOAD
// set), or dies as Perl dies when there is none.
XS(CallDeclaredMethod)
{
    dXSARGS;
    CV* const declared = static_cast<CV*>(CvXSUBANY(cv).any_ptr);
    GV* const glob = CvGV(declared);
    GV* const autoload = gv_autoload_pvn(GvSTASH(glob), GvNAME(glob), GvNAMELEN(glob), GvNAMEUTF8(glob) ? SVf_UTF8 : 0);
    CV* const body = autoload != nullptr ? GvCV(autoload) : nullptr;
    if (body == nullptr)
    {
        SV* const name = sv_newmortal();
        gv_efullname3(name, glob, nullptr);
        Perl_croak(aTHX_ "Undefined subroutine &%" SVf " called", SVfARG(name));
    }
    PUSHMARK(MARK);
    PL_stack_sp = MARK + items;
    t_guardedCall = body;
    const I32 count = call_sv(reinterpret_cast<SV*>(body), GIMME_V);
    t_guardedCall = nullptr;
    XSRETURN(count);
}

// What a guard calls for the method `code` refers to: the method itself, or, for a declaration
// without a body whose glob holds a guard, CallDeclaredMethod (a mortal).
SV* Callee(pTHX_ SV* code)
{
    CV* const method = reinterpret_cast<CV*>(SvRV(code));
    if (CvISXSUB(method) || CvROOT(method) != nullptr || CvANON(method) || !CvHASGV(method))
        return code;
    CV* const held = GvCV(CvGV(method));
    if (held == nullptr || !CvISXSUB(held) || CvXSUB(held) != GuardClone)
        return code;
    CV* const call = newXS(nullptr, CallDeclaredMethod, __FILE__);
    CvXSUBANY(call).any_ptr = method;
    return sv_2mortal(newRV_noinc(reinterpret_cast<SV*>(call)));
}

// Stands in for a CLONE or CLONE_SKIP method of the script. The library calls CLONE methods in
// the copy it makes and CLONE_SKIP methods in the compiled script itself, where no eval and no
// exit guard are set up: a die or an exit there would end the whole process. The method runs
// here inside an eval, its exit a die (which unwinds nothing of the compiled script, copied for
// every later line); a die or exit is recorded in t_cloneFailure, and the copy is not run. A
// failed CLONE_SKIP answers false: the package's objects are copied as usual.
XS(GuardClone)
{
    dXSARGS;
    AV* methods = get_av(kCloneMethods, 0);
    const I32 index = CvXSUBANY(cv).any_i32;
    SV** name = methods != nullptr ? av_fetch(methods, 2 * index, 0) : nullptr;
    SV** method = methods != nullptr ? av_fetch(methods, 2 * index + 1, 0) : nullptr;
    if (name == nullptr || method == nullptr)
        XSRETURN_EMPTY;
    SV* const code = *method;
    // Called by the script's own code (its op calls this, not the library's call from C, whose
    // op is a blank one), as when a line's body calls its CLONE_SKIP method, or as a hook of the
    // script (a warning or die hook, a signal handler: a stack of their own) in a line's body or
    // inside a guarded method: the method runs as Perl runs it, its answers, its die and its exit
    // the script's own.
    if ((PL_op != nullptr && PL_op->op_type != OP_NULL) || IsScriptHook(aTHX))
    {
        PUSHMARK(MARK);
        PL_stack_sp = MARK + items;
        const I32 count = call_sv(Callee(aTHX_ code), GIMME_V);
        XSRETURN(count);
    }
    // The method is held while it runs: a method it defines anew lets go of it in the array.
    SvREFCNT_inc_simple_void_NN(code);
    const std::string sub = SvPV_nolen(*name);
    const U8 gimme = GIMME_V;
    // The eval sets the script's $@: the compiled script keeps the one it had.
    SV* const error = newSVsv(ERRSV);
    // An exit that the script's own warning hook (set by the method) let through unwinds the
    // interpreter's whole save stack, the caller's saved op too: this call's place is put back by
    // hand. A CLONE method runs in the copy being made, which is then not run; a CLONE_SKIP
    // method in the compiled script, which is then compiled again before its next copy.
    const bool inCopy = sub.size() >= 7 && sub.compare(sub.size() - 7, 7, "::CLONE") == 0;
    OP* const oldOp = PL_op;
    COP* const oldCop = PL_curcop;
    I32* const oldMark = PL_markstack_ptr;
    const I32 oldScope = PL_scopestack_ix;
    // The library asks a CLONE_SKIP method for a number, and frees the method's answer, after
    // this returns: outside every guard. While a copy is made the method's answer is taken here
    // (as the library takes it) and freed here, and the library gets a plain true or false; a
    // call of the script's own gets copies of the answers.
    const bool copying = t_copying;
    std::string failure;
    std::vector<SV*> answers;
    bool skip = false;
    int status = -1;
    // Puts this call's place back after an exit unwound the interpreter past it.
    auto unwound = [&]
    {
        status = STATUS_EXIT;
        while (PL_scopestack_ix > oldScope)
            LEAVE;
        PL_markstack_ptr = oldMark;
        PL_op = oldOp;
        PL_curcop = oldCop;
        PL_stack_sp = PL_stack_base + ax - 1;
        if (!inCopy)
            t_compiledUnwound = true;
    };
    {
        const ExitsAsDies exits(my_perl);
        auto call = [&]
        {
            ENTER;
            SAVETMPS;
            // The method gets the arguments this one got (the package's name).
            PUSHMARK(MARK);
            PL_stack_sp = MARK + items;
            const I32 count = call_sv(Callee(aTHX_ code), gimme | G_EVAL);
            SV** const first = PL_stack_sp - count + 1;
            // A die always leaves a true message or a reference: an object whose overloaded truth
            // is false is a die all the same. Its text is taken under the same guards.
            auto died = [&]
            {
                if (!SvROK(ERRSV) && !SvTRUE(ERRSV))
                    return false;
                STRLEN length = 0;
                const char* text = SvPV(ERRSV, length);
                failure.assign(text, length);
                while (!failure.empty() && (failure.back() == '\n' || failure.back() == '\r'))
                    failure.pop_back();
                failure = "the script's " + sub + " method died as the script was copied for the line: " + failure;
                return true;
            };
            SV* answer = nullptr;
            if (!died())
            {
                if (copying && gimme == G_SCALAR && count > 0)
                    answer = SvREFCNT_inc_simple_NN(first[count - 1]);
                else if (!copying)
                    for (I32 i = 0; i < count; ++i)
                        answers.push_back(newSVsv(first[i]));
            }
            PL_stack_sp = first - 1;
            // The answer's number is taken inside an eval of its own: an overloaded number may
            // die or exit as well.
            CV* const numberOf = answer != nullptr ? get_cv(kNumberOf, 0) : nullptr;
            if (numberOf != nullptr)
            {
                PUSHMARK(PL_stack_sp);
                XPUSHs(answer);
                PUTBACK;
                t_guardedCall = numberOf;
                const I32 numbers = call_sv(reinterpret_cast<SV*>(numberOf), G_SCALAR | G_EVAL);
                t_guardedCall = nullptr;
                skip = !died() && numbers > 0 && SvTRUE(*PL_stack_sp);
                PL_stack_sp -= numbers;
            }
            SvREFCNT_dec(answer);
            // $@ as it was: the die's object, and the method's answer, are freed here.
            sv_setsv(ERRSV, error);
            FREETMPS;
            LEAVE;
        };
        if (CaughtExit(my_perl, call))
        {
            t_guardedCall = nullptr;
            unwound();
            for (SV* answer : answers)
                SvREFCNT_dec(answer);
            answers.clear();
            // $@ as it was, under the same guards.
            if (CaughtExit(my_perl, [&] { sv_setsv(ERRSV, error); }))
                unwound();
        }
        if (status == -1)
            status = exits.ExitStatus();
    }
    if (status != -1)
        failure = "the script's " + sub + " method ended the script with exit status " + std::to_string(status) +
                  " as the script was copied for the line";
    SvREFCNT_dec(error);
    SvREFCNT_dec(code);
    // A child the script made goes no further into the program.
    EndIfForkedChild(status != -1 ? status : failure.empty() ? 0 : 255);
    if (!failure.empty() && t_cloneFailure.empty())
        t_cloneFailure = failure;
    if (!failure.empty() || copying)
    {
        for (SV* answer : answers)
            SvREFCNT_dec(answer);
        if (gimme != G_SCALAR)
            XSRETURN_EMPTY;
        // A failed CLONE_SKIP answers false.
        ST(0) = skip && failure.empty() ? &PL_sv_yes : &PL_sv_no;
        XSRETURN(1);
    }
    SP = PL_stack_base + ax - 1;
    EXTEND(SP, static_cast<SSize_t>(answers.size()));
    for (std::size_t i = 0; i < answers.size(); ++i)
        ST(static_cast<I32>(i)) = sv_2mortal(answers[i]);
    XSRETURN(static_cast<I32>(answers.size()));
}

// The named packages of the interpreter: every symbol table with a name in its arenas, as the
// library finds them when it makes a copy, reached from main:: or not (a deleted package, a
// renamed one).
std::vector<HV*> NamedStashes(pTHX)
{
    std::vector<HV*> stashes;
    for (SV* arena = PL_sv_arenaroot; arena != nullptr; arena = static_cast<SV*>(SvANY(arena)))
    {
        const SV* const end = &arena[SvREFCNT(arena)];
        for (SV* sv = arena + 1; sv < end; ++sv)
            if (SvTYPE(sv) == SVt_PVHV && SvREFCNT(sv) != 0 && HvNAME(reinterpret_cast<HV*>(sv)) != nullptr)
                stashes.push_back(reinterpret_cast<HV*>(sv));
    }
    return stashes;
}

// The glob of the package's own method of that name (not one inherited and cached there), or
// null. An entry not yet a glob (a sub stored bare, a declaration) is made one, as the library's
// method look-up does.
GV* OwnMethod(pTHX_ HV* stash, const char* name)
{
    const I32 length = static_cast<I32>(std::strlen(name));
    SV** entry = hv_fetch(stash, name, length, 0);
    if (entry == nullptr || *entry == nullptr)
        return nullptr;
    GV* glob = reinterpret_cast<GV*>(*entry);
    if (SvTYPE(glob) != SVt_PVGV)
        gv_init_pvn(glob, stash, name, static_cast<STRLEN>(length), GV_ADDMULTI);
    if (!isGV_with_GP(glob) || GvCVGEN(glob) != 0 || GvCV(glob) == nullptr)
        return nullptr;
    return glob;
}

// Puts GuardClone in the place of each CLONE and CLONE_SKIP method the interpreter holds, in
// its package's own glob: once the script is compiled, and again when the library is about to
// call a method defined since (EnterSub). The library calls the method through it, with the same
// arguments. An inherited method is the parent's own, guarded there.
void GuardCloneMethods(pTHX)
{
    for (HV* stash : NamedStashes(aTHX))
    {
        bool changed = false;
        for (const char* name : {"CLONE", "CLONE_SKIP"})
        {
            GV* glob = OwnMethod(aTHX_ stash, name);
            CV* method = glob != nullptr ? GvCV(glob) : nullptr;
            if (method == nullptr || (CvISXSUB(method) && CvXSUB(method) == GuardClone))
                continue;
            const std::string sub = std::string(HvNAME(stash)) + "::" + name;
            AV* methods = get_av(kCloneMethods, GV_ADD);
            AV* globs = get_av(kCloneGlobs, GV_ADD);
            // A glob guarded before (its method defined anew since) keeps its place: the method
            // it held before is let go, as Perl lets go of a sub defined anew.
            I32 index = static_cast<I32>((av_top_index(methods) + 1) / 2);
            for (I32 i = 0; i <= av_top_index(globs); ++i)
            {
                SV** held = av_fetch(globs, i, 0);
                if (held != nullptr && SvROK(*held) && SvRV(*held) == reinterpret_cast<SV*>(glob))
                {
                    index = i;
                    break;
                }
            }
            av_store(methods, 2 * index, newSVpvn(sub.c_str(), sub.size()));
            av_store(methods, 2 * index + 1, newRV_inc(reinterpret_cast<SV*>(method)));
            SV* const held = newRV_inc(reinterpret_cast<SV*>(glob));
            sv_rvweaken(held);
            av_store(globs, index, held);
            CV* guard = newXS(nullptr, GuardClone, __FILE__);
            CvXSUBANY(guard).any_i32 = index;
            // The glob's reference passes to the guard; the array keeps the method.
            GvCV_set(glob, guard);
            SvREFCNT_dec(method);
            changed = true;
        }
        // A package no name reaches any longer has no method cache of others to clear.
        if (changed && HvENAME(stash) != nullptr)
            mro_method_changed_in(stash);
        else if (changed)
            ++PL_sub_generation;
    }
}

// The handles of the script's data sections, kept in memory as KeepDataSections made them, each
// followed by the position a run starts it at, a reference to the text it reads and whether that
// text is read as UTF-8.
const char kDataHandles[] = "Orvane::Script::DataHandles";
constexpr SSize_t kDataHandleFields = 4;

// Every run reads a data section (after __DATA__, or after the main script's __END__) from its
// start, as a separate Perl program does. The compile leaves each package's DATA handle open on
// the script's file, at the section's start, its buffer holding what it read ahead: a copy of
// the compiled script gets the file without that buffer (so it reads nothing) and shares its
// position with every other copy. Each file is read whole once compiled and opened again on that
// text in memory, at the section's start, which every copy gets with a position of its own: as
// in a separate Perl program, DATA is the script's file, so tell names the place in the file and
// a seek to 0 reaches the script's first line. A file that cannot be read from its start again
// gives the section alone.
void KeepDataSections(pTHX)
{
    for (HV* stash : NamedStashes(aTHX))
    {
        SV** entry = hv_fetchs(stash, "DATA", 0);
        if (entry == nullptr || *entry == nullptr || SvTYPE(*entry) != SVt_PVGV || !isGV_with_GP(*entry))
            continue;
        GV* const glob = reinterpret_cast<GV*>(*entry);
        IO* const io = GvIO(glob);
        PerlIO* const file = io != nullptr ? IoIFP(io) : nullptr;
        if (file == nullptr)
            continue;
        const Off_t section = PerlIO_tell(file);
        const bool whole = section >= 0 && PerlIO_seek(file, 0, SEEK_SET) == 0;
        SV* const text = sv_2mortal(newSVpvs(""));
        char buffer[8192];
        for (SSize_t read = 0; (read = PerlIO_read(file, buffer, sizeof buffer)) > 0;)
            sv_catpvn(text, buffer, static_cast<STRLEN>(read));
        sv_setsv(get_sv("Orvane::Script::DataText", GV_ADD), text);
        sv_setsv(get_sv("Orvane::Script::DataHandle", GV_ADD), sv_2mortal(newRV_inc(reinterpret_cast<SV*>(glob))));
        sv_setiv(get_sv("Orvane::Script::DataUtf8", GV_ADD), PerlIO_isutf8(file) ? 1 : 0);
        sv_setiv(get_sv("Orvane::Script::DataStart", GV_ADD), whole ? static_cast<IV>(section) : 0);
        eval_pv("{ my $text = $Orvane::Script::DataText; my $handle = $Orvane::Script::DataHandle;"
                " my $start = $Orvane::Script::DataStart;"
                " if (open(*{$handle}, '<', \\$text)) { binmode(*{$handle}, ':utf8') if $Orvane::Script::DataUtf8;"
                " seek(*{$handle}, $start, 0);"
                " push(@Orvane::Script::DataHandles, $handle, $start, \\$text, $Orvane::Script::DataUtf8); } }"
                " undef $Orvane::Script::DataText; undef $Orvane::Script::DataHandle;",
                FALSE);
    }
}

// Puts each kept data section back at its start, for a run of the script. A section an earlier
// run closed (`close(DATA)` once read, as a separate program may) is opened again on its text.
void RewindDataSections(pTHX)
{
    AV* const handles = get_av(kDataHandles, 0);
    if (handles == nullptr)
        return;
    for (SSize_t i = 0; i + kDataHandleFields - 1 <= av_top_index(handles); i += kDataHandleFields)
    {
        SV** const held = av_fetch(handles, i, 0);
        SV** const start = av_fetch(handles, i + 1, 0);
        SV** const text = av_fetch(handles, i + 2, 0);
        SV** const utf8 = av_fetch(handles, i + 3, 0);
        if (held == nullptr || start == nullptr || text == nullptr || utf8 == nullptr || !SvROK(*held) ||
            SvTYPE(SvRV(*held)) != SVt_PVGV)
            continue;
        GV* const glob = reinterpret_cast<GV*>(SvRV(*held));
        if (GvIO(glob) == nullptr || IoIFP(GvIO(glob)) == nullptr)
        {
            sv_setsv(get_sv("Orvane::Script::DataHandle", GV_ADD), *held);
            sv_setsv(get_sv("Orvane::Script::DataText", GV_ADD), *text);
            sv_setsv(get_sv("Orvane::Script::DataUtf8", GV_ADD), *utf8);
            eval_pv("{ my $handle = $Orvane::Script::DataHandle; if (open(*{$handle}, '<', $Orvane::Script::DataText))"
                    " { binmode(*{$handle}, ':utf8') if $Orvane::Script::DataUtf8; } }"
                    " undef $Orvane::Script::DataText; undef $Orvane::Script::DataHandle;",
                    FALSE);
        }
        IO* const io = GvIO(glob);
        if (io != nullptr && IoIFP(io) != nullptr)
        {
            PerlIO_seek(IoIFP(io), static_cast<Off_t>(SvIV(*start)), SEEK_SET);
            IoLINES(io) = 0;
        }
    }
}

// The guard of the method of that name (CLONE or CLONE_SKIP) that runs as code, or null.
CV* GuardOf(pTHX_ CV* code, const char* name)
{
    AV* const methods = get_av(kCloneMethods, 0);
    AV* const globs = get_av(kCloneGlobs, 0);
    if (methods == nullptr || globs == nullptr)
        return nullptr;
    const std::string suffix = std::string("::") + name;
    for (I32 index = 0; 2 * index + 1 <= av_top_index(methods); ++index)
    {
        SV** const sub = av_fetch(methods, 2 * index, 0);
        SV** const method = av_fetch(methods, 2 * index + 1, 0);
        SV** const held = av_fetch(globs, index, 0);
        if (sub == nullptr || method == nullptr || held == nullptr || !SvROK(*method) ||
            SvRV(*method) != reinterpret_cast<SV*>(code) || !SvROK(*held))
            continue;
        STRLEN length = 0;
        const char* const text = SvPV(*sub, length);
        if (length < suffix.size() || std::memcmp(text + length - suffix.size(), suffix.data(), suffix.size()) != 0)
            continue;
        GV* const glob = reinterpret_cast<GV*>(SvRV(*held));
        CV* const guard = isGV_with_GP(glob) ? GvCV(glob) : nullptr;
        if (guard != nullptr && CvISXSUB(guard) && CvXSUB(guard) == GuardClone && CvXSUBANY(guard).any_i32 == index)
            return guard;
    }
    return nullptr;
}

// The library's entersub, which every sub call of a script and every call from C passes.
Perl_ppaddr_t g_libraryEnterSub = nullptr;

// Stands in for the library's entersub from the first interpreter on. Every CLONE and
// CLONE_SKIP method is guarded as the script is compiled; one that a guarded method (or the
// line before, in the compiled script) defined or defined anew since is guarded here, as the
// library calls it while it makes a copy: its call from C (a blank op) with the package's name
// alone. Every method is guarded then, this one in the library's call. Any other call passes as
// before, at the cost of one test.
OP* EnterSub(pTHX)
{
    if (PL_op == nullptr || PL_op->op_type != OP_NULL || !t_copying || IsScriptHook(aTHX))
        return g_libraryEnterSub(aTHX);
    SV* const top = *PL_stack_sp;
    if (top == nullptr || SvTYPE(top) != SVt_PVCV)
        return g_libraryEnterSub(aTHX);
    CV* const code = reinterpret_cast<CV*>(top);
    if (code == t_guardedCall)
    {
        t_guardedCall = nullptr;
        return g_libraryEnterSub(aTHX);
    }
    if (CvISXSUB(code) && CvXSUB(code) == GuardClone)
        return g_libraryEnterSub(aTHX);
    SV* const* const mark = PL_stack_base + TOPMARK;
    if (PL_stack_sp - mark != 2 || !SvPOK(mark[1]))
        return g_libraryEnterSub(aTHX);
    // CLONE_SKIP methods run in the compiled script, CLONE methods in the copy.
    const char* const name = my_perl == t_copySource ? "CLONE_SKIP" : "CLONE";
    CV* guard = GuardOf(aTHX_ code, name);
    if (guard == nullptr)
    {
        GuardCloneMethods(aTHX);
        guard = GuardOf(aTHX_ code, name);
    }
    if (guard != nullptr)
        *PL_stack_sp = reinterpret_cast<SV*>(guard);
    return g_libraryEnterSub(aTHX);
}

void StandInForEnterSub()
{
    static std::once_flag once;
    std::call_once(once, [] { g_libraryEnterSub = StandIn(OP_ENTERSUB, EnterSub); });
}

// The library's system, which the stand-in below calls.
Perl_ppaddr_t g_librarySystem = nullptr;
// Stands for "no interpreter" while a system runs in the process's first interpreter.
char g_noInterpreter = 0;

// The library's system ignores SIGINT (and SIGQUIT) in the whole process while it waits for the
// command, in the one interpreter it lets change the process's signals (the first made, which runs
// the Serial link's script): a stop signal then was lost, and a script that runs commands in a loop
// could not be stopped by Ctrl+C. For the call, no interpreter is that one, so the program's own
// handling stays, as for every other interpreter: the stop ends the command (EndWaitForChildAtStop),
// and the run once the command returns.
OP* System(pTHX)
{
    // The command's own id is the library's: the thread's children before it tell it apart.
    t_childrenBeforeSystem = platform::Thread::ChildrenOf(platform::Thread::CurrentId());
    if (PL_curinterp != my_perl)
        return g_librarySystem(aTHX);
    PERL_SET_INTERP(&g_noInterpreter);
    // A die inside (a tainted command) passes on once the first interpreter is that again.
    OP* next = nullptr;
    int jumped = 0;
    dJMPENV;
    JMPENV_PUSH(jumped);
    if (jumped == 0)
        next = g_librarySystem(aTHX);
    JMPENV_POP;
    PERL_SET_INTERP(my_perl);
    if (jumped != 0)
        JMPENV_JUMP(jumped);
    return next;
}

void StandInForSystem()
{
    static std::once_flag once;
    std::call_once(once, [] { g_librarySystem = StandIn(OP_SYSTEM, System); });
}

// At the process's end the library lets go of the key under which each thread finds its
// interpreter. A script thread a stop left running (its line or END block past the bound) may
// still switch interpreters after that, and the library would then end the process with a panic
// and a failure status in place of the program's own. Run before the library's own end, this
// keeps the key for as long as the process lives. The copy of this code that sets the library up
// registers it, and that copy is never unmapped (its stand-ins keep it loaded): when it is a
// plug-in's, the handler still runs at the process's end, not when the plug-in is let go, so the
// interpreters ended between the two are still freed.
void KeepContextKeyAtExit()
{
    PL_veto_cleanup = TRUE;
}

// The embedding library is set up once per process, before the first interpreter. A plug-in
// loaded with its own copy of this code shares the library with the program: the library's first
// interpreter, once made by either copy, shows that the set-up was done.
void InitialiseLibrary()
{
    ExitsAsDies::StandInForExit();
    StandInForEnterSub();
    StandInForSystem();
    platform::ProgramPlace::SetAlarmTaker(TakeAlarm);
    static std::once_flag once;
    std::call_once(once, [] {
        if (PL_curinterp != nullptr)
            return;
        static char name[] = "";
        static char* argvStorage[] = {name, nullptr};
        static char* envStorage[] = {nullptr};
        int argc = 1;
        char** argv = argvStorage;
        char** env = envStorage;
        PERL_SYS_INIT3(&argc, &argv, &env);
        g_programProcess = getpid();
        pthread_atfork(nullptr, nullptr, DefaultPipeSignalInChild);
        std::atexit(KeepContextKeyAtExit);
        PassPipeToScripts();
    });
    // The action a script's change of SIGPIPE's handling gives way to again; a plug-in's copy of
    // this code finds the one the first copy set.
    static std::once_flag pipe;
    std::call_once(pipe, [] { g_programPipeKnown = sigaction(SIGPIPE, nullptr, &g_programPipe) == 0; });
}

// Every interpreter sets up its locale from the environment, and the C library maps and reads
// that locale's files when no locale object in the process holds them, and unmaps them when
// the interpreter's last object goes. One object of the environment's locale, held for the life
// of the process, keeps them loaded: with an interpreter per G-code line, loading them again
// for each line took most of the line's time. What the scripts see is unchanged.
void KeepEnvironmentLocaleLoaded()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       // Never freed: the process holds it until it ends. Volatile: the compiler would drop a
                       // variable whose value nobody uses, and leave the object unreferenced, a leak.
                       static volatile locale_t held = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
                       (void)held;
                   });
}

// While an interpreter works, the thread's locale is the one the interpreter left in force
// when it last returned (at first the process's); the caller's comes back afterwards. A
// thread-safe Perl switches the thread's locale to objects of its own and frees the one in
// force when the interpreter ends: the caller's (a neutral-number guard's, say) must never be
// that one, or it would be freed under its owner.
class InterpreterLocale
{
public:
    explicit InterpreterLocale(void*& slot) : m_slot(slot)
    {
        m_caller = uselocale(slot != nullptr ? static_cast<locale_t>(slot) : LC_GLOBAL_LOCALE);
    }
    ~InterpreterLocale()
    {
        const locale_t left = uselocale(m_caller);
        m_slot = left == LC_GLOBAL_LOCALE ? nullptr : static_cast<void*>(left);
    }
    InterpreterLocale(const InterpreterLocale&) = delete;
    InterpreterLocale& operator=(const InterpreterLocale&) = delete;

private:
    void*& m_slot;
    locale_t m_caller;
};

// Names are variables of the script's main package.
std::string QualifiedName(const char* name)
{
    std::string qualified(name == nullptr ? "" : name);
    if (qualified.find("::") == std::string::npos)
        qualified.insert(0, "main::");
    return qualified;
}

// A text holds less than 2 GiB: a longer Perl string is cut there rather than wrapped.
void AssignBytes(vekString& target, const char* bytes, STRLEN length)
{
    vekString text;
    text.Append(bytes, static_cast<int>(std::min<STRLEN>(length, INT_MAX - 1)));
    target = text;
}

// Runs body inside a scope of its own and catches a die or exit of the script (a tied
// variable's method, a read-only value), which would otherwise end the process. Answers false
// when the script died.
template <class Body>
bool Guarded(PerlInterpreter* my_perl, Body body)
{
    PERL_SET_CONTEXT(my_perl);
    const I32 oldScope = PL_scopestack_ix;
    int jumped = 0;
    dJMPENV;
    JMPENV_PUSH(jumped);
    if (jumped == 0) {
        ENTER;
        SAVETMPS;
        body();
        FREETMPS;
        LEAVE;
    }
    JMPENV_POP;
    EndIfForkedChild(jumped);
    if (jumped != 0) {
        while (PL_scopestack_ix > oldScope)
            LEAVE;
        FREETMPS;
    }
    return jumped == 0;
}

// Why a run or its END blocks failed when an alarm went off in them that no handler of the
// script's own took: as a separate Perl program, the script would have ended there.
const char kAlarmFailure[] =
    "the script's alarm went off (Alarm clock) while no $SIG{ALRM} handler of the script's was in force "
    "(a local one had ended with its block, or none was set), which ends the script";
// The same when the alarm came from the process's timer (Time::HiRes::alarm, ualarm): a handler
// of the script's, local or not, cannot take it.
const char kProcessAlarmFailure[] =
    "the script's alarm went off (Alarm clock) from the process's timer (Time::HiRes::alarm or ualarm), which "
    "reaches the program, not the script's line, so no $SIG{ALRM} handler of the script's could take it; "
    "use alarm, which reaches the line";

// True when the script keeps a handler of its own for alarms in %SIG (a code reference or the
// name of a sub, not DEFAULT or IGNORE).
bool HandlesAlarms(PerlInterpreter* my_perl)
{
    bool handles = false;
    Guarded(my_perl,
            [&]
            {
                HV* signals = get_hv("main::SIG", 0);
                SV** entry = signals != nullptr ? hv_fetchs(signals, "ALRM", 0) : nullptr;
                if (entry == nullptr || *entry == nullptr)
                    return;
                SvGETMAGIC(*entry);
                if (!SvOK(*entry))
                    return;
                if (SvROK(*entry))
                {
                    handles = true;
                    return;
                }
                STRLEN length = 0;
                const char* text = SvPV_nomg(*entry, length);
                const std::string name(text, length);
                handles = !name.empty() && name != "DEFAULT" && name != "IGNORE";
            });
    return handles;
}

// Why a run failed when an alarm went off in it that no handler of the script's took; empty when
// none did.
std::string AlarmFailure(const platform::ProgramPlace::Keeper& place, PerlInterpreter* my_perl)
{
    if (place.ProcessAlarmWentOff())
        return kProcessAlarmFailure;
    return place.AlarmWentOff() && !HandlesAlarms(my_perl) ? std::string(kAlarmFailure) : std::string();
}

// Runs body (interpreter, variable) -> code on the named variable of the main package, found
// by `find` (Perl_get_sv, Perl_get_av or Perl_get_hv) without creating it. Answers `missing`
// when the variable does not exist and `died` when the script died inside the body.
template <class Variable, class Body>
int WithVariable(PerlInterpreter* my_perl, const char* name, Variable* (*find)(pTHX_ const char*, I32), int missing,
                 int died, Body body)
{
    int code = missing;
    const bool finished = Guarded(my_perl, [&] {
        Variable* variable = find(my_perl, QualifiedName(name).c_str(), 0);
        if (variable != nullptr)
            code = body(my_perl, variable);
    });
    return finished ? code : died;
}

// The text of an element or entry: 0, or 1 when there is none.
int ReadElement(pTHX_ SV** element, vekString& value)
{
    if (element == nullptr || *element == nullptr)
        return 1;
    STRLEN length = 0;
    const char* bytes = SvPV(*element, length);
    AssignBytes(value, bytes, length);
    return 0;
}

// Sets an existing element or entry in place; otherwise stores a new value with `store`, which
// answers false when the container refused it (the new value is then released). True when set.
template <class Store>
bool WriteElement(pTHX_ SV** element, const vekString& value, Store store)
{
    if (element != nullptr && *element != nullptr) {
        sv_setpvn_mg(*element, value.GetString(), static_cast<STRLEN>(value.Length()));
        return true;
    }
    SV* fresh = newSVpvn(value.GetString(), static_cast<STRLEN>(value.Length()));
    if (store(fresh))
        return true;
    SvREFCNT_dec(fresh);
    return false;
}

} // namespace

vekPerl::vekPerl()
{
    KeepEnvironmentLocaleLoaded();
    InitialiseLibrary();
    Create();
}

vekPerl::vekPerl(Uncreated)
{
}

vekPerl::~vekPerl()
{
    Destroy();
}

void vekPerl::Create()
{
    PerlInterpreter* my_perl = perl_alloc();
    m_interpreter = my_perl;
    PERL_SET_CONTEXT(my_perl);
    const InterpreterLocale locale(m_perlLocale);
    perl_construct(my_perl);
    // END blocks run when the interpreter is destroyed; everything it holds is freed then, as
    // many interpreters may come and go in one process.
    PL_exit_flags |= PERL_EXIT_DESTRUCT_END;
    PL_perl_destruct_level = 1;
}

void vekPerl::Destroy()
{
    EndBare(Detach());
}

vekPerl::Bare vekPerl::Detach()
{
    const Bare bare{m_interpreter, m_perlLocale, m_ran, std::string()};
    m_interpreter = nullptr;
    m_perlLocale = nullptr;
    m_ran = false;
    return bare;
}

bool vekPerl::HasEndBlocks()
{
    PerlInterpreter* my_perl = m_interpreter;
    if (my_perl == nullptr || !m_ran)
        return false;
    PERL_SET_CONTEXT(my_perl);
    return (PL_exit_flags & PERL_EXIT_DESTRUCT_END) != 0 && PL_endav != nullptr && av_top_index(PL_endav) >= 0;
}

std::string vekPerl::RunEndBlocks(Bare& bare)
{
    PerlInterpreter* my_perl = bare.interpreter;
    if (my_perl == nullptr || !bare.ran)
        return std::string();
    bare.ran = false;
    PERL_SET_CONTEXT(my_perl);
    // No blocks to run: nothing of the script runs, and the alarms of a line running meanwhile
    // on another thread are left alone.
    if ((PL_exit_flags & PERL_EXIT_DESTRUCT_END) == 0 || PL_endav == nullptr || av_top_index(PL_endav) < 0 ||
        PL_minus_c)
        return std::string();
    const InterpreterLocale locale(bare.locale);
    const platform::ProgramPlace::Keeper place;
    // As the interpreter's end runs them: an exit or a die inside ends the blocks, not the process.
    int jumped = 0;
    dJMPENV;
    JMPENV_PUSH(jumped);
    if (jumped == 0) {
        PERL_SET_PHASE(PERL_PHASE_END);
        HookDeaths(my_perl);
        call_list(PL_scopestack_ix, PL_endav);
    }
    JMPENV_POP;
    EndIfForkedChild(jumped);
    PerlIO_flush(nullptr);
    // An exit 0 inside the blocks is no failure.
    if (jumped == 0 || (jumped == 2 && STATUS_EXIT == 0))
        return AlarmFailure(place, my_perl);
    return FailureText(STATUS_EXIT);
}

std::string vekPerl::EndBare(Bare bare)
{
    PerlInterpreter* my_perl = bare.interpreter;
    if (my_perl == nullptr)
        return std::string();
    PERL_SET_CONTEXT(my_perl);
    if (!bare.ran)
        PL_exit_flags &= ~PERL_EXIT_DESTRUCT_END;
    std::string failure;
    {
        const InterpreterLocale locale(bare.locale);
        // Without END blocks still to run, ending the interpreter runs none of the script's
        // blocks: it may happen on a helper thread while another line's script runs.
        const bool endBlocks =
            (PL_exit_flags & PERL_EXIT_DESTRUCT_END) != 0 && PL_endav != nullptr && av_top_index(PL_endav) >= 0;
        const platform::ProgramPlace::Keeper place(endBlocks);
        // END blocks still to run run first, as the interpreter's end would run them: an exit
        // inside ends them, as before, and the guard below does not reach them.
        if (endBlocks && !PL_minus_c)
        {
            int jumped = 0;
            dJMPENV;
            JMPENV_PUSH(jumped);
            if (jumped == 0)
            {
                PERL_SET_PHASE(PERL_PHASE_END);
                call_list(PL_scopestack_ix, PL_endav);
            }
            JMPENV_POP;
            EndIfForkedChild(jumped);
        }
        PL_exit_flags &= ~PERL_EXIT_DESTRUCT_END;
        if (!endBlocks)
            OwnStandardHandles(aTHX);
        QuietRefusingHandles(aTHX);
        // The end calls the DESTROY method of every object left, each inside an eval but with no
        // exit guard: an exit there would end the whole process. It dies instead, the method's
        // eval catches it, and the end goes on. An exit that still comes (outside any eval)
        // lands here, the interpreter half ended: it is left unfreed rather than used further.
        int jumped = 0;
        int status = -1;
        {
            ExitsAsDies exits(my_perl);
            dJMPENV;
            JMPENV_PUSH(jumped);
            if (jumped == 0)
                perl_destruct(my_perl);
            JMPENV_POP;
            exits.InterpreterEnded();
            EndIfForkedChild(jumped);
            status = exits.ExitStatus();
        }
        ForgetOwnStandardHandles();
        if (jumped != 0)
            failure = "an exit with status " + std::to_string(STATUS_EXIT) +
                      " that no eval caught cut the script's end short (its memory left unfreed)";
        else
        {
            if (status >= 0)
                failure = "the script's DESTROY method ended the script with exit status " + std::to_string(status);
            perl_free(my_perl);
        }
    }
    PERL_SET_CONTEXT(nullptr);
    return failure;
}

namespace
{

// Set on the thread that ends an interpreter once its wait has passed: what the thread starts
// from then on (a system, a qx, a piped open, a fork of a DESTROY method that runs after the END
// blocks' commands were ended) would outlive the program, so each such child ends at once.
thread_local const std::atomic<bool>* t_leftRunning = nullptr;
thread_local std::shared_ptr<const std::atomic<bool>> t_leftRunningKept;

void EndChildOfWorkLeftRunning()
{
    if (t_leftRunning == nullptr || !t_leftRunning->load(std::memory_order_relaxed))
        return;
    signal(SIGTERM, SIG_DFL);
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    pthread_sigmask(SIG_UNBLOCK, &terminate, nullptr);
    raise(SIGTERM);
    _exit(128 + SIGTERM);
}

} // namespace

void vekPerl::EndChildrenOnceLeft(std::shared_ptr<const std::atomic<bool>> leftRunning)
{
    static std::once_flag childrenWatched;
    std::call_once(childrenWatched, [] { pthread_atfork(nullptr, nullptr, EndChildOfWorkLeftRunning); });
    t_leftRunning = leftRunning.get();
    t_leftRunningKept = std::move(leftRunning);
}

bool vekPerl::EndBareWithin(Bare bare, int seconds, EndWait from, std::string* endFailure)
{
    if (endFailure != nullptr)
        endFailure->clear();
    if (bare.interpreter == nullptr)
        return true;
    struct Ending
    {
        std::mutex mutex;
        std::condition_variable done;
        bool ended = false;
        long thread = 0; // the system's id of the thread that runs them
        std::atomic<bool> leftRunning{false};
        std::string failure; // why the END blocks failed
    };
    const auto ending = std::make_shared<Ending>();
    const bool started = platform::Thread::StartDetached(
        [bare, ending]() mutable
        {
            {
                const std::lock_guard<std::mutex> lock(ending->mutex);
                ending->thread = platform::Thread::CurrentId();
            }
            EndChildrenOnceLeft(std::shared_ptr<const std::atomic<bool>>(ending, &ending->leftRunning));
            std::string failure = RunEndBlocks(bare);
            EndBare(bare);
            EndChildrenOnceLeft(nullptr);
            const std::lock_guard<std::mutex> lock(ending->mutex);
            ending->failure = std::move(failure);
            ending->ended = true;
            ending->done.notify_all();
        });
    if (!started)
        return false;
    std::unique_lock<std::mutex> lock(ending->mutex);
    const auto ended = [&]
    {
        if (ending->ended && endFailure != nullptr)
            *endFailure = ending->failure;
        return ending->ended;
    };
    if (from == EndWait::FromStop)
    {
        // The stop comes in a signal handler, which cannot wake this wait: it is looked for
        // every 50 ms.
        const std::atomic<bool>& stop = platform::MessageLoop::StopSignalled();
        while (!stop.load(std::memory_order_relaxed))
        {
            if (ending->done.wait_for(lock, std::chrono::milliseconds(50), ended))
                return true;
        }
    }
    if (ending->done.wait_for(lock, std::chrono::seconds(seconds), ended))
        return true;
    // Left running: the commands its END blocks or DESTROY methods started (a qx, a system) would
    // outlive the program, and one that opened STDOUT or STDERR onto a file of its own holds the
    // program's rows, as on the other roads. The thread starts no command from now on; a child
    // it forked as the wait passed is ended by a second look once the first grace is over.
    ending->leftRunning.store(true);
    if (ending->thread != 0)
    {
        platform::Thread::EndChildrenOf(ending->thread);
        platform::Thread::EndChildrenOf(ending->thread);
    }
    platform::ProgramPlace::TakeBackStandardOutputFromLeft();
    return false;
}

bool vekPerl::HasRoomFor(int entries) const
{
    if (m_options.GetCount() + m_arguments.GetCount() + entries <= kMaxCommandLineEntries)
        return true;
    vekString message;
    message.Format("Too many Perl options and arguments: at most %d are allowed", kMaxCommandLineEntries);
    vekErrorMGR::Report(message, "vekPerl.cpp", -1, -1, 2);
    return false;
}

bool vekPerl::AddInclude(const char* folder)
{
    if (!HasRoomFor(2))
        return false;
    m_options.Add(vekString("-I"));
    m_options.Add(vekString(folder));
    return true;
}

bool vekPerl::AddArgument(const char* text)
{
    if (!HasRoomFor(1))
        return false;
    m_arguments.Add(vekString(text));
    return true;
}

int vekPerl::Parse(const char* scriptFile)
{
    // The library reads a script without a name from standard input: never that.
    if (scriptFile == nullptr || *scriptFile == '\0') {
        m_parsed = false;
        return kNotParsed;
    }
    if (m_parseTried) {
        Destroy();
        Create();
    }
    m_parseTried = true;
    m_commandLine.clear();
    m_commandLine.emplace_back("");
    for (int i = 0; i < m_options.GetCount(); ++i)
        m_commandLine.emplace_back(m_options.GetString(i).GetString());
    m_commandLine.emplace_back(scriptFile == nullptr ? "" : scriptFile);
    for (int i = 0; i < m_arguments.GetCount(); ++i)
        m_commandLine.emplace_back(m_arguments.GetString(i).GetString());
    m_argv.clear();
    for (std::string& entry : m_commandLine)
        m_argv.push_back(entry.data());
    m_argv.push_back(nullptr);

    PerlInterpreter* my_perl = m_interpreter;
    PERL_SET_CONTEXT(my_perl);
    const InterpreterLocale locale(m_perlLocale);
    const platform::ProgramPlace::Keeper place;
    int result = 0;
    {
        // BEGIN blocks and use lines run as the script compiles: a stop ends them as it ends a run.
        const StopsAtSignal stops(my_perl);
        result =
            perl_parse(my_perl, InitialiseExtensions, static_cast<int>(m_commandLine.size()), m_argv.data(), nullptr);
    }
    EndIfForkedChild(result);
    // What a BEGIN block or a module's import printed to a file it opened STDOUT or STDERR onto
    // goes there now, as a run's prints do: the program takes its standard output and error
    // back as the compile's place ends, and a later flush would hand them to the program.
    FlushStandardHandles(aTHX);
    if (!t_stopped.empty())
    {
        m_parsed = false;
        m_failure = t_stopped;
        return kStopped;
    }
    m_parsed = result == 0;
    if (m_parsed)
        m_parsed = Guarded(my_perl,
                           [&]
                           {
                               GuardCloneMethods(my_perl);
                               KeepDataSections(my_perl);
                           });
    return m_parsed ? result : kNotParsed;
}

int vekPerl::Run()
{
    if (!m_parsed)
        return kNotParsed;
    if (!m_copyFailure.empty())
    {
        m_failure = m_copyFailure;
        return kNotCopied;
    }
    PerlInterpreter* my_perl = m_interpreter;
    PERL_SET_CONTEXT(my_perl);
    const InterpreterLocale locale(m_perlLocale);
    const platform::ProgramPlace::Keeper place;
    m_ran = true;
    HookDeaths(my_perl);
    RewindDataSections(my_perl);
    int result = 0;
    {
        const StopsAtSignal stops(my_perl);
        result = perl_run(my_perl);
        EndIfForkedChild(result);
        // What the script printed leaves its buffers now, to wherever it sent it: the program's
        // own standard output and error come back as the run's place ends. Still within reach of
        // the stop: a write that waits there for a reader that takes nothing ends at the stop, as
        // the run's own writes do, its bytes dropped.
        int jumped = 0;
        dJMPENV;
        JMPENV_PUSH(jumped);
        if (jumped == 0)
            FlushAfterRun(aTHX);
        JMPENV_POP;
    }
    if (!t_stopped.empty())
    {
        m_failure = t_stopped;
        return kStopped;
    }
    m_failure = result == 0 ? AlarmFailure(place, my_perl) : FailureText(result);
    return result == 0 && !m_failure.empty() ? kAlarmed : result;
}

std::unique_ptr<vekPerl> vekPerl::Clone(const vekStringArray& arguments)
{
    return AdoptCopy(CopyBare(), arguments);
}

vekPerl::Bare vekPerl::CopyBare()
{
    Bare copy;
    if (!m_parsed)
        return copy;
    PerlInterpreter* my_perl = m_interpreter;
    PERL_SET_CONTEXT(my_perl);
    const InterpreterLocale locale(m_perlLocale);
    t_cloneFailure.clear();
    t_compiledUnwound = false;
    t_copying = true;
    t_copySource = my_perl;
    t_guardedCall = nullptr;
    {
        // A CLONE method that opens STDOUT or STDERR onto a file of its own takes descriptors 1
        // and 2 with it: what it printed goes there, and then the program's come back.
        const platform::ProgramPlace::Keeper place{platform::ProgramPlace::Keeper::Copying{}};
        copy.interpreter = perl_clone(my_perl, 0);
        if (copy.interpreter != nullptr)
        {
            PerlInterpreter* const current = static_cast<PerlInterpreter*>(PERL_GET_CONTEXT);
            PERL_SET_CONTEXT(copy.interpreter);
            FlushStandardHandles(copy.interpreter);
            PERL_SET_CONTEXT(current);
        }
    }
    t_copySource = nullptr;
    t_copying = false;
    copy.failure = t_cloneFailure;
    t_cloneFailure.clear();
    if (t_compiledUnwound)
        m_spoiled = true;
    t_compiledUnwound = false;
    // An interpreter frees the locale in force when it ends: the copy gets one of its own, so
    // that its end never frees this one's.
    const locale_t current = uselocale(static_cast<locale_t>(0));
    if (current != LC_GLOBAL_LOCALE)
        copy.locale = duplocale(current);
    return copy;
}

std::unique_ptr<vekPerl> vekPerl::AdoptCopy(Bare copy, const vekStringArray& arguments)
{
    if (copy.interpreter == nullptr)
        return nullptr;
    std::unique_ptr<vekPerl> adopted(new vekPerl(Uncreated{}));
    adopted->m_interpreter = copy.interpreter;
    adopted->m_perlLocale = copy.locale;
    adopted->m_ran = copy.ran;
    adopted->m_copyFailure = copy.failure;
    adopted->m_options = m_options;
    adopted->m_parseTried = true;
    adopted->m_parsed = true;
    adopted->SetArguments(arguments);
    return adopted;
}

bool vekPerl::SetArguments(const vekStringArray& arguments)
{
    if (!m_parsed || m_ran)
        return false;
    m_arguments = arguments;
    m_parsed = Guarded(m_interpreter, [&] {
        PerlInterpreter* my_perl = m_interpreter;
        AV* argv = GvAVn(PL_argvgv);
        av_clear(argv);
        for (int i = 0; i < arguments.GetCount(); ++i) {
            const vekString& argument = arguments.GetString(i);
            av_push(argv, newSVpvn(argument.GetString(), static_cast<STRLEN>(argument.Length())));
        }
    });
    return m_parsed;
}

int vekPerl::GetScalar(const char* name, vekString& value)
{
    return WithVariable(m_interpreter, name, Perl_get_sv, 1, 1, [&](PerlInterpreter* my_perl, SV* sv) {
        return ReadElement(my_perl, &sv, value);
    });
}

int vekPerl::SetScalar(const char* name, const vekString& value)
{
    return WithVariable(m_interpreter, name, Perl_get_sv, 1, 1, [&](PerlInterpreter* my_perl, SV* sv) {
        sv_setpvn_mg(sv, value.GetString(), static_cast<STRLEN>(value.Length()));
        return 0;
    });
}

int vekPerl::ScalarExists(const char* name)
{
    return WithVariable(m_interpreter, name, Perl_get_sv, 1, 1, [](PerlInterpreter*, SV*) { return 0; });
}

int vekPerl::GetArrayElement(const char* name, int index, vekString& value)
{
    return WithVariable(m_interpreter, name, Perl_get_av, 2, 1, [&](PerlInterpreter* my_perl, AV* av) {
        return index < 0 ? 1 : ReadElement(my_perl, av_fetch(av, index, 0), value);
    });
}

int vekPerl::SetArrayElement(const char* name, int index, const vekString& value)
{
    return WithVariable(m_interpreter, name, Perl_get_av, 2, 4, [&](PerlInterpreter* my_perl, AV* av) {
        if (index < 0)
            return 4;
        auto store = [&](SV* fresh) { return av_store(av, index, fresh) != nullptr; };
        return WriteElement(my_perl, av_fetch(av, index, 0), value, store) ? 0 : 4;
    });
}

int vekPerl::GetArrayCount(const char* name)
{
    return WithVariable(m_interpreter, name, Perl_get_av, -1, -1, [](PerlInterpreter* my_perl, AV* av) {
        return static_cast<int>(av_top_index(av) + 1);
    });
}

int vekPerl::ArrayExists(const char* name)
{
    return WithVariable(m_interpreter, name, Perl_get_av, 2, 2, [](PerlInterpreter*, AV*) { return 0; });
}

int vekPerl::ClearArray(const char* name)
{
    return WithVariable(m_interpreter, name, Perl_get_av, 2, 2, [](PerlInterpreter* my_perl, AV* av) {
        av_undef(av);
        return 0;
    });
}

int vekPerl::GetHashValue(const char* name, const vekString& key, vekString& value)
{
    return WithVariable(m_interpreter, name, Perl_get_hv, 3, 1, [&](PerlInterpreter* my_perl, HV* hv) {
        return ReadElement(my_perl, hv_fetch(hv, key.GetString(), static_cast<I32>(key.Length()), 0), value);
    });
}

int vekPerl::SetHashValue(const char* name, const vekString& key, const vekString& value)
{
    return WithVariable(m_interpreter, name, Perl_get_hv, 3, 5, [&](PerlInterpreter* my_perl, HV* hv) {
        const I32 keyLength = static_cast<I32>(key.Length());
        auto store = [&](SV* fresh) { return hv_store(hv, key.GetString(), keyLength, fresh, 0) != nullptr; };
        return WriteElement(my_perl, hv_fetch(hv, key.GetString(), keyLength, 0), value, store) ? 0 : 5;
    });
}

int vekPerl::HashExists(const char* name)
{
    return WithVariable(m_interpreter, name, Perl_get_hv, 3, 3, [](PerlInterpreter*, HV*) { return 0; });
}

int vekPerl::GetHashKeys(const char* name, vekStringArray& keys)
{
    return WithVariable(m_interpreter, name, Perl_get_hv, 3, 3, [&](PerlInterpreter* my_perl, HV* hv) {
        hv_iterinit(hv);
        while (HE* entry = hv_iternext(hv)) {
            STRLEN length = 0;
            const char* bytes = HePV(entry, length);
            vekString key;
            AssignBytes(key, bytes, length);
            keys.Add(key);
        }
        return 0;
    });
}

int vekPerl::DeleteHashKey(const char* name, const vekString& key)
{
    return WithVariable(m_interpreter, name, Perl_get_hv, 3, 3, [&](PerlInterpreter* my_perl, HV* hv) {
        hv_delete(hv, key.GetString(), static_cast<I32>(key.Length()), G_DISCARD);
        return 0;
    });
}

int vekPerl::ClearHash(const char* name)
{
    return WithVariable(m_interpreter, name, Perl_get_hv, 3, 3, [](PerlInterpreter* my_perl, HV* hv) {
        hv_clear(hv);
        return 0;
    });
}
