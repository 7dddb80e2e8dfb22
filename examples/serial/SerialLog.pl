# Example script for the machine type "Serial": logs every record the serial line delivers.
# Put it into the scripts folder (common/scripts beside the program, or ../install/common/scripts
# when that folder exists) and name it as key ExportPerl of section [Serial] of Orvane.cfg.
#
# The script is parsed once at Connect and then run again and again in the same interpreter,
# so package variables ("our") keep their values from one run to the next; "my" variables at
# file level do not survive a run. The program sets and reads these package variables:
#   $g_State   unset in the two runs at Connect; then the code of the record: 41 for received
#              text, 10002 when the port opened (the record is the port's name), 10003 when it
#              closed, 10004 for bytes written; "10001" in the run at each poll when nothing
#              was received
#   $g_Data    the record received: the bytes of one read, as they came, so a record may hold
#              several lines, or the start of a line whose end comes in the next record
#   $g_Param   key PerlParam, set before the second run at Connect
#   $g_Plugin  key PerlPlugin, set with it
#   $g_Mess    set by the script: rows for the command log, separated by "|", columns by ";"
#   $g_Error   set by the script before it dies: the heading of the error the operator sees
# A script that dies ends the connection.
#
# This script logs each received line as its own row, numbered; a line cut between two
# records waits for its end.

our ($g_State, $g_Data, $g_Param, $g_Plugin, $g_Mess, $g_Error);
our ($records, $pending);
$pending //= '';

$g_Mess = '';
if (!defined $g_State)
{
    $g_Mess = defined $g_Param ? "Serial;Parameter \"$g_Param\"" : 'Serial;Started';
}
elsif ($g_State eq '10002')
{
    $g_Mess = "Serial;Port $g_Data opened";
}
elsif ($g_State eq '10003')
{
    $g_Mess = 'Serial;Port closed';
}
elsif ($g_State eq '41')
{
    $pending .= $g_Data;
    my @rows;
    while ($pending =~ s/^([^\r\n]*)(?:\r\n|\r|\n)//)
    {
        my $line = $1;
        next if $line eq '';
        $line =~ tr/|;/  /;
        $records++;
        push @rows, "Record $records;$line";
    }
    $g_Mess = join('|', @rows);
}
