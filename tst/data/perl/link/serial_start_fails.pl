# Fails at its first run: the serial link must not open its port.
our ($g_State, $g_Data, $g_Mess, $g_Error);
$g_Error = "The script refuses to start";
die "no start\n";
