# Test machine script: a move (G0, G1) names only the axes its line names, and an arc (G2, G3)
# is left to the program to expand (ScanOnCircle, 43) with the line's words ("CR=" as "CR").
use strict;
use warnings;

our @g_IppTags = ();
our @g_IppArgs = ();
our $g_IppError = '';

my $line = defined $ARGV[0] ? $ARGV[0] : '';
$line =~ s/[\r\n]+//g;
$line =~ s/^N\d+\s+//;
if ($line =~ /^G0?[23]\b/)
{
    (my $words = $line) =~ s/CR=/CR/;
    push @g_IppTags, 43;
    push @g_IppArgs, $words;
}
elsif ($line =~ /^G0?[01]\b/)
{
    my @axes;
    while ($line =~ /([XYZ])\s*(-?[\d.]+)/g)
    {
        push @axes, "$1($2)";
    }
    push @g_IppTags, 21;
    push @g_IppArgs, join(', ', @axes);
}
