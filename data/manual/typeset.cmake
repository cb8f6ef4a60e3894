# Typesets one manual: groff's ms macros, UTF-8 input, PDF output, written
# beside its place first so a failed run leaves no half file.
execute_process(COMMAND ${GROFF} -ms -k -Tpdf ${SOURCE} OUTPUT_FILE ${MANUAL}.part RESULT_VARIABLE result
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR errors)
  file(REMOVE ${MANUAL}.part)
  message(FATAL_ERROR "groff could not typeset ${SOURCE}: ${errors}")
endif()
file(RENAME ${MANUAL}.part ${MANUAL})
