# Test machine script: the line itself lists the commands to leave, "number=arguments"
# separated by "|" (for example "21=X(1), Y(2), Z(3)|43=G2 X0 Y-10 Z0 CR10").
use strict;
use warnings;

my $line = defined $ARGV[0] ? $ARGV[0] : '';
$line =~ s/[\r\n]+$//;
our @g_IppTags = ();
our @g_IppArgs = ();
for my $command (split /\|/, $line)
{
    my ($number, $arguments) = split /=/, $command, 2;
    push @g_IppTags, $number;
    push @g_IppArgs, defined $arguments ? $arguments : '';
}
