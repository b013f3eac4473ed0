# cmake -DFORMC=<formc> -DREFERENCE=<docs/reference.md> -P CheckReference.cmake
# Fails when the checked-in reference differs from what the class tables say now.
execute_process(COMMAND ${FORMC} --reference OUTPUT_VARIABLE actual RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "formc --reference failed (${rc})")
endif()
file(READ ${REFERENCE} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "${REFERENCE} differs from what the class tables say. Write it again with "
                      "`cmake --build build/release --target reference` and commit it.")
endif()
message(STATUS "${REFERENCE} matches the class tables")
