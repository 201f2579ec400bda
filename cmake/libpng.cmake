# libpng from Debian's source package, with the configuration that libpng
# ships prebuilt for its default options, which Debian's own build has too.
tolvane_debian_source(libpng_source PACKAGE libpng-dev LICENCE LICENSE NAME libpng)
configure_file(${libpng_source}/scripts/pnglibconf.h.prebuilt ${CMAKE_BINARY_DIR}/libpng/pnglibconf.h COPYONLY)
set(libpng_files png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c
    pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c)
list(TRANSFORM libpng_files PREPEND ${libpng_source}/)
add_library(tolvane_libpng STATIC ${libpng_files})
target_include_directories(tolvane_libpng SYSTEM PUBLIC ${libpng_source} ${CMAKE_BINARY_DIR}/libpng)
target_link_libraries(tolvane_libpng PUBLIC tolvane_zlib)
