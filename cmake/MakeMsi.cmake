# CPack's External generator runs this script on the staged install tree of
# the i686 build: it writes the installer's WiX source from
# packaging/velmora.wxs.in, one component for each file beside the program,
# and builds the .msi with wixl (msitools).
#
# Component GUIDs are derived from the file's name, so that the same file
# keeps its component from one build and one version to the next, as
# Windows Installer requires for clean upgrades and uninstalls.
set(staged "${CPACK_TEMPORARY_DIRECTORY}")
# wixl takes sources relative to its working directory only.
set(CPACK_VELMORA_STAGED .)

file(GLOB deck_files RELATIVE "${staged}" "${staged}/*")
list(REMOVE_ITEM deck_files Velmora.exe)
list(SORT deck_files)
set(VELMORA_MSI_DECK_COMPONENTS "")
set(VELMORA_MSI_DECK_REFS "")
set(index 0)
foreach(name IN LISTS deck_files)
  if(IS_DIRECTORY "${staged}/${name}")
    message(FATAL_ERROR "MakeMsi.cmake: the deck has a subfolder (${name}); the installer knows flat decks only")
  endif()
  math(EXPR index "${index} + 1")
  string(UUID guid NAMESPACE "${CPACK_VELMORA_UPGRADE_CODE}" NAME "deck/${name}" TYPE SHA1 UPPER)
  string(APPEND VELMORA_MSI_DECK_COMPONENTS
    "            <Component Id=\"Deck${index}\" Guid=\"${guid}\">\n"
    "              <File Id=\"Deck${index}\" Name=\"${name}\" Source=\"${name}\" KeyPath=\"yes\"/>\n"
    "            </Component>\n")
  string(APPEND VELMORA_MSI_DECK_REFS "      <ComponentRef Id=\"Deck${index}\"/>\n")
endforeach()

set(wxs "${CPACK_TOPLEVEL_DIRECTORY}/velmora.wxs")
set(msi "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi")
configure_file("${CPACK_VELMORA_WXS_TEMPLATE}" "${wxs}" @ONLY)
execute_process(
  COMMAND "${CPACK_VELMORA_WIXL}" --arch x86 -o "${msi}" "${wxs}"
  WORKING_DIRECTORY "${staged}"
  RESULT_VARIABLE result
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "wixl could not build the installer:\n${errors}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${msi}")
