# One place that turns a test source into a registered test: offscreen windows and a
# fresh application folder for every run, so that no test sees another's files; a program built
# for another system runs through CMAKE_CROSSCOMPILING_EMULATOR (Wine for Windows). Every test
# may include the shared fixtures of tests/comun (the database ones need datos and demo_erp).
#
#   recodifica_prueba(prueba_nombre SOURCES a.cpp [b.cpp] LIBS lib... [LABELS l...])
#
# Tests are named prueba_ and the subject in lower case with underscores.
function(recodifica_prueba nombre)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(P_UNPARSED_ARGUMENTS OR P_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "recodifica_prueba(${nombre}): unknown or empty arguments: "
                        "${P_UNPARSED_ARGUMENTS} ${P_KEYWORDS_MISSING_VALUES}")
  endif()
  if(NOT nombre MATCHES "^prueba_[a-z0-9_]+$")
    message(FATAL_ERROR "recodifica_prueba(${nombre}): test names are prueba_ and lower case words")
  endif()
  add_executable(${nombre} ${P_SOURCES})
  target_link_libraries(${nombre} PRIVATE Qt6::Test pruebas_sistema ${P_LIBS})
  add_test(NAME ${nombre}
           COMMAND ${CMAKE_COMMAND} -DPROGRAMA=$<TARGET_FILE:${nombre}>
                   "-DEMULADOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                   -DCARPETA=${CMAKE_CURRENT_BINARY_DIR}/carpetas/${nombre}
                   -P ${PROJECT_SOURCE_DIR}/cmake/EjecutarPrueba.cmake)
  set_tests_properties(${nombre} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;RECODIFICA_DEMO_ESQUEMA=${PROJECT_SOURCE_DIR}/demo;RECODIFICA_CLAVE=0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0"
      LABELS "${P_LABELS}")
  if(RECODIFICA_ENTORNO_SANEADORES)
    set_property(TEST ${nombre} APPEND PROPERTY ENVIRONMENT ${RECODIFICA_ENTORNO_SANEADORES})
  endif()
endfunction()
