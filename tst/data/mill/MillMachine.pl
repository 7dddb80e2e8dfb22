# Machine script of the Mill link: turns one G-code line (the one argument, possibly with
# its CR LF) into I++ commands. It leaves the command numbers in @g_IppTags and their
# argument texts, without parentheses, in @g_IppArgs:
#   21 GoTo, 24 SetCoordSystem, 31 SetProp, 43 ScanOnCircle (an arc; the link expands it),
#   73 LoadCoordSystem.
#
# The dialect:
#   N<n>                      block number, ignored
#   G0/G1 [X..] [Y..] [Z..]   a move to the given axes (G01 too); an F word sets the speed
#   F<mm/min>                 Tool.GoToPar.Speed in mm/s ("%.15g" of F / 60)
#   G05 M<value>              Tool.GoToPar.Accel ("%.6f")
#   G2/G3 X Y Z CR=r | I J K  an arc, clockwise / counter-clockwise seen from +Z; I, J and K
#                             are the centre in absolute coordinates
#   G53 X Y Z                 a move in the machine coordinate system, back to the part system
#   G500                      the machine coordinate system
#   G54..G57, G505..G599      load the stored coordinate system of that name
#   any other G<n>            nothing
# Comments after ";" and in parentheses are ignored.
#
# Every line runs in a fresh interpreter, so the script loads no module, pragmas included:
# "use strict" and "use warnings" alone would triple the time of each line.

our @g_IppTags = ();
our @g_IppArgs = ();

my $line = defined $ARGV[0] ? $ARGV[0] : '';
$line =~ s/[\r\n]+//g;
$line =~ s/;.*$//;
$line =~ s/\([^)]*\)//g;
$line = uc $line;

my $number = qr/[-+]?(?:\d+\.?\d*|\.\d+)/;

sub Add
{
    my ($tag, $argument) = @_;
    push @g_IppTags, $tag;
    push @g_IppArgs, $argument;
}

# The words of the line as (letter(s), number text) in order; the block number goes.
my @words;
while ($line =~ /\G\s*(CR|[A-Z])\s*=?\s*($number)/gc)
{
    push @words, [$1, $2];
}
@words = grep { $_->[0] ne 'N' } @words;

my @g = map { $_->[1] + 0 } grep { $_->[0] eq 'G' } @words;
my %value;
for my $word (@words)
{
    $value{$word->[0]} = $word->[1] unless $word->[0] eq 'G';
}
my @axes = grep { exists $value{$_} } qw(X Y Z);
my $move = join(', ', map { "$_($value{$_})" } @axes);

if (@g && $g[0] == 53)
{
    if (@axes)
    {
        Add(24, 'MachineCsy');
        Add(21, $move);
        Add(24, 'PartCsy');
    }
}
elsif (@g && $g[0] == 500)
{
    Add(24, 'MachineCsy');
}
elsif (@g && (($g[0] >= 54 && $g[0] <= 57) || ($g[0] >= 505 && $g[0] <= 599)))
{
    Add(73, "\"G$g[0]\"");
}
elsif (@g && $g[0] == 5)
{
    Add(31, sprintf('Tool.GoToPar.Accel(%.6f)', $value{M})) if exists $value{M};
}
elsif (@g && ($g[0] == 2 || $g[0] == 3))
{
    my @arc = ("G$g[0]");
    for my $code (qw(X Y Z I J K CR))
    {
        push @arc, "$code$value{$code}" if exists $value{$code};
    }
    Add(31, sprintf('Tool.GoToPar.Speed(%.15g)', $value{F} / 60)) if exists $value{F};
    Add(43, join(' ', @arc));
}
elsif (!@g || $g[0] == 0 || $g[0] == 1)
{
    Add(31, sprintf('Tool.GoToPar.Speed(%.15g)', $value{F} / 60)) if exists $value{F};
    Add(21, $move) if @axes;
}
