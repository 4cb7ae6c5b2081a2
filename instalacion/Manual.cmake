# cmake -DSCDOC=... -DFUENTE=page.1.scd -DPAGINA=page.1 -P Manual.cmake
# Turns a manual page's source into the page man reads.
execute_process(COMMAND ${SCDOC} INPUT_FILE ${FUENTE} OUTPUT_FILE ${PAGINA} RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
  file(REMOVE ${PAGINA})
  message(FATAL_ERROR "scdoc could not read ${FUENTE}")
endif()
