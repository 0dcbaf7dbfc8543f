# tillwick --headless --scene "Main Scene" --seconds 5 --log run.log exits 0 and writes its log.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${APP} --headless --scene "Main Scene" --seconds 5 --data-dir ${WORK}/data --log ${WORK}/run.log
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}")
endif()
file(READ ${WORK}/run.log log)
if(NOT log MATCHES "Started scene Main Scene")
  message(FATAL_ERROR "the log lacks the start line:\n${log}")
endif()
# A player would notice what the log warns of: a clean run has no warning or error line.
if(log MATCHES "(^|\n)(WARNING|ERROR) ")
  message(FATAL_ERROR "the run logged a warning or an error:\n${log}")
endif()
