# What `cmake --install` places and what CPack packs.
#
# Linux: the program (velmora-check installs itself beside it) and its web
# process extension, its icon in the hicolor sizes a desktop looks up, a
# desktop entry for the menu, the AppStream metadata software centres list,
# manual pages, and the Debian package's copyright and changelog; `cpack`
# makes a .deb whose library dependencies dpkg-shlibdeps computes from the
# binaries.
#
# Windows: the program ships inside the deck it shows, because the program
# takes its pages from its working directory and Explorer starts a
# double-clicked program in the program's own folder. `cpack` makes a release
# zip (the deck, Velmora.exe beside its index.html, and a Japanese read-me)
# and, in the i686 build that ships, the installer for schools (.msi, built by
# wixl from packaging/velmora.wxs.in; see cmake/MakeMsi.cmake).
set(VELMORA_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "ORVANTEL")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flashcard study program for deck folders")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  if(VELMORA_WINDOWS_ARCH STREQUAL "i686")
    set(VELMORA_PACKAGE_ARCH win32)
  else()
    set(VELMORA_PACKAGE_ARCH win64)
  endif()

  # The program's Japanese names, for the read-mes and the installer, as the
  # version block of the resource script gives them to Windows.
  set(VELMORA_VERSION_KEYS ProductName CompanyName)
  set(VELMORA_VERSION_NAMES VELMORA_PRODUCT_NAME VELMORA_COMPANY_NAME)
  foreach(key name IN ZIP_LISTS VELMORA_VERSION_KEYS VELMORA_VERSION_NAMES)
    file(STRINGS ${CMAKE_SOURCE_DIR}/res/velmora.rc line ENCODING UTF-8 REGEX "VALUE \"${key}\", \"")
    if(NOT line MATCHES "VALUE \"${key}\", \"([^\"]+)\"")
      message(FATAL_ERROR "res/velmora.rc: the version block has no ${key}")
    endif()
    set(${name} "${CMAKE_MATCH_1}")
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/velmora.rc)

  # Windows users open the read-mes in Notepad: CRLF lines, and the UTF-8 byte
  # order mark the sources keep so that XP's Notepad does not guess the code
  # page. Its name is ASCII because XP's zip folders read names as Shift_JIS.
  # The zip's read-me is for a folder used where it was extracted; the
  # installer puts its own in its place (cmake/MakeMsi.cmake).
  set(VELMORA_README ${CMAKE_BINARY_DIR}/packaging/readme.txt)
  configure_file(${VELMORA_PACKAGING_DIR}/readme-ja.txt.in ${VELMORA_README} @ONLY NEWLINE_STYLE CRLF)
  set(VELMORA_INSTALLED_README ${CMAKE_BINARY_DIR}/packaging/readme-installed.txt)
  configure_file(${VELMORA_PACKAGING_DIR}/readme-installed-ja.txt.in ${VELMORA_INSTALLED_README} @ONLY
                 NEWLINE_STYLE CRLF)

  install(TARGETS velmora RUNTIME DESTINATION .)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION .)
  install(FILES ${VELMORA_README} DESTINATION .)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME Velmora-${PROJECT_VERSION}-${VELMORA_PACKAGE_ARCH})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

  if(VELMORA_WINDOWS_ARCH STREQUAL "i686")
    find_program(VELMORA_WIXL wixl REQUIRED)
    find_program(VELMORA_MSIBUILD msibuild REQUIRED)
    list(APPEND CPACK_GENERATOR External)
    set(CPACK_EXTERNAL_ENABLE_STAGING ON)
    set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_SOURCE_DIR}/cmake/MakeMsi.cmake)
    set(CPACK_VELMORA_WIXL ${VELMORA_WIXL})
    set(CPACK_VELMORA_MSIBUILD ${VELMORA_MSIBUILD})
    set(CPACK_VELMORA_WXS_TEMPLATE ${VELMORA_PACKAGING_DIR}/velmora.wxs.in)
    set(CPACK_VELMORA_SQL_TEMPLATE ${VELMORA_PACKAGING_DIR}/velmora-msi.sql.in)
    set(CPACK_VELMORA_INSTALLED_README ${VELMORA_INSTALLED_README})
    set(CPACK_VELMORA_ICON ${CMAKE_SOURCE_DIR}/res/velmora.ico)
    set(CPACK_VELMORA_PRODUCT_NAME "${VELMORA_PRODUCT_NAME}")
    set(CPACK_VELMORA_MANUFACTURER "${VELMORA_COMPANY_NAME}")
    set(CPACK_VELMORA_DOWNGRADE_MESSAGE
        "「${VELMORA_PRODUCT_NAME}」のより新しいバージョンがインストールされているため、このバージョンはインストールできません。")
    # The summary information's name, which must be ASCII (see MakeMsi.cmake).
    set(CPACK_VELMORA_SUMMARY_NAME "ORVANTEL Flashcards")
    # The version Windows Installer records for Velmora.exe: the version
    # block's FILEVERSION, which is the project's version.
    set(CPACK_VELMORA_EXE_VERSION ${PROJECT_VERSION})
    # Fixed for the life of the product: Windows Installer knows every
    # version of it by this code, and upgrades one by the next.
    set(CPACK_VELMORA_UPGRADE_CODE 6F1B0C52-3A7E-4D95-9C2E-58A0D4E7B311)
    set(CPACK_VELMORA_PROGRAM_GUID 2C8E4F1A-7B3D-4E60-A1F5-93D7C0B2E846)
  endif()
else()
  include(GNUInstallDirs)

  # The icon sizes a desktop asks the hicolor theme for, written at build time
  # from the resource script's own icon (read back from the compiled .res by
  # the class library's resource reader).
  set(VELMORA_ICON_SIZES 16 32 48 64 128 256)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VELMORA_PIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
  add_executable(velmora_make_icons ${VELMORA_PACKAGING_DIR}/make_icons.cpp)
  target_link_libraries(velmora_make_icons PRIVATE fx_core PkgConfig::VELMORA_PIXBUF)

  set(VELMORA_ICON_DIR ${CMAKE_BINARY_DIR}/packaging/icons)
  set(VELMORA_ICON_FILES)
  foreach(size IN LISTS VELMORA_ICON_SIZES)
    list(APPEND VELMORA_ICON_FILES ${VELMORA_ICON_DIR}/${size}x${size}/apps/velmora.png)
  endforeach()
  # IDR_MAINFRAME of res/resource.h.
  file(STRINGS ${CMAKE_SOURCE_DIR}/res/resource.h VELMORA_ICON_DEFINE REGEX "^#define IDR_MAINFRAME ")
  string(REGEX REPLACE "^#define IDR_MAINFRAME +([0-9]+).*" "\\1" VELMORA_ICON_ID "${VELMORA_ICON_DEFINE}")
  add_custom_command(
    OUTPUT ${VELMORA_ICON_FILES}
    COMMAND velmora_make_icons ${VELMORA_RES} ${VELMORA_ICON_ID} ${VELMORA_ICON_DIR} ${VELMORA_ICON_SIZES}
    DEPENDS velmora_make_icons ${VELMORA_RES}
    COMMENT "Writing the desktop icons from the resource script's icon")
  add_custom_target(velmora_icons ALL DEPENDS ${VELMORA_ICON_FILES})
  add_dependencies(velmora_icons velmora_res)

  # The changelog and the manual pages, compressed as Debian wants them:
  # gzip -9n (no name, no time stamp: the same bytes on every build).
  find_program(VELMORA_GZIP gzip REQUIRED)
  set(VELMORA_GZIPPED)
  foreach(text IN ITEMS changelog velmora.1 velmora-check.1)
    set(source ${VELMORA_PACKAGING_DIR}/${text})
    if(text STREQUAL changelog)
      set(source ${source}.in)
    endif()
    set(configured ${CMAKE_BINARY_DIR}/packaging/${text})
    configure_file(${source} ${configured} @ONLY)
    add_custom_command(
      OUTPUT ${configured}.gz
      COMMAND ${VELMORA_GZIP} -9nkf ${configured}
      DEPENDS ${configured}
      COMMENT "Compressing ${text}")
    list(APPEND VELMORA_GZIPPED ${configured}.gz)
  endforeach()
  add_custom_target(velmora_package_docs ALL DEPENDS ${VELMORA_GZIPPED})

  install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The program looks for its web process extension in ../lib/velmora/web-process.
  install(TARGETS velmora_web_process LIBRARY DESTINATION lib/velmora/web-process)
  foreach(size IN LISTS VELMORA_ICON_SIZES)
    install(FILES ${VELMORA_ICON_DIR}/${size}x${size}/apps/velmora.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${VELMORA_PACKAGING_DIR}/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${VELMORA_PACKAGING_DIR}/velmora.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/velmora.metainfo.xml
                 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/velmora.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME example.orvantel.velmora.metainfo.xml)
  install(FILES ${VELMORA_PACKAGING_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/velmora.1.gz ${CMAKE_BINARY_DIR}/packaging/velmora-check.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_PACKAGE_NAME velmora)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ORVANTEL 学習教材 <velmora@orvantel.example>")
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The summary line comes from CPACK_PACKAGE_DESCRIPTION_SUMMARY; CPack
  # indents these lines and turns the empty one into the paragraph break.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
ORVANTEL Flashcards shows the study pages of a flashcard deck folder in one
window, with a web engine: a menu, flashcard mode and its own exit question.
Start it from the desktop's menu and choose a deck folder, or run
velmora FOLDER.

velmora-check reports, page by page, what the program will do with every
link of a deck, and which links are mistakes.]=])
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Run-time programs no library link shows: the engine starts its web
  # processes inside bubblewrap, with xdg-dbus-proxy in front of the bus.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "bubblewrap, xdg-dbus-proxy")
  # Control files owned by root with the modes dpkg expects.
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
endif()

include(CPack)
