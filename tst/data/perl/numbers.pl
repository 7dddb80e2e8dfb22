# Formats 1.5 the ways machine scripts do, for a run under a decimal-comma locale. Outside
# "use locale" Perl writes numbers with "."; inside, with the locale's decimal point.
our @g_Numbers = (
    1.5,
    3 / 2 . '',
    "@{[1.5]}",
    sprintf('%.1f', 1.5),
    sprintf('%g', 1.5),
    sprintf('%.15g', 90 / 60),
    '1.5' + 0,
);
our $g_InLocale;
{
    use locale;
    $g_InLocale = sprintf('%.1f', 1.5);
}
1;
