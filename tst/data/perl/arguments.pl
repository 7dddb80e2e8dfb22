# Reports its argument list and the first include folder.
our $g_Args = join("|", @ARGV);
our $g_Count = scalar @ARGV;
our $g_FirstInclude = $INC[0];
1;
