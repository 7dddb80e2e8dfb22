{ package B; sub CLONE { my $a = $_[0] // ''; die "B died for $a\n" if $a eq 'direct'; 0 } }
{ package T; sub TIESCALAR { bless {}, shift } sub FETCH { B::CLONE('direct') } }
{ package O; use overload '""' => sub { B::CLONE('direct'); 'o' }, fallback => 1; }
{ package D; sub DESTROY { eval { B::CLONE('direct') }; $main::destroyed = $@; } }
{ package A; sub CLONE {
    my $r = eval { B::CLONE('direct'); 1 }; die "direct: die not seen\n" if $r; $@ eq "B died for direct\n" or die "direct caught [$@]\n";
    $r = eval { B->can('CLONE')->('direct'); 1 }; die "ref: die not seen\n" if $r;
    $r = eval { &{\&B::CLONE}('direct'); 1 }; die "amp: die not seen\n" if $r;
    tie my $t, 'T'; $r = eval { my $v = $t; 1 }; die "tie: die not seen\n" if $r; $@ eq "B died for direct\n" or die "tie caught [$@]\n";
    $r = eval { my $s = "" . bless({}, 'O'); 1 }; die "overload: die not seen\n" if $r;
    $r = eval { my @s = sort { B::CLONE('direct'); $a <=> $b } 3, 1, 2; 1 }; die "sort: die not seen\n" if $r;
    { my $d = bless {}, 'D'; } $main::destroyed eq "B died for direct\n" or die "destroy caught [$main::destroyed]\n";
    $r = eval { my @x = map { B::CLONE($_) } 'direct'; 1 }; die "map: die not seen\n" if $r;
    0 } }
