{ package Trigger; no warnings; sub CLONE_SKIP { eval q{package X; sub CLONE; 1} or die $@; 0 } }
