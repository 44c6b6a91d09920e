# Hardening of the builds, as Debian hardens its own packages and as far as
# Windows XP tolerates it.
#
# Linux (the program, the checker and everything else built here): Debian's
# usual flags, those `dpkg-buildflags` hands out with hardening=+all on amd64:
# fortified string and memory functions (which need optimisation, so never in
# an unoptimised build), a strong stack protector, stack clash protection,
# control-flow protection where the processor has it, format strings checked,
# position-independent executables, and the relocation tables read-only with
# every symbol bound at start-up. The sanitizer and fuzzing builds keep their
# own instrumentation instead.
#
# Windows: MinGW-w64's stack protector needs its libssp at run time, so the
# Windows executables take what the PE header offers instead: ASLR (a
# relocatable image) and DEP (no execution from data pages), and high-entropy
# ASLR on x86_64. Windows XP ignores these flags, so the product still starts
# there.
if(VELMORA_SANITIZE OR VELMORA_FUZZ)
  return()
endif()

if(WIN32)
  add_link_options(-Wl,--dynamicbase -Wl,--nxcompat)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    add_link_options(-Wl,--high-entropy-va)
  endif()
  return()
endif()

add_compile_options(
  -fstack-protector-strong
  -fstack-clash-protection
  -Wformat -Werror=format-security
  $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
  $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
  add_compile_options(-fcf-protection)
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
add_link_options(-Wl,-z,relro -Wl,-z,now)
