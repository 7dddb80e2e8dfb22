if ($line =~ /^THREAD/) { no warnings; *X::CLONE = sub { exit 4 }; require threads; my $t = threads->create(sub { 1 }); $t->join if $t; print STDERR "after thread\n"; }
