{ package Stub; sub CLONE; }
Stub->CLONE() if $line =~ /^STUB/;
