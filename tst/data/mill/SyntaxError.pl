# Test machine script that cannot be parsed.
our @g_IppTags = (21;
