# Install rules and CPack: a .deb on Linux, a .zip of the programs on Windows.
# Tolvane is packed where this build makes it.
# `cpack --preset linux` or `--preset windows` after a build of that preset.

set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "The Tolvane developers")
set(CPACK_PACKAGE_CONTACT "The Tolvane developers <maintainers@users.noreply.c-seed-de2704a3.example>")
# The project's description is the window program's; the package holds the converter too.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "character ROMs from fonts and drawings, for FPGAs and EPROMs")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  install(TARGETS tolvane-convert RUNTIME DESTINATION .)
  if(TARGET Tolvane)
    install(TARGETS Tolvane RUNTIME DESTINATION .)
  endif()
  # A README for Windows users, with the pictures it shows beside it.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/README-windows.md DESTINATION . RENAME README.md)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/glyphs.png ${PROJECT_SOURCE_DIR}/docs/vga.png
    ${PROJECT_SOURCE_DIR}/docs/window.png DESTINATION .)
  # Windows opens a file by its extension.
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
  # The licences of the libraries built into the programs from Debian's source packages.
  tolvane_install_debian_licences()

  set(CPACK_GENERATOR ZIP)
  # Everything in one folder of the package's name, as it is unpacked.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_PACKAGE_FILE_NAME tolvane-${PROJECT_VERSION}-windows-x64)
else()
  include(GNUInstallDirs)

  install(TARGETS tolvane-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(TARGET Tolvane)
    install(TARGETS Tolvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/tolvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  # Drawn by the same script as the Windows icon, enlarged by whole pixels; the
  # 32-pixel one is the window's own.
  install(FILES ${CMAKE_BINARY_DIR}/tolvane.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
  set(icon_pngs)
  foreach(size 64 128)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}/tolvane.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
      COMMAND ${TOLVANE_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/make-icon.py ${png} ${size}
      DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make-icon.py)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()

  # Debian keeps man pages compressed, without a time stamp in the archive.
  set(man_pages)
  foreach(program tolvane-convert Tolvane)
    if(NOT TARGET ${program})
      continue()
    endif()
    get_target_property(command ${program} OUTPUT_NAME)
    if(NOT command)
      set(command ${program})
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/packaging/${command}.1.in ${CMAKE_BINARY_DIR}/man/${command}.1 @ONLY)
    set(man_page ${CMAKE_BINARY_DIR}/man/${command}.1.gz)
    add_custom_command(OUTPUT ${man_page}
      COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/man/${command}.1 > ${man_page}
      DEPENDS ${CMAKE_BINARY_DIR}/man/${command}.1)
    list(APPEND man_pages ${man_page})
    install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()

  # The release's history, compressed as Debian keeps it.
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
    DEPENDS ${CMAKE_BINARY_DIR}/changelog)
  install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvane)

  add_custom_target(tolvane_package_files ALL DEPENDS ${icon_pngs} ${man_pages} ${CMAKE_BINARY_DIR}/changelog.gz)

  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/copyright CONTENT
    "Tolvane, packaged by its developers:\n${CPACK_PACKAGE_CONTACT}\n\nIt is under the MIT (Expat) licence.\n\n${licence}")
  install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvane)

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
  # CPack puts the summary line before it and indents it as the control file wants.
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tolvane makes the contents of character ROMs, the glyphs that a text\n"
    "display, a character generator or a retro machine's video circuit draws.\n"
    "Its converter takes a font (a Linux console font, GNU Unifont's .hex, an\n"
    "X11 BDF or PCF font, a TrueType or OpenType font) or glyphs drawn in BMP\n"
    "or PNG pictures, of any glyph size, with a word per glyph row or column,\n"
    "and writes the ROM as MIF, COE, $readmemh or $readmemb files, Intel HEX,\n"
    "raw binary, a Verilog module, a VHDL entity, a C header or a picture. It\n"
    "reads those memory files back, checks them as the tools read them, and\n"
    "draws them as pictures.\n"
    "\n"
    "This package holds the command-line converter tolvane-convert, and\n"
    "tolvane, a window program that turns one 512x16 one-bit BMP strip into\n"
    "a MIF file.")
  # The window's texts are Japanese; without such a font they show as boxes.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk | fonts-vlgothic")
  # Depends from the libraries the programs link, as dpkg-shlibdeps finds them.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The converter opens libpng when it reads a PNG, zlib when it reads a
  # compressed font, and FreeType when it reads a font of X11's, TrueType or
  # OpenType, so no ELF link names them.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpng16-16, zlib1g, libfreetype6")
endif()

include(CPack)
