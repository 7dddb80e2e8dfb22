# Loads compiled extension modules through the dynamic loader.
use strict;
use warnings;
use POSIX qw(floor);
use List::Util qw(sum);
our $g_Floor = floor(2.7);
our $g_Sum = sum(1, 2, 3, 4);
1;
