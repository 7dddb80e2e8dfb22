#!/usr/bin/env python3
"""Drives the real orvane + vekMill.so before the ippsim simulator, as the script-lines test does."""
import os, sys, time, socket, signal, subprocess, shutil, re, threading

HERE = os.path.dirname(os.path.abspath(__file__))

def free_ports(n):
    socks = []
    ports = []
    for _ in range(n):
        s = socket.socket(); s.bind(("127.0.0.1", 0)); socks.append(s); ports.append(s.getsockname()[1])
    for s in socks: s.close()
    return ports

HEAD = ("use strict;\nuse warnings;\nour (@l_IppCmds, @g_IppTags, @g_IppArgs);\n"
        "my $line = $ARGV[0];\nmy ($x) = $line =~ /X(\\d+)/;\n")
MOVE = "@l_IppCmds = (\"GoTo(X($x))\");\n@g_IppTags = (21);\n@g_IppArgs = (\"X($x)\");\n"

class Run:
    def __init__(self, name, script, build="/work/wt/b104r/build"):
        self.bin = os.path.join(build, "out/bin/orvane")
        self.dir = os.path.join(HERE, "work", name)
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(os.path.join(self.dir, "runtime"), mode=0o700)
        os.link(os.path.join(self.bin, "orvane"), os.path.join(self.dir, "orvane"))
        self.script = os.path.join(self.dir, "machine.pl")
        with open(self.script, "w") as f: f.write(script)
        self.record = os.path.join(self.dir, "record.txt")
        self.out = []
        self.env = dict(os.environ, XDG_RUNTIME_DIR=os.path.join(self.dir, "runtime"), QT_QPA_PLATFORM="offscreen")
        cport, sport = free_ports(2)
        self.cport = cport
        self.sim = subprocess.Popen([os.path.join(self.bin, "ippsim"), "-port", str(sport), "-record", self.record,
                                     "-mutex", "ProbeMutex" + name], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=self.env)
        simout = b""
        t0 = time.time()
        while b"listening" not in simout and time.time() - t0 < 30:
            simout += os.read(self.sim.stdout.fileno(), 256)
        cfg = ("[Connection]\nMachineType=IPP\n[SERVER]\nPORTS=%d\n%d=IPLUSPLUS\n[IPP]\nHOST=127.0.0.1\nPORT=%d\nRETRY=0\n"
               "PlugIn1=%s\nRETRYINTERVAL=0.2\nPollTime=50\n[Logging]\nEnable=false\n[Mill]\nMACHINE=%s\n") % (
                   cport, cport, sport, os.path.join(self.bin, "vekMill.so"), self.script)
        with open(os.path.join(self.dir, "Orvane.cfg"), "w") as f: f.write(cfg)
        cmd = [os.path.join(self.dir, "orvane")]
        if os.environ.get("GDB"): cmd = ["gdb", "-q", "-batch", "-ex", "set pagination off", "-ex", "handle SIGPIPE nostop noprint", "-ex", "run", "-ex", "thread apply all bt 25"] + ["--args"] + cmd
        self.prog = subprocess.Popen(cmd, cwd=self.dir, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT, env=self.env)
        self.reader = threading.Thread(target=self._read, daemon=True); self.reader.start()
        self.wait_output("Started listening", 30)
        self.pid = self.prog.pid
        self.sock = socket.create_connection(("127.0.0.1", cport))
        self.sock.setblocking(False)
        self.received = b""

    def _read(self):
        while True:
            b = self.prog.stdout.read1(65536) if hasattr(self.prog.stdout, "read1") else os.read(self.prog.stdout.fileno(), 65536)
            if not b: break
            self.out.append(b)

    def output(self):
        return b"".join(self.out).decode("utf-8", "replace")

    def wait_output(self, text, timeout=30):
        t0 = time.time()
        while time.time() - t0 < timeout:
            if text in self.output(): return True
            time.sleep(0.02)
        return False

    def send(self, text):
        self.sock.setblocking(True); self.sock.sendall(text.encode()); self.sock.setblocking(False)

    def poll(self):
        try:
            while True:
                b = self.sock.recv(65536)
                if not b: break
                self.received += b
        except BlockingIOError:
            pass
        return self.received.decode("utf-8", "replace")

    def wait_answer(self, text, timeout=60):
        t0 = time.time()
        while time.time() - t0 < timeout:
            if text in self.poll(): return True
            time.sleep(0.01)
        return False

    def moves(self):
        try:
            with open(self.record, errors="replace") as f: data = f.read()
        except FileNotFoundError:
            return []
        return re.findall(r"GoTo\(X\(\d+\)\)", data)

    def wait_moves(self, n, timeout=60):
        t0 = time.time()
        while time.time() - t0 < timeout:
            m = self.moves()
            if len(m) >= n: return m
            time.sleep(0.02)
        return self.moves()

    def rss(self):
        try:
            for l in open("/proc/%d/status" % self.prog.pid):
                if l.startswith("VmRSS:"): return int(l.split()[1])
        except Exception: return -1

    def children(self):
        out = subprocess.run(["ps", "-o", "pid=", "--ppid", str(self.prog.pid)], capture_output=True, text=True).stdout
        return [int(x) for x in out.split()]

    def running(self):
        return self.prog.poll() is None

    def term(self, timeout=40):
        kids = self.children()
        t0 = time.time()
        if self.prog.poll() is None: self.prog.send_signal(signal.SIGTERM)
        try:
            code = self.prog.wait(timeout)
        except subprocess.TimeoutExpired:
            self.prog.kill(); code = "timeout"
        took = time.time() - t0
        left = [k for k in kids if os.path.exists("/proc/%d" % k)]
        self.sim.kill(); self.sim.wait()
        try: self.sock.close()
        except Exception: pass
        return code, took, left

def tagged(lines, first=10001):
    return "".join("%d %s\r\n" % (first + i, l) for i, l in enumerate(lines))
