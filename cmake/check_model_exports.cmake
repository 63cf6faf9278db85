# Fails unless the shared object LIBRARY defines exactly CreatedSimModel and
# DeletedSimModel as exported functions, and exports nothing else.
# Usage: cmake -DREADELF=<readelf> -DLIBRARY=<file.so> -P check_model_exports.cmake
execute_process(COMMAND ${READELF} --dyn-syms --wide ${LIBRARY}
                OUTPUT_VARIABLE table RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${LIBRARY}")
endif()

string(REPLACE "\n" ";" lines "${table}")
set(exported "")
foreach(line IN LISTS lines)
  # Num: Value Size Type Bind Vis Ndx Name
  if(line MATCHES "^ *[0-9]+: +[0-9a-fA-F]+ +[0-9a-fx]+ +([A-Z_]+) +([A-Z_]+) +([A-Z_]+) +([A-Z0-9_]+) +([^ @]+)")
    set(type ${CMAKE_MATCH_1})
    set(bind ${CMAKE_MATCH_2})
    set(section ${CMAKE_MATCH_4})
    set(name ${CMAKE_MATCH_5})
    if(NOT section STREQUAL "UND" AND NOT bind STREQUAL "LOCAL")
      list(APPEND exported "${name}:${type}:${bind}")
    endif()
  endif()
endforeach()

list(SORT exported)
set(expected "CreatedSimModel:FUNC:GLOBAL;DeletedSimModel:FUNC:GLOBAL")
if(NOT exported STREQUAL expected)
  message(FATAL_ERROR "${LIBRARY} exports [${exported}], expected [${expected}]")
endif()
