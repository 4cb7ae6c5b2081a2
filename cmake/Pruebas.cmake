# One place that turns a test source into a registered test: offscreen windows and a
# fresh application folder for every run, so that no test sees another's files. Every test
# may include the shared fixtures of tests/comun (the database ones need datos and demo_erp).
#
#   recodifica_prueba(NOMBRE SOURCES a.cpp [b.cpp] LIBS lib... [LABELS l...])
function(recodifica_prueba nombre)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${nombre} ${P_SOURCES})
  target_link_libraries(${nombre} PRIVATE Qt6::Test ${P_LIBS})
  target_include_directories(${nombre} PRIVATE ${PROJECT_SOURCE_DIR}/tests/comun)
  add_test(NAME ${nombre}
           COMMAND ${CMAKE_COMMAND} -DPROGRAMA=$<TARGET_FILE:${nombre}>
                   -DCARPETA=${CMAKE_CURRENT_BINARY_DIR}/carpetas/${nombre}
                   -P ${PROJECT_SOURCE_DIR}/cmake/EjecutarPrueba.cmake)
  set_tests_properties(${nombre} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;RECODIFICA_DEMO_ESQUEMA=${PROJECT_SOURCE_DIR}/demo;RECODIFICA_CLAVE=0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0"
      LABELS "${P_LABELS}")
  if(RECODIFICA_ENTORNO_SANEADORES)
    set_property(TEST ${nombre} APPEND PROPERTY ENVIRONMENT ${RECODIFICA_ENTORNO_SANEADORES})
  endif()
endfunction()
