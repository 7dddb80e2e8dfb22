{ package Machine::Skip; sub CLONE_SKIP { no warnings; if (-e '/tmp/b104r_flagx') { delete $Machine::Tool::{AUTOLOAD} } else { no strict q(refs); *{"Machine::Tool::AUTOLOAD"} = sub { 0 } } 0 } }
{ package Machine::Tool; sub CLONE; }
