# Sanitizer builds, chosen at configure time so that there is one set of build files:
#   RECODIFICA_SANEADORES=ON  everything (programs and tests) with AddressSanitizer and
#                             UndefinedBehaviorSanitizer; any report ends the program.
#   RECODIFICA_FUZZ=ON        the same, with clang, plus the libFuzzer harnesses of fuzz/.
option(RECODIFICA_SANEADORES "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(RECODIFICA_FUZZ "Build the libFuzzer harnesses (clang, implies RECODIFICA_SANEADORES)" OFF)

if(RECODIFICA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "RECODIFICA_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage feedback for the fuzzers in every library; only the harnesses link libFuzzer.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(RECODIFICA_SANEADORES OR RECODIFICA_FUZZ)
  set(saneadores -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${saneadores} -fno-omit-frame-pointer)
  add_link_options(${saneadores})
  # The tests and harnesses read these (see tests/saneadores.supp for what is left out and why).
  set(RECODIFICA_ENTORNO_SANEADORES
      "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/saneadores.supp:print_suppressions=0")
  # The same for a shell that runs the programs by hand or the fuzzers (scripts/saneadores.sh).
  set(exportar "")
  foreach(variable IN LISTS RECODIFICA_ENTORNO_SANEADORES)
    string(APPEND exportar "export \"${variable}\"\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/saneadores.env "${exportar}")
endif()
