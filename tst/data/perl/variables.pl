# Takes values from the host and hands results back in scalars, arrays and hashes.
use strict;
use warnings;
our ($g_In, $g_Out, $g_Number, $g_Runs, $g_Never);
our (@g_List, @g_Empty, @g_Upper);
our (%g_Table, %g_EmptyHash, %g_Copy);
$g_Runs = ($g_Runs // 0) + 1;
$g_Out = defined $g_In ? "got:" . $g_In . ":" . length($g_In) : "nothing";
$g_Number = 42.5;
@g_Upper = map { defined $_ ? uc $_ : "undef" } @g_List;
%g_Copy = map { ($_ => "[" . $g_Table{$_} . "]") } keys %g_Table;
1;
