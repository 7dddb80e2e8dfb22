# One run in a copy of the compiled script: tells what an earlier run could have left behind
# (a package variable, an environment entry, an open file), and loads modules at compile time
# as machine scripts do. The argument "leave" leaves all three behind.
use strict;
use warnings;
use POSIX ();

our ($g_Runs, $g_Out);
$g_Runs = (defined $g_Runs ? $g_Runs : 0) + 1;
my $environment = defined $ENV{ORVANE_FRESH_MARK} ? 'env' : 'noenv';
my $file;
{
    no warnings;
    $file = defined fileno(KEEP) ? 'open' : 'closed';
}
my $argument = defined $ARGV[0] ? $ARGV[0] : '';
if ($argument eq 'leave')
{
    $ENV{ORVANE_FRESH_MARK} = 'set';
    open(KEEP, '<', '/dev/null') or die "cannot open /dev/null: $!";
}
$g_Out = join(':', $argument, scalar(@ARGV), $g_Runs, $environment, $file, POSIX::floor(2.5), 1.5);
