# Runs one test binary with RECODIFICA_CARPETA pointing at a folder emptied for this run,
# through EMULADOR when one is given.
file(REMOVE_RECURSE "${CARPETA}")
file(MAKE_DIRECTORY "${CARPETA}")
set(ENV{RECODIFICA_CARPETA} "${CARPETA}")
set(ENV{TEMP} "${CARPETA}")
execute_process(COMMAND ${EMULADOR} "${PROGRAMA}" RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "${PROGRAMA} failed: ${resultado}")
endif()
