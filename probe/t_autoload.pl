{ package Trigger; no warnings; sub CLONE_SKIP { eval q{package X; sub CLONE; sub AUTOLOAD { 0 } 1} or die $@; 0 } }
