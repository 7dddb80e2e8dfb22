#!/usr/bin/env python3
import sys, os
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cases import case

F = "-e 'FLAG'"
def trig(code):  # the definition made in the compiled script as a copy is made
    return "use POSIX ();\n{ package Trigger; no warnings; sub CLONE_SKIP { %s; 0 } }\n" % code
faults = {"die": ('die "late died\\n"', "died as the script was copied for the line: late died"),
          "exit": ("exit 5", "ended the script with exit status 5"),
          "posix": ("POSIX::exit(6)", "ended the script with exit status 6")}
rows = []
for fk, (fault, told) in faults.items():
    body = "%s if %s; 0" % (fault, F)
    rows += [
     ("streval-clone-" + fk, trig('eval q{sub X::CLONE { %s } 1} or die $@' % body), "X::CLONE method " + told),
     ("streval-skip-" + fk, trig('eval q{sub X::CLONE_SKIP { %s } 1} or die $@' % body), "X::CLONE_SKIP method " + told),
     ("globanon-clone-" + fk, trig("*X::CLONE = sub { %s }" % body), "X::CLONE method " + told),
     ("globanon-skip-" + fk, trig("*X::CLONE_SKIP = sub { %s }" % body), "X::CLONE_SKIP method " + told),
     ("globnamed-clone-" + fk, "sub Other::f { %s }\n" % body + trig("*X::CLONE = \\&Other::f"), "X::CLONE method " + told),
     ("stashelem-clone-" + fk, "sub Other::f { %s }\n" % body + trig("$X::{CLONE} = \\&Other::f"), "X::CLONE method " + told),
     ("stashelem-skip-" + fk, "sub Other::f { %s }\n" % body + trig("$X::{CLONE_SKIP} = \\&Other::f"), "X::CLONE_SKIP method " + told),
     ("inherit-clone-" + fk, trig('eval q{package P2; sub CLONE { %s } 1} or die $@; @X::ISA = (q(P2)); $X::v = 1' % body), "P2::CLONE method " + told),
     ("autoload-clone-" + fk, trig('eval q{package X; sub CLONE; sub AUTOLOAD { %s } 1} or die $@' % body), "X::CLONE method " + told),
     ("shared-" + fk, trig("my $f = sub { %s }; *A::CLONE = $f; *B::CLONE = $f; *A::CLONE_SKIP = $f; *B::CLONE_SKIP = $f" % body), "method " + told),
     ("deletedglob-" + fk, "BEGIN { our $g = \\*Gone::CLONE; our $obj = bless {}, 'Gone'; delete $main::{'Gone::'}; }\n" + trig("*$main::g = sub { %s }" % body), "Gone::CLONE method " + told),
     ("deletedglob-skip-" + fk, "BEGIN { our $g = \\*Gone::CLONE_SKIP; our $obj = bless {}, 'Gone'; delete $main::{'Gone::'}; }\n" + trig("*$main::g = sub { %s }" % body), "Gone::CLONE_SKIP method " + told),
     ("clone-defines-clone-" + fk, "{ package A; sub CLONE { no warnings; *B::CLONE = sub { %s }; 0 } } { package B; sub CLONE { 0 } } { package C; sub CLONE { no warnings; *A::CLONE = sub { %s }; *D::CLONE = sub { %s }; 0 } } { package D; our $v = 1; }\n" % (body, body, body), "CLONE method " + told),
    ]
rows += [
 ("xsub-posix-exit", trig("*X::CLONE = -e 'FLAG' ? \\&POSIX::exit : sub { 0 }"), "X::CLONE method ended the script with exit status 0"),
 ("xsub-core-exit", trig("*X::CLONE = -e 'FLAG' ? \\&CORE::exit : sub { 0 }"), "X::CLONE method ended the script with exit status 0"),
 ("xsub-core-die", trig("*X::CLONE = -e 'FLAG' ? \\&CORE::die : sub { 0 }"), "X::CLONE method died"),
 ("const-skip", trig("*X::CLONE_SKIP = sub () { 1 }; *Y::CLONE_SKIP = -e 'FLAG' ? sub { exit 7 } : sub () { 0 }"), "Y::CLONE_SKIP method ended the script with exit status 7"),
 ("local-clone", "{ package A; sub CLONE { local *B::CLONE = sub { exit 8 }; B->CLONE if -e 'FLAG'; 0 } } { package B; sub CLONE { 0 } }\n", "the script ended with exit status 8"),
 ("local-skip-defines", trig("local *X::CLONE_SKIP = sub { exit 9 }; *Y::CLONE_SKIP = sub { exit 10 if -e 'FLAG'; 0 }"), "Y::CLONE_SKIP method ended the script with exit status 10"),
 ("newpkg-clone", trig('eval q{package Fresh::Pkg; sub CLONE { exit 12 if -e q(FLAG); 0 } 1} or die $@'), "Fresh::Pkg::CLONE method ended the script with exit status 12"),
 ("isa-exits-parent", "{ package Par; sub CLONE { exit 13 if -e 'FLAG'; 0 } }\n" + trig("@X::ISA = ('Par'); $X::v = 1"), "CLONE method ended the script with exit status 13"),
 ("undef-guard", "{ package X; sub CLONE { 0 } }\n" + trig("if (-e 'FLAG') { undef &X::CLONE } else { *X::CLONE = sub { 0 } }"), "X::CLONE"),
 ("destroy-answer-defines", "{ package Bomb; sub DESTROY { no warnings; *X::CLONE = sub { exit 14 if -e 'FLAG'; 0 } } }\n{ package Trigger; sub CLONE_SKIP { bless({}, 'Bomb') ? 0 : 0 } }\n", "X::CLONE method ended the script with exit status 14"),
 ("destroy-answer-skip", "{ package Bomb; sub DESTROY { no warnings; *X::CLONE_SKIP = sub { exit 15 if -e 'FLAG'; 0 } } }\n{ package Trigger; sub CLONE_SKIP { my $b = bless({}, 'Bomb'); 0 } }\n", "X::CLONE_SKIP method ended the script with exit status 15"),
]
only = sys.argv[1:]
fails = 0
for name, body, told in rows:
    if only and not any(o in name for o in only): continue
    if not case(name, body, told): fails += 1
print("failed:", fails)
