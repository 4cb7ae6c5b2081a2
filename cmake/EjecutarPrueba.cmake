# Runs one test binary with RECODIFICA_CARPETA pointing at a folder emptied for this run,
# through EMULADOR when one is given.
file(REMOVE_RECURSE "${CARPETA}")
file(MAKE_DIRECTORY "${CARPETA}")
# A Windows program under Wine sees the host's folders on drive Z:, and a path without a drive
# as one on its current drive.
if(EMULADOR)
  set(ENV{RECODIFICA_CARPETA} "Z:${CARPETA}")
  set(ENV{TEMP} "Z:${CARPETA}")
else()
  set(ENV{RECODIFICA_CARPETA} "${CARPETA}")
  set(ENV{TEMP} "${CARPETA}")
endif()
execute_process(COMMAND ${EMULADOR} "${PROGRAMA}" RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "${PROGRAMA} failed: ${resultado}")
endif()
