# cmake -DSCDOC=... -DGZIP=... -DFUENTE=page.1.scd -DPAGINA=page.1.gz -P Manual.cmake
# Turns a manual page's source into the compressed page man reads, without hyphenation:
# groff's patterns are English and split Spanish words wrongly, and the title macro turns
# hyphenation back on after scdoc's ".nh", so it is turned off around it.
string(REGEX REPLACE "\\.gz$" "" pagina ${PAGINA})
execute_process(COMMAND ${SCDOC} INPUT_FILE ${FUENTE} OUTPUT_VARIABLE texto RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "scdoc could not read ${FUENTE}")
endif()
string(REGEX REPLACE "\n(\\.TH [^\n]*)\n" "\n.nr HY 0\n\\1\n.nh\n" texto "${texto}")
file(WRITE ${pagina} "${texto}")
file(REMOVE ${PAGINA})
execute_process(COMMAND ${GZIP} -9n ${pagina} RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
  file(REMOVE ${pagina} ${PAGINA})
  message(FATAL_ERROR "gzip could not compress ${pagina}")
endif()
