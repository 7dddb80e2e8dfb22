# Example import script for the machine type "Siemens840d": hands a fitting file to the
# control. Put it into the scripts folder (common/scripts beside the program) and name it as
# key ImportPerl of section [Siemens840d] of Orvane.cfg.
#
# Each import runs the script once in a fresh interpreter with these arguments:
#   $ARGV[0]  the fitting file the operator chose (or the import trigger named)
#   $ARGV[1]  the control's folder for fitting files (key FitToDir)
# The script sets $g_Out (logged as "Imported <g_Out>"), or $g_Error and dies on failure.

our ($g_Out, $g_Error);
my ($fitting, $target) = @ARGV;

open(my $in, '<', $fitting) or do { $g_Error = "Cannot read $fitting"; die "$g_Error\n" };
my $text = do { local $/; <$in> };
close $in;

(my $name = $fitting) =~ s{.*/}{};
open(my $out, '>', "$target/$name") or do { $g_Error = "Cannot write $target/$name"; die "$g_Error\n" };
print $out $text;
close $out;
$g_Out = "$target/$name";
