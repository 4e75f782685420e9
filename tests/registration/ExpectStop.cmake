# Runs PROGRAM and passes when it stops with a failure whose output holds EXPECTED.
execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "The program ran to its end:\n${out}${err}")
endif()
string(FIND "${out}${err}" "${EXPECTED}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "The program stopped (${result}) without \"${EXPECTED}\":\n${out}${err}")
endif()
