import sys, os, time
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import *
PLAIN = ""
SUBS = "sub f { my ($a, $b) = @_; return $a + $b } sub g { my $s = 0; $s = f($s, $_) for 1 .. 20; $s }\nmy $t = 0; $t += g() for 1 .. 100;\n"
def burst(name, body, build, n=int(os.environ.get("N", "2000"))):
    r = Run(name, HEAD + body + MOVE, build)
    r.send("10000 G01 X0\r\n"); r.wait_answer("10000 %", 30)
    t0 = time.time()
    r.send(tagged(["G01 X%d" % k for k in range(1, n + 1)]))
    r.wait_answer("%d %%" % (10000 + n), 300)
    dt = time.time() - t0
    errs = r.poll().count(" ! ")
    r.term()
    return n / dt, errs
def main():
  res = {}
for rnd in range(int(sys.argv[1]) if len(sys.argv) > 1 else 3):
    for kind, body in (("plain", PLAIN), ("subs", SUBS)):
        for label, build in (("new", "/work/wt/b104r/build"), ("main", "/work/main/build")):
            rate, errs = burst("speed-%s-%s" % (kind, label), body, build)
            res.setdefault((kind, label), []).append(rate)
            print(kind, label, "%.0f lines/s" % rate, "errors", errs); sys.stdout.flush()
for kind in ("plain", "subs"):
    n = sorted(res[(kind, "new")]); m = sorted(res[(kind, "main")])
    print(kind, "median new %.0f main %.0f ratio %.3f; best new %.0f main %.0f ratio %.3f" % (n[len(n)//2], m[len(m)//2], n[len(n)//2]/m[len(m)//2], n[-1], m[-1], n[-1]/m[-1]))
