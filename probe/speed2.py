import sys, os, time
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import *
def burst(name, body, build, n):
    r = Run(name, HEAD + body + MOVE, build)
    r.send("10000 G01 X0\r\n"); r.wait_answer("10000 %", 30)
    t0 = time.time()
    r.send(tagged(["G01 X%d" % k for k in range(1, n + 1)]))
    r.wait_answer("%d %%" % (10000 + n), 600)
    dt = time.time() - t0
    errs = r.poll().count(" ! ")
    r.term()
    return n / dt, errs
HEAVY = "sub f { my ($a, $b) = @_; return $a + $b } sub g { my $s = 0; $s = f($s, $_) for 1 .. 20; $s }\nmy $t = 0; $t += g() for 1 .. 5000;\n"
res = {}
for rnd in range(6):
    for label, build in (("new", "/work/wt/b104r/build"), ("main", "/work/main/build")) if rnd % 2 == 0 else (("main", "/work/main/build"), ("new", "/work/wt/b104r/build")):
        rate, errs = burst("heavy-" + label, HEAVY, build, 150)
        res.setdefault(label, []).append(rate); print(label, "%.1f lines/s" % rate, errs); sys.stdout.flush()
n = sorted(res["new"]); m = sorted(res["main"])
print("heavy (105k sub calls/line) median new %.1f main %.1f ratio %.3f; best ratio %.3f" % (n[3], m[3], n[3]/m[3], n[-1]/m[-1]))
