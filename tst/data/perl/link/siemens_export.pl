# The Siemens link's export script: -d, the probing file, the MSR folder and in automatic mode
# the export trigger. Turns the probing file into <MSR folder>/probe.msr, consumes it, counts its
# runs in <MSR folder>/runs.txt, and writes the export trigger when given one. A probing file
# that holds "bad" makes it fail.
our ($g_Out, $g_Error);
open(my $runs, ">>", "$ARGV[2]/runs.txt") or die;
print $runs scalar(@ARGV), "\n";
close($runs);
open(my $in, "<", $ARGV[1]) or do { $g_Error = "cannot read $ARGV[1]"; die "$g_Error\n" };
my $text = do { local $/; <$in> };
close($in);
if ($text =~ /bad/) {
    $g_Error = "The probing file is damaged";
    die "damaged\n";
}
my $msr = "$ARGV[2]/probe.msr";
open(my $out, ">", $msr) or die;
print $out "MSR ", $text;
close($out);
unlink($ARGV[1]);
if (@ARGV == 4) {
    open(my $trigger, ">", $ARGV[3]) or die;
    print $trigger "$msr\r\n%\r\n";
    close($trigger);
}
$g_Out = scalar(@ARGV) . " " . join(" ", @ARGV);
