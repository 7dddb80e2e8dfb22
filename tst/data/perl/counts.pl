# Counts its runs: package variables keep their values from run to run.
our $g_Runs;
$g_Runs = ($g_Runs // 0) + 1;
1;
