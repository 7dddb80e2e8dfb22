# Variables that refuse what the host stores: tied ones whose methods die, and a read-only one.
use strict;
use warnings;
package Refusing;
sub TIESCALAR { return bless {}, shift }
sub TIEARRAY { return bless {}, shift }
sub TIEHASH { return bless {}, shift }
sub FETCH { die "fetch refused\n" }
sub STORE { die "store refused\n" }
sub FETCHSIZE { return 3 }
sub STORESIZE { }
sub EXISTS { return 1 }
sub EXTEND { }
package main;
our ($g_Tied, $g_Fixed, @g_TiedList, %g_TiedTable);
tie $g_Tied, 'Refusing';
tie @g_TiedList, 'Refusing';
tie %g_TiedTable, 'Refusing';
unless (Internals::SvREADONLY($g_Fixed)) {
    $g_Fixed = "fixed";
    Internals::SvREADONLY($g_Fixed, 1);
}
1;
