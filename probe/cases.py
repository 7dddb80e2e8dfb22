#!/usr/bin/env python3
import sys, os, time
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import *

BUILD = os.environ.get("BUILD", "/work/wt/b104r/build")
def case(name, body, expect, build=None, flagged=3, after=4, extra_check=None):
    """With the flag (from the start), lines may fail with `expect` and the last flagged one must
    (expect None: none may fail); after the flag goes, the last two lines must pass."""
    build = build or BUILD
    flag = os.path.join(HERE, "work", name + ".flag")
    os.makedirs(os.path.join(HERE, "work"), exist_ok=True)
    open(flag, "w").close()
    script = HEAD + body.replace("FLAG", flag) + MOVE
    r = Run(name + ("-main" if build != "/work/wt/b104r/build" else ""), script, build)
    res = []; ok = True; failed = set()
    def line(k):
        nonlocal ok
        tag = 10000 + k
        try: r.send("%d G01 X%d\r\n" % (tag, k))
        except OSError as e: res.append("send: %s" % e); ok = False; return None
        r.wait_answer("%d %%" % tag, 30 if r.running() else 0)
        err = [l for l in r.poll().splitlines() if l.startswith("%d !" % tag)]
        if err:
            failed.add(k)
            if expect is None or expect not in err[0]:
                ok = False; res.append("line %d: unexpected error %r" % (k, err[0]))
            elif not r.wait_output('failed on the line "G01 X%d"' % k, 10):
                ok = False; res.append("line %d: no log row" % k)
        return bool(err)
    for k in range(1, flagged + 1):
        f = line(k)
        if k == flagged and expect is not None and not f:
            ok = False; res.append("line %d should fail" % k)
    os.remove(flag)
    for k in range(flagged + 1, flagged + after + 1):
        f = line(k)
        if k > flagged + 2 and f:
            ok = False; res.append("line %d still fails" % k)
    want = ["GoTo(X(%d))" % k for k in range(1, flagged + after + 1) if k not in failed]
    moves = r.wait_moves(len(want), 30 if r.running() else 0)
    time.sleep(0.2); moves = r.moves()
    if moves != want:
        ok = False; res.append("moves %s want %s" % (moves, want))
    if extra_check: extra_check(r, res)
    alive = r.running()
    answers = r.poll()
    code, took, left = r.term()
    if not alive or code != 0 or left:
        ok = False; res.append("alive=%s exit=%s took=%.1f left=%s" % (alive, code, took, left))
    print(("PASS " if ok else "FAIL ") + name + " (failed lines %s, term %.1fs)" % (sorted(failed), took) + ("" if ok else "\n   " + "\n   ".join(res)))
    if not ok:
        print("   --- answers:\n   " + "\n   ".join(l for l in answers.splitlines() if "!" in l)[:1500])
        print("   --- output rows:\n   " + "\n   ".join(l for l in r.output().splitlines() if "rror" in l or "ailed" in l or "compil" in l)[:2500])
    sys.stdout.flush()
    return ok

def method(pkg, name, fault):
    return "{ package %s; sub %s { %s if -e 'FLAG'; 0 } }\n" % (pkg, name, fault)

if __name__ == "__main__":
    case("sanity", method("Machine::Tool", "CLONE", "exit 3"), "Machine::Tool::CLONE method ended the script with exit status 3")
