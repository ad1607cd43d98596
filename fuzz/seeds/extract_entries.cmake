cmake_minimum_required(VERSION 3.25)
# Writes every entry of ARCHIVE into the folder OUT with vemra-pac (PAC_TOOL):
#   cmake -DPAC_TOOL=... -DARCHIVE=... -DOUT=... -P extract_entries.cmake
execute_process(COMMAND ${PAC_TOOL} list ${ARCHIVE} OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "vemra-pac cannot list ${ARCHIVE}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
list(REMOVE_AT lines 0)  # the column titles
foreach(line IN LISTS lines)
  string(REGEX MATCH "^[^ ]+" name "${line}")
  if(name)
    execute_process(COMMAND ${PAC_TOOL} extract ${ARCHIVE} ${name} ${OUT}/${name} RESULT_VARIABLE extracted)
    if(NOT extracted EQUAL 0)
      message(FATAL_ERROR "vemra-pac cannot extract ${name} from ${ARCHIVE}")
    endif()
  endif()
endforeach()
