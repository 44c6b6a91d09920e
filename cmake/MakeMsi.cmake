# CPack's External generator runs this script on the staged install tree of
# the i686 build: it writes the installer's WiX source from
# packaging/velmora.wxs.in, one component for each file beside the program,
# builds the .msi with wixl (msitools), and then, with msitools' msibuild,
# gives the database code page 932 and writes into it the Japanese texts and
# the rows wixl gets wrong (packaging/velmora-msi.sql.in).
#
# The installer's version is CPACK_PACKAGE_VERSION, so a package of another
# version is made from the same build with
#   cpack --config CPackConfig.cmake -G External -B DIR \
#         -D CPACK_PACKAGE_VERSION=1.0.0.2 -D CPACK_PACKAGE_FILE_NAME=Velmora-1.0.0.2-win32
# (the package tests do this to try upgrades and downgrades).
#
# Component GUIDs are derived from the file's name, so that the same file
# keeps its component from one build and one version to the next, as
# Windows Installer requires for clean upgrades and uninstalls.
set(staged "${CPACK_TEMPORARY_DIRECTORY}")
# wixl takes sources relative to its working directory only.
set(CPACK_VELMORA_STAGED .)
file(RELATIVE_PATH VELMORA_MSI_ICON "${staged}" "${CPACK_VELMORA_ICON}")

# Windows Installer's limits on a product version: 255.255.65535, and a
# fourth field it keeps but does not compare.
set(version_limits 255 255 65535 65535)
string(REPLACE "." ";" version_fields "${CPACK_PACKAGE_VERSION}")
list(LENGTH version_fields field_count)
if(field_count LESS 3 OR field_count GREATER 4)
  message(FATAL_ERROR "MakeMsi.cmake: the installer's version is three or four numbers, not ${CPACK_PACKAGE_VERSION}")
endif()
if(field_count EQUAL 3)
  list(APPEND version_fields 0)
endif()
# The full version in a form whose string order is the numeric order: each
# field padded to five digits (see the launch condition in the .wxs).
set(VELMORA_MSI_VERSION_KEY "")
foreach(field limit IN ZIP_LISTS version_fields version_limits)
  if(NOT field MATCHES "^[0-9]+$" OR field GREATER limit)
    message(FATAL_ERROR "MakeMsi.cmake: version ${CPACK_PACKAGE_VERSION} is beyond what Windows Installer takes (255.255.65535.65535)")
  endif()
  math(EXPR padded "${field}" OUTPUT_FORMAT DECIMAL)
  string(LENGTH "${padded}" digits)
  math(EXPR zeros "5 - ${digits}")
  string(REPEAT 0 ${zeros} padding)
  list(APPEND VELMORA_MSI_VERSION_KEY "${padding}${padded}")
endforeach()
list(JOIN VELMORA_MSI_VERSION_KEY . VELMORA_MSI_VERSION_KEY)

# The texts go into SQL string literals, one statement a line.
foreach(text IN ITEMS CPACK_VELMORA_PRODUCT_NAME CPACK_VELMORA_MANUFACTURER CPACK_VELMORA_DOWNGRADE_MESSAGE)
  if("${${text}}" MATCHES "['\n]")
    message(FATAL_ERROR "MakeMsi.cmake: ${text} holds a quote or a line break: ${${text}}")
  endif()
endforeach()

# Where the install leaves its version (HKLM in this per-machine install;
# under Wow6432Node on 64-bit Windows, the package being 32-bit).
set(VELMORA_MSI_REGISTRY_KEY "Software\\ORVANTEL\\Velmora")

# A name Windows Installer takes as it is when it is already a short (8.3)
# one; otherwise "SHORT|long", with a short name like the ones Windows makes,
# unique in the folder.
set(VELMORA_MSI_SHORT_NAMES "")
function(velmora_msi_file_name name out)
  if(name MATCHES "^([A-Za-z0-9_-]+)(\\.[A-Za-z0-9_-]+)?$")
    string(LENGTH "${CMAKE_MATCH_1}" base_length)
    string(LENGTH "${CMAKE_MATCH_2}" extension_length)
    # The extension's length counts its dot.
    if(base_length LESS_EQUAL 8 AND extension_length LESS_EQUAL 4)
      set(${out} "${name}" PARENT_SCOPE)
      return()
    endif()
  endif()
  string(TOUPPER "${name}" upper)
  string(REGEX MATCH "\\.[^.]*$" extension "${upper}")
  string(REGEX REPLACE "\\.[^.]*$" "" base "${upper}")
  string(REGEX REPLACE "[^A-Z0-9_-]" "" base "${base}")
  string(REGEX REPLACE "[^A-Z0-9_-]" "" extension "${extension}")
  string(SUBSTRING "${base}" 0 6 base)
  string(SUBSTRING "${extension}" 0 3 extension)
  if(extension)
    set(extension ".${extension}")
  endif()
  foreach(number RANGE 1 9)
    set(short "${base}~${number}${extension}")
    if(NOT short IN_LIST VELMORA_MSI_SHORT_NAMES)
      set(VELMORA_MSI_SHORT_NAMES ${VELMORA_MSI_SHORT_NAMES} "${short}" PARENT_SCOPE)
      set(${out} "${short}|${name}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "MakeMsi.cmake: no short name left for ${name}")
endfunction()

# The installed copy has its own read-me: Start menu, other decks, uninstalling.
file(COPY_FILE "${CPACK_VELMORA_INSTALLED_README}" "${staged}/readme.txt")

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
  velmora_msi_file_name("${name}" file_name)
  string(APPEND VELMORA_MSI_DECK_COMPONENTS
    "            <Component Id=\"Deck${index}\" Guid=\"${guid}\">\n"
    "              <File Id=\"Deck${index}\" Name=\"${file_name}\" Source=\"${name}\" KeyPath=\"yes\"/>\n"
    "            </Component>\n")
  string(APPEND VELMORA_MSI_DECK_REFS "      <ComponentRef Id=\"Deck${index}\"/>\n")
endforeach()
string(UUID CPACK_VELMORA_START_MENU_GUID NAMESPACE "${CPACK_VELMORA_UPGRADE_CODE}" NAME "start-menu"
       TYPE SHA1 UPPER)
# The shortcut's long name is Japanese; this one serves where only short names do.
set(VELMORA_MSI_SHORTCUT_SHORT_NAME ORVANTEL)

set(work "${CPACK_TOPLEVEL_DIRECTORY}")
set(wxs "${work}/velmora.wxs")
set(msi "${work}/${CPACK_PACKAGE_FILE_NAME}.msi")
configure_file("${CPACK_VELMORA_WXS_TEMPLATE}" "${wxs}" @ONLY)
execute_process(
  COMMAND "${CPACK_VELMORA_WIXL}" --arch x86 -o "${msi}" "${wxs}"
  WORKING_DIRECTORY "${staged}"
  RESULT_VARIABLE result
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "wixl could not build the installer:\n${errors}")
endif()

function(velmora_msibuild what)
  execute_process(
    COMMAND "${CPACK_VELMORA_MSIBUILD}" "${msi}" ${ARGN}
    WORKING_DIRECTORY "${work}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "msibuild could not ${what}:\n${output}")
  endif()
endfunction()

# Japanese (Shift_JIS) texts need the database's code page first: wixl
# ignores Product/@Codepage. An imported _ForceCodepage table sets it.
file(WRITE "${work}/_ForceCodepage.idt" "\r\n\r\n932\t_ForceCodepage\r\n")
velmora_msibuild("set the code page" -i _ForceCodepage.idt)

configure_file("${CPACK_VELMORA_SQL_TEMPLATE}" "${work}/velmora-msi.sql" @ONLY)
file(STRINGS "${work}/velmora-msi.sql" statements ENCODING UTF-8 REGEX "^[^-]")
set(queries "")
foreach(statement IN LISTS statements)
  list(APPEND queries -q "${statement}")
endforeach()
velmora_msibuild("write the Japanese texts and corrections" ${queries})

# The summary information's strings stay ASCII: msitools writes them as UTF-8
# under code page 1252, which Windows would show garbled. Its template names
# the package's language, which wixl leaves at 1033.
# (Called here directly: the template's semicolon would split a list.)
execute_process(
  COMMAND "${CPACK_VELMORA_MSIBUILD}" "${msi}" -s "${CPACK_VELMORA_SUMMARY_NAME}" "${CPACK_PACKAGE_VENDOR}"
          "Intel;1041"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "msibuild could not write the summary information:\n${output}")
endif()

set(CPACK_EXTERNAL_BUILT_PACKAGES "${msi}")
