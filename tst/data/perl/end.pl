# Appends a line to the file the environment names each time its END block runs.
our $g_Out = 'ran';
END
{
    if (defined $ENV{ORVANE_END_FILE} && open(my $file, '>>', $ENV{ORVANE_END_FILE}))
    {
        print $file "end\n";
        close($file);
    }
}
