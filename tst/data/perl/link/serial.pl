# The serial link's test script: reports what it receives as log rows.
our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess, $g_Error);
our ($runs, $idle);
$runs++;
if (!defined $g_State && !defined $g_Param) {
    my @mine = grep { m{/serial-include-} } @INC;
    $g_Mess = "START;" . join(",", map { (split m{/}, $_)[-1] } @mine);
} elsif (!defined $g_State) {
    $g_Mess = "PARAM;$g_Param;$g_Plugin";
} elsif ($g_State eq "10001") {
    $idle++;
    $g_Mess = "IDLE;$idle";
} elsif ($g_Data eq "die") {
    $g_Error = "The record asked the script to stop";
    die "stopped on request\n";
} elsif ($g_Data eq "clear") {
    $g_Mess = "*CLEAR*|a;b";
} elsif ($g_Data eq "quiet") {
    $g_Mess = "";
} else {
    $g_Mess = "REC;$g_State;" . length($g_Data) . ";" . unpack("H*", $g_Data);
}
