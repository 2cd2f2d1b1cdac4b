# Installing Tavrin as a desktop program (cmake --install, prefix /usr or /usr/local) and its
# Debian package (cpack; scripts/package.sh). Nothing installed depends on the prefix: the
# desktop entries and the service units name the program without a path.
include(GNUInstallDirs)

# The package version follows the version the program shows: "V7.0K" gives 7.0k.
file(STRINGS "${PROJECT_SOURCE_DIR}/src/app/version.h" version_line REGEX "kProgramVersion")
string(REGEX MATCH "\"V([0-9.]+)([A-Z]*)\"" version_text "${version_line}")
string(TOLOWER "${CMAKE_MATCH_1}${CMAKE_MATCH_2}" TAVRIN_PACKAGE_VERSION)

set(generated "${PROJECT_BINARY_DIR}/desktop")
file(MAKE_DIRECTORY "${generated}")

# The icon, drawn by the program's own code, as SVG and PNG sizes for the icon theme.
find_package(Qt6 REQUIRED COMPONENTS Svg)
add_executable(tavrin_icon_export tools/icon_export.cpp)
target_link_libraries(tavrin_icon_export PRIVATE tavrin_ui Qt6::Svg)
set(icon_sizes 16 22 24 32 48 64 128 256)
set(icon_files "${generated}/tavrin.svg")
foreach(size IN LISTS icon_sizes)
  list(APPEND icon_files "${generated}/tavrin-${size}.png")
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND tavrin_icon_export "${generated}"
  DEPENDS tavrin_icon_export
  COMMENT "Drawing the icon")

# The udev rule for USB scales, from the scale search's own list of makers.
add_executable(tavrin_udev_rules_export tools/udev_rules_export.cpp)
target_link_libraries(tavrin_udev_rules_export PRIVATE tavrin_channels_usb)
set(scale_rules "${generated}/70-tavrin-scales.rules")
add_custom_command(OUTPUT "${scale_rules}"
  COMMAND tavrin_udev_rules_export "${scale_rules}"
  DEPENDS tavrin_udev_rules_export
  COMMENT "Writing the udev rule for USB scales")

# The man page: the text of --help (usage, options, environment, exit status), with the files,
# examples and pointers to the manual that --help does not hold.
find_program(HELP2MAN help2man REQUIRED)
set(man_sections "${PROJECT_SOURCE_DIR}/packaging/man/sections.h2m")
add_custom_command(OUTPUT "${generated}/tavrin.1.gz"
  COMMAND "${HELP2MAN}" --no-info --no-discard-stderr --section=1
          "--version-string=tavrin ${TAVRIN_PACKAGE_VERSION}"
          "--name=keyboard wedge for bar-code readers, scales and network links"
          "--include=${man_sections}"
          --output="${generated}/tavrin.1" $<TARGET_FILE:tavrin>
  COMMAND gzip -9nf "${generated}/tavrin.1"
  DEPENDS tavrin "${man_sections}"
  COMMENT "Writing the man page")

# The package's change log, compressed as Debian keeps it.
configure_file(packaging/debian/changelog "${generated}/changelog" @ONLY)
add_custom_command(OUTPUT "${generated}/changelog.gz"
  COMMAND gzip -9nc "${generated}/changelog" > "${generated}/changelog.gz"
  DEPENDS "${generated}/changelog")

add_custom_target(tavrin_desktop_files ALL
  DEPENDS ${icon_files} "${generated}/tavrin.1.gz" "${generated}/changelog.gz" "${scale_rules}")

install(TARGETS tavrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/tavrin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${generated}/tavrin.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS icon_sizes)
  install(FILES "${generated}/tavrin-${size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tavrin.png)
endforeach()
install(FILES "${generated}/tavrin.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The manual's pages show pictures from ../screenshots/.
install(DIRECTORY docs/manual/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/manual)
install(DIRECTORY docs/screenshots/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/screenshots)
install(FILES packaging/debian/copyright "${generated}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/systemd/tavrin.service packaging/systemd/tavrin@.service
        DESTINATION lib/systemd/user)
install(FILES "${scale_rules}" DESTINATION lib/udev/rules.d)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrin)
set(CPACK_PACKAGE_VERSION "${TAVRIN_PACKAGE_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Tavrin developers <developers@tavrin.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "keyboard wedge for bar-code readers, scales and network links")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavrin reads lines from bar-code readers, scales and other devices on serial
ports and USB, from a watched file, TCP and UDP links and a local plugin link,
rewrites each line through a search-and-replace table and a command language,
and types the result into the application that has the focus, or sends it on
to a port, a file or the network. It runs behind a tray icon, or without
windows as a service (tavrin --headless).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binary (dpkg-shlibdeps); Qt's platform plugins are loaded at run
# time, so no library names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "at-spi2-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
