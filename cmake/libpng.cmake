# libpng from Debian's source package, with the configuration that libpng
# ships prebuilt for its default options, which Debian's own build has too.
tolvane_debian_source(libpng_source PACKAGE libpng-dev LICENCE LICENSE NAME libpng)
tolvane_debian_library(tolvane_libpng ${libpng_source} png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c
                       pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c)
configure_file(${libpng_source}/scripts/pnglibconf.h.prebuilt ${CMAKE_BINARY_DIR}/libpng/pnglibconf.h COPYONLY)
target_include_directories(tolvane_libpng SYSTEM PUBLIC ${CMAKE_BINARY_DIR}/libpng)
target_link_libraries(tolvane_libpng PUBLIC tolvane_zlib)
