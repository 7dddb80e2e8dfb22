BEGIN { our $g = \*Gone::CLONE; our $obj = bless {}, 'Gone'; delete $main::{'Gone::'}; }
{ package Trigger; no warnings; sub CLONE_SKIP { *$main::g = sub { 0 }; 0 } }
