# zlib from Debian's source package, for libpng.
tolvane_debian_source(zlib_source PACKAGE zlib1g-dev LICENCE LICENSE NAME zlib)
set(zlib_files adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c inffast.c
    inflate.c inftrees.c trees.c uncompr.c zutil.c)
list(TRANSFORM zlib_files PREPEND ${zlib_source}/)
add_library(tolvane_zlib STATIC ${zlib_files})
target_include_directories(tolvane_zlib SYSTEM PUBLIC ${zlib_source})
