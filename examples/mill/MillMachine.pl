# Example machine script for the machine type "Mill" and for the converter plug-in vekMill.
# Name it as key MACHINE of section [Mill] of Orvane.cfg.
#
# The program runs this script once per G-code line, in a fresh Perl interpreter. The line is
# the one argument ($ARGV[0]); a line from a TCP client still ends in "\r\n", a line of a
# program file has no line end. The script leaves the I++ commands that stand for the line in
# global arrays, which must be package variables ("our"), never "my":
#   @g_IppTags   for the Mill link: the number of each command in the I++ command table
#                (21 GoTo, 31 SetProp, 33 ChangeTool, ...), as decimal text
#   @g_IppArgs   for the Mill link: the arguments of the command with the same index, without
#                the parentheses
#   @l_IppCmds   for the converter plug-in: each command as it goes on the wire, without tag
#                and line end ("GoTo(X(1), Y(2), Z(3))")
# The program puts the tags and the line ends around them. A line that leaves no command is
# skipped by the Mill link and answered at once by the plug-in.
#
# This script builds one list of commands and writes it into both forms, so the Mill link and
# the plug-in send the same commands. Every line starts from nothing, so the moves start from
# where the machine is:
#   $g_IppPosition  the program's position of the machine ("X Y Z"), set before each line.
#                   The Mill link: where the machine reported it stands when the program run
#                   started, followed by the moves sent since. The plug-in: where the last move
#                   it passed on to the machine ends (after the machine's emergency stop or a
#                   lost link: where the last line the machine completed ended); lines it
#                   dropped unsent never count. When the machine did not say where it stands,
#                   the Mill link gives "?" for each axis no move has named since: that axis
#                   is not known, a move names only the axes that are, and the file below is
#                   not read.
# Without it (the plug-in's first lines after a start) the script keeps the position the last
# move ended at in a small file (ORVANE_MILL_STATE, else mill.pos in the user's own folder
# $XDG_STATE_HOME/orvane or ~/.local/state/orvane, never in a folder other users can write),
# written as the line is converted, whether or not it then runs. The file is read back only
# when it holds exactly three numbers; anything else starts from the origin. The script names
# the file to the plug-in:
#   $l_IppState     the plug-in writes into it, as it ends, where the last line the machine
#                   completed ended ("X Y Z"), so a line converted but stopped before it ran
#                   never becomes the next start's position
#
# A line the script cannot convert (an arc without a radius, or whose end lies farther from
# its start than the diameter) sends nothing and says why:
#   $g_IppError     the reason; the Mill link logs the line as not converted
#
# The dialect:
#   N<n>                      block number, ignored
#   G0/G1 [X..] [Y..] [Z..]   a move to the given axes; an F word on the line sets the speed first
#   F<mm/min>                 the speed alone: Tool.GoToPar.Speed in mm/s
#   G2/G3 X.. Y.. [Z..] CR=r  an arc to X, Y with radius r, clockwise / counter-clockwise seen
#                             from +Z: a GoTo every 0.5 mm of arc
#   T<n> M6                   tool change to the I++ tool that %tools names for number n
#   ( ... ) and ; ...         comments

our @g_IppTags = ();
our @g_IppArgs = ();
our @l_IppCmds = ();
our $g_IppPosition;
our $g_IppError = '';
our $l_IppState = '';

my %names = (21 => 'GoTo', 31 => 'SetProp', 33 => 'ChangeTool');

# The I++ tools of the machine by their T numbers: edit to suit.
my %tools = (1 => 'RackTool1', 2 => 'TouchProbe');

sub Add
{
    my ($number, $arguments) = @_;
    push @g_IppTags, $number;
    push @g_IppArgs, $arguments;
    push @l_IppCmds, "$names{$number}($arguments)";
}

my $number = qr/[-+]?(?:\d+\.?\d*|\.\d+)/;

my $state = $ENV{ORVANE_MILL_STATE};
if (!$state)
{
    my $base = $ENV{XDG_STATE_HOME} || (($ENV{HOME} || '') ne '' ? "$ENV{HOME}/.local/state" : '');
    if ($base ne '')
    {
        mkdir "$ENV{HOME}/.local", 0700 if !$ENV{XDG_STATE_HOME} && !-d "$ENV{HOME}/.local";
        mkdir $base, 0700 unless -d $base;
        mkdir "$base/orvane", 0700 unless -d "$base/orvane";
        $state = "$base/orvane/mill.pos";
    }
}
$l_IppState = $state if $state;
my @position = (0, 0, 0);
if (defined $g_IppPosition && $g_IppPosition =~ /^\s*($number)\s+($number)\s+($number)\s*$/)
{
    @position = ($1 + 0, $2 + 0, $3 + 0);
}
elsif (defined $g_IppPosition && $g_IppPosition =~ /^\s*($number|\?)\s+($number|\?)\s+($number|\?)\s*$/)
{
    # An axis the program does not know stays unknown (undef): it is never taken from the file.
    @position = map { $_ eq '?' ? undef : $_ + 0 } ($1, $2, $3);
}
elsif ($state && open(my $in, '<', $state))
{
    my $text = <$in> // '';
    @position = ($1, $2, $3) if $text =~ /^\s*($number)\s+($number)\s+($number)\s*$/;
    close $in;
}

# Six decimals, and never "-0.000000".
sub Fixed
{
    my $text = sprintf('%.6f', $_[0]);
    $text =~ s/^-(0\.0+)$/$1/;
    return $text;
}

# A move names the axes whose place is known; an unknown one (undef) is left out.
sub MoveTo
{
    my @to = @_;
    Add(21, join(', ', map { defined $to[$_] ? (qw(X Y Z))[$_] . "($to[$_])" : () } 0 .. 2));
    @position = @to;
}

my $line = defined $ARGV[0] ? $ARGV[0] : '';
$line =~ s/[\r\n]+//g;
$line =~ s/;.*$//;
$line =~ s/\([^)]*\)//g;
$line = uc $line;

my %value;
my @g;
while ($line =~ /(CR|[A-Z])\s*=?\s*($number)/g)
{
    if ($1 eq 'G') { push @g, $2 + 0 } else { $value{$1} = $2 }
}
my $g = @g ? $g[0] : -1;

Add(31, sprintf('Tool.GoToPar.Speed(%.15g)', $value{F} / 60)) if exists $value{F};

if (exists $value{T} && exists $value{M} && $value{M} == 6)
{
    Add(33, "\"$tools{$value{T} + 0}\"") if exists $tools{$value{T} + 0};
}
elsif ($g == 0 || $g == 1 || ($g == -1 && grep { exists $value{$_} } qw(X Y Z)))
{
    my @to = @position;
    $to[0] = $value{X} if exists $value{X};
    $to[1] = $value{Y} if exists $value{Y};
    $to[2] = $value{Z} if exists $value{Z};
    MoveTo(@to) if grep { exists $value{$_} } qw(X Y Z);
}
elsif (($g == 2 || $g == 3) && !(exists $value{CR} && $value{CR} > 0))
{
    $g_IppError = 'the arc has no radius (CR=)';
}
elsif (($g == 2 || $g == 3) && grep { !defined $position[$_] } 0, 1)
{
    $g_IppError = sprintf('the arc starts where the machine\'s %s is not known (it did not say where it stands)',
                          defined $position[0] ? 'Y' : 'X');
}
elsif (($g == 2 || $g == 3) && !defined $position[2] && exists $value{Z})
{
    $g_IppError = 'the arc rises or falls to its own Z from a Z that is not known (the machine did not say where it stands)';
}
elsif ($g == 2 || $g == 3)
{
    my ($sx, $sy, $sz) = @position;
    my ($ex, $ey) = (exists $value{X} ? $value{X} : $sx, exists $value{Y} ? $value{Y} : $sy);
    my $ez = exists $value{Z} ? $value{Z} : $sz;
    my $r = $value{CR};
    my ($cx, $cy) = ($ex - $sx, $ey - $sy);
    my $chord = sqrt($cx * $cx + $cy * $cy);
    if ($chord > 0 && $chord <= 2 * $r)
    {
        # The centre lies on the right of the chord for G2, on the left for G3.
        my $side = $g == 2 ? -1 : 1;
        my $h = sqrt($r * $r - $chord * $chord / 4);
        my ($mx, $my) = (($sx + $ex) / 2 - $side * $h * $cy / $chord, ($sy + $ey) / 2 + $side * $h * $cx / $chord);
        my $angle = 2 * atan2($chord / 2, $h);
        my $start = atan2($sy - $my, $sx - $mx);
        my $steps = int($r * $angle / 0.5) + 1;
        for my $i (1 .. $steps)
        {
            my $a = $start + $side * $angle * $i / $steps;
            MoveTo(Fixed($mx + $r * cos($a)), Fixed($my + $r * sin($a)),
                   defined $sz ? Fixed($sz + ($ez - $sz) * $i / $steps) : undef);
        }
    }
    else
    {
        $g_IppError = sprintf('the arc from X%s Y%s to X%s Y%s cannot have the radius %s', Fixed($sx), Fixed($sy),
                              Fixed($ex), Fixed($ey), $r) if $chord > 0;
        $g_IppError = 'the arc ends where it starts' if $chord == 0;
    }
}

# Only a whole position is kept: an axis not known has no place to write.
if ($state && !grep({ !defined } @position) && open(my $out, '>', $state))
{
    print $out "@position\n";
    close $out;
}
