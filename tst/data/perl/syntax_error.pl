# Does not compile.
our $g_Value = (1 + ;
