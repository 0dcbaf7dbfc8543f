# --record writes the run's seed and frames; --input with that file replays the same frames (and
# stops after the last, whatever --seconds says) and reaches the same state.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/played ${WORK}/replayed)
execute_process(COMMAND ${APP} --headless --scene "Main Scene" --seconds 2 --data-dir ${WORK}/played
                        --command "store.open" --record ${WORK}/session.txt --state-out ${WORK}/played.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "recording: exit status ${rc}: ${err}")
endif()
file(STRINGS ${WORK}/session.txt seed REGEX "^0 seed ")
file(STRINGS ${WORK}/session.txt frames REGEX " frame ")
list(LENGTH frames count)
if(NOT seed OR NOT count EQUAL 120)
  message(FATAL_ERROR "the recording should hold a seed and 120 frames, not '${seed}' and ${count}")
endif()
execute_process(COMMAND ${APP} --headless --scene "Main Scene" --seconds 60 --data-dir ${WORK}/replayed
                        --command "store.open" --input ${WORK}/session.txt --state-out ${WORK}/replayed.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "replay: exit status ${rc}: ${err}")
endif()
if(NOT err MATCHES "Stopped after 120 frames")
  message(FATAL_ERROR "the replay did not stop with the recording's last frame: ${err}")
endif()
file(READ ${WORK}/played.json played)
file(READ ${WORK}/replayed.json replayed)
if(NOT played STREQUAL replayed)
  message(FATAL_ERROR "the replay's state differs from the recorded run's")
endif()
