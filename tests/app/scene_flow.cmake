# The splash moves on to the main menu by itself; the menu's button, clicked through the pointer
# path by an input script, opens the store.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/play.txt "4.0 click MainMenu/Play\n")
execute_process(COMMAND ${APP} --headless --seconds 5 --data-dir ${WORK}/data --input ${WORK}/play.txt
                        --log ${WORK}/run.log RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}")
endif()
file(READ ${WORK}/run.log log)
string(FIND "${log}" "Loaded scene Splash" a)
string(FIND "${log}" "Loaded scene Main Menu" b)
string(FIND "${log}" "Loaded scene Main Scene" c)
if(a LESS 0 OR b LESS a OR c LESS b)
  message(FATAL_ERROR "expected Splash, then Main Menu, then Main Scene:\n${log}")
endif()
# A player would notice what the log warns of: a clean run has no warning or error line.
if(log MATCHES "(^|\n)(WARNING|ERROR) ")
  message(FATAL_ERROR "the run logged a warning or an error:\n${log}")
endif()
