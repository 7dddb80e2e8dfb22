# Test machine script that leaves no g_IppTags at all.
our @g_Other = (21);
