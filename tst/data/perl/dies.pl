# Sets the error text for the host, then dies.
our $g_Error = "Probe data rejected";
our $g_Reached = "before";
die "stopped on purpose\n";
$g_Reached = "after";
