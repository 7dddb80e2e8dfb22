import sys, os, time
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import *
scripts = {
 "late-exit": "{ package Trigger; no warnings; sub CLONE_SKIP { *X::CLONE = sub { exit 5 }; *Y::CLONE_SKIP = sub { die qq{y died\\n} }; 0 } }\n",
 "stub-autoload-exit": "{ package X; sub CLONE; sub AUTOLOAD { exit 4 } }\n{ package Y; sub CLONE_SKIP; sub AUTOLOAD { 0 } }\n",
 "stub-undefined": "{ package X; sub CLONE; }\n",
 "hook": "{ package B; sub CLONE { die qq{hook: $_[0]} if $_[0] =~ /^probe/; 0 } }\n{ package A; sub CLONE { local $SIG{__WARN__} = \\&B::CLONE; eval { warn qq{probe\\n} }; 0 } }\n",
}
for name, body in scripts.items():
    if os.environ.get("ONLY") and name not in os.environ["ONLY"].split(","): continue
    r = Run("mem-" + name, HEAD + body + MOVE, os.environ.get("BUILD", "/work/wt/b104r/build"))
    def batch(first, n):
        r.send(tagged(["G01 X%d" % k for k in range(first, first + n)], 10000 + first))
        r.wait_answer("%d %%" % (10000 + first + n - 1), 120)
    batch(1, 50); time.sleep(0.5); before = r.rss()
    for b in range(int(os.environ.get("B", "4"))): batch(51 + 50 * b, 50)
    time.sleep(0.5); after = r.rss()
    ans = r.poll()
    errs = ans.count(" ! "); moves = len(r.moves())
    alive = r.running()
    code, took, left = r.term()
    print("%-20s rss after 50: %d kB, after 250: %d kB (+%d); errors %d, moves %d, alive %s, exit %s in %.1fs, left %s" % (name, before, after, after - before, errs, moves, alive, code, took, left))
