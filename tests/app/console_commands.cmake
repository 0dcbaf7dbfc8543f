# Console commands from the command line and from an input script answer on stdout ("> " and the
# command, then the answer); a failing one does not stop the run unless --strict-commands is given.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# The JSON that follows "> state" on stdout, checked for the open store.
function(check_state out where)
  string(FIND "${out}" "> state\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${where}: no state report on stdout:\n${out}")
  endif()
  math(EXPR at "${at} + 8")
  string(SUBSTRING "${out}" ${at} -1 json)
  string(JSON open ERROR_VARIABLE err GET "${json}" store_open)
  if(err OR NOT open STREQUAL "ON")
    message(FATAL_ERROR "${where}: the state does not hold an open store (${err}):\n${out}")
  endif()
  if(NOT out MATCHES "\"store_open\": true")
    message(FATAL_ERROR "${where}: no \"store_open\": true line:\n${out}")
  endif()
endfunction()

execute_process(COMMAND ${APP} --headless --scene "Main Scene" --seconds 3 --data-dir ${WORK}/a
                        --command "store.open" --command "state"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--command: exit status ${rc}\n${err}")
endif()
if(NOT out MATCHES "^> store.open\nthe store is open\n> state\n{")
  message(FATAL_ERROR "--command: stdout should start with the echoed commands and answers:\n${out}")
endif()
check_state("${out}" "--command")

file(WRITE ${WORK}/script.txt "1.0 command \"store.open\"\n1.0 command \"state\"\n")
execute_process(COMMAND ${APP} --headless --scene "Main Scene" --seconds 3 --data-dir ${WORK}/b --input ${WORK}/script.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script: exit status ${rc}\n${err}")
endif()
check_state("${out}" "script")

# A bad command: one line of answer, the run goes on; strict, the run stops with status 1.
execute_process(COMMAND ${APP} --headless --scene "Main Scene" --seconds 1 --data-dir ${WORK}/c --command "money.add abc"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "> money.add abc\nmoney.add: 'abc' is not a number\n")
  message(FATAL_ERROR "a failing command should answer and not stop the run (status ${rc}):\n${out}")
endif()
execute_process(COMMAND ${APP} --headless --scene "Main Scene" --seconds 1 --data-dir ${WORK}/c --strict-commands
                        --command "money.add abc" --command "store.open"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "tillwick: --strict-commands: money.add: 'abc' is not a number" OR out MATCHES "store.open")
  message(FATAL_ERROR "--strict-commands should stop at the first failing command with status 1 (got ${rc}):\n${out}\n${err}")
endif()
file(WRITE ${WORK}/bad.txt "0.5 command \"bogus\"\n")
execute_process(COMMAND ${APP} --headless --scene "Main Scene" --seconds 2 --data-dir ${WORK}/d --strict-commands --input ${WORK}/bad.txt
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "unknown command 'bogus'; try help")
  message(FATAL_ERROR "a failing script command with --strict-commands should exit 1 (got ${rc}):\n${err}")
endif()
