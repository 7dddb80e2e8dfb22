# Example export script for the machine type "Siemens840d": turns the probing file the control
# wrote into a measurement file. Put it into the scripts folder (common/scripts beside the
# program) and name it as key ExportPerl of section [Siemens840d] of Orvane.cfg.
#
# Each export runs the script once in a fresh interpreter with these arguments:
#   $ARGV[0]  "-d"
#   $ARGV[1]  the probing file (key SPFProbingFile)
#   $ARGV[2]  the folder for measurement files (key MSRToDir)
#   $ARGV[3]  in automatic mode only: the export trigger file (key AutoExportTrigger)
# The script sets $g_Out (logged as "Exported <g_Out>"), or $g_Error and dies on failure.
# The probing file stays until the script removes it; while it is there the link offers it
# again.

our ($g_Out, $g_Error);
my ($flag, $probing, $folder, $trigger) = @ARGV;

open(my $in, '<', $probing) or do { $g_Error = "Cannot read $probing"; die "$g_Error\n" };
my @lines = grep { /\S/ } <$in>;
close $in;

my $msr = "$folder/probe.msr";
open(my $out, '>', $msr) or do { $g_Error = "Cannot write $msr"; die "$g_Error\n" };
print $out $_ for @lines;
close $out;
unlink $probing;

if (defined $trigger && $trigger ne '')
{
    open(my $done, '>', $trigger) or do { $g_Error = "Cannot write $trigger"; die "$g_Error\n" };
    print $done "$msr\r\n";
    close $done;
}
$g_Out = scalar(@lines) . " lines to $msr";
