# Every variable of the script interface: a serial record in and log rows out, a machine script's
# I++ commands, and an export script's output text from its arguments.
our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess, $g_Out, @g_IppTags, @g_IppArgs);
if ($g_State eq "10001") {
    $g_Mess = "*CLEAR*";
} else {
    $g_Mess = "Record;$g_State|Bytes;" . length($g_Data) . "|Settings;$g_Param;$g_Plugin";
}
@g_IppTags = (21, 43);
@g_IppArgs = ("X(1),Y(2),Z(3)", "1,2,3,4");
$g_Out = join(",", @ARGV);
1;
