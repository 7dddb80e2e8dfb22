{ package B; sub CLONE { my $m = $_[0]; die "hook: $m" if $m =~ /^probe/; 0 } }
{ package A; sub CLONE { local $SIG{__WARN__} = \&B::CLONE; my $ok = eval { warn "probe\n"; 1 }; die "the hook's die was not seen\n" if $ok; die "caught [$@]\n" unless $@ eq "hook: probe\n"; 0 } }
