# Conversion script of the converter plug-in: the client's line behind its tag (CR LF
# included) becomes the I++ commands in @l_IppCmds.
#   G01 X.. Y.. Z..    GoTo of the given axes
#   G01 F<mm/min>      SetProp of the speed in mm/s, then nothing else
#   TWO                two commands: the position, then Home
#   BLANK              one blank text: the line passes unchanged
#   anything else      nothing: the line is answered without reaching the server
use strict;
use warnings;

our @l_IppCmds = ();
my $line = defined $ARGV[0] ? $ARGV[0] : '';
$line =~ s/[\r\n]+$//;

if ($line =~ /^TWO$/)
{
    @l_IppCmds = ('Get(X(), Y(), Z())', 'Home()');
}
elsif ($line =~ /^BLANK$/)
{
    @l_IppCmds = ('  ');
}
elsif ($line =~ /^G0?1\b/)
{
    my @axes;
    while ($line =~ /([XYZ])([-+]?[\d.]+)/g)
    {
        push @axes, "$1($2)";
    }
    if ($line =~ /F([\d.]+)/)
    {
        push @l_IppCmds, sprintf('SetProp(Tool.GoToPar.Speed(%.15g))', $1 / 60);
    }
    push @l_IppCmds, 'GoTo(' . join(', ', @axes) . ')' if @axes;
}
