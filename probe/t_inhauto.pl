{ package P; sub AUTOLOAD { exit 3 } } { package X; our @ISA = ("P"); sub CLONE; }
