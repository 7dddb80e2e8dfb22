import sys, os
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import *
body = open(sys.argv[1]).read()
r = Run(os.path.basename(sys.argv[1]), HEAD + body + MOVE, os.environ.get("BUILD", "/work/wt/b104r/build"))
lines = sys.argv[2:] or ["G01 X1"]
try:
    r.send(tagged(lines))
    r.wait_answer("%d %%" % (10000 + len(lines)), 20)
except OSError as e: print("send", e)
time.sleep(0.5)
print("ANSWERS:\n" + r.poll())
print("MOVES", r.moves())
print("alive", r.running())
print(r.term())
open("/tmp/b104r_out.txt","w").write(r.output()); print("OUTPUT:\n" + "\n".join(l for l in r.output().splitlines() if "Connections:" not in l)[-4000:])
