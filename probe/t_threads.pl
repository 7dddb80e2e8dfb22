{ package X; sub CLONE { print STDERR "X::CLONE in thread copy\n"; exit 3 if $main::line_exit; 0 } }
our $line_exit = 0;
if ($line =~ /^THREAD/) { $line_exit = 1; require threads; my $t = threads->create(sub { 1 }); $t->join if $t; print STDERR "after thread\n"; }
