# How programs and plug-ins are linked, so that starting them costs the dynamic loader little:
# - only the shared libraries a binary calls become its dependencies (some toolchains keep
#   every library named on the link line, and the loader then maps and binds them all);
# - the linker optimises the symbol hash tables the loader searches;
# - the relative relocations of position-independent code are stored packed where the linker
#   and the C library support it: the program's tens of thousands of them take a few kilobytes
#   instead of most of a megabyte that the loader would read at every start.
include(CheckLinkerFlag)

add_link_options(LINKER:--as-needed LINKER:-O1)

check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" ORVANE_LINKER_PACKS_RELOCATIONS)
if(ORVANE_LINKER_PACKS_RELOCATIONS)
  add_link_options(LINKER:-z,pack-relative-relocs)
endif()
