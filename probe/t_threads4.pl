if ($line =~ /^THREAD/) { no warnings; *X::CLONE = sub { die "cl\n" }; require threads; my $t = threads->create(sub { 1 }); $t->join if $t; print STDERR "after thread\n"; }
