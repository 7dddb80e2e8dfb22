# Test machine script: fills the arrays, then dies, as a script with a fault would.
our @g_IppTags = (21);
our @g_IppArgs = ('X(1), Y(2), Z(3)');
die "The machine stopped\n";
