# The Siemens link's import script: copies the fitting file into the target folder.
use File::Basename;
our ($g_Out, $g_Error);
my ($fit, $target) = @ARGV;
open(my $in, "<", $fit) or do { $g_Error = "cannot read $fit"; die "$g_Error\n" };
my $text = do { local $/; <$in> };
close($in);
my $copy = "$target/" . basename($fit);
open(my $out, ">", $copy) or die;
print $out $text;
close($out);
$g_Out = $copy;
