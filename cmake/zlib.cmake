# zlib from Debian's source package, for libpng.
tolvane_debian_source(zlib_source PACKAGE zlib1g-dev LICENCE LICENSE NAME zlib)
tolvane_debian_library(tolvane_zlib ${zlib_source} adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c
                       gzwrite.c infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c)
if(EMSCRIPTEN)
  # What zlib's configure finds on a POSIX system: its gz* functions write and close through unistd.h.
  target_compile_definitions(tolvane_zlib PRIVATE HAVE_UNISTD_H)
endif()
