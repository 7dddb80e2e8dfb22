{ package B; sub CLONE { my $m = $_[0]; die "rewritten: $m" if $m =~ /^probe/; 0 } }
{ package A; sub CLONE { local $SIG{__DIE__} = \&B::CLONE; eval { die "probe\n" }; die "caught [$@]\n" unless $@ eq "rewritten: probe\n"; 0 } }
