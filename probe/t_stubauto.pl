{ package Stub; sub CLONE; sub AUTOLOAD { our $AUTOLOAD; print STDERR "autoload $AUTOLOAD\n"; 0 } }
Stub->CLONE() if $line =~ /^STUB/;
