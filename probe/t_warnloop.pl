{ package A; sub CLONE { local $SIG{__WARN__} = sub { }; warn "w\n" for 1 .. 2000; 0 } }
