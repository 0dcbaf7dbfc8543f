# Runs the game with bad flags and with broken copies of the content. Each must stop at once
# (a time limit catches a hang) with its exit status and exactly one line on stderr.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/folder)

function(expect_refusal status fragment)
  execute_process(COMMAND ${APP} ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 60)
  string(REGEX REPLACE "\n$" "" line "${err}")
  if(NOT rc STREQUAL "${status}")
    message(SEND_ERROR "${ARGN}: exit status ${rc}, not ${status}: ${err}")
  elseif(line MATCHES "\n")
    message(SEND_ERROR "${ARGN}: more than one line:\n${err}")
  else()
    string(FIND "${line}" "${fragment}" at)
    if(at LESS 0)
      message(SEND_ERROR "${ARGN}: the line does not say \"${fragment}\": ${line}")
    endif()
  endif()
endfunction()

# Flags: exit status 2.
expect_refusal(2 "--seconds needs a number" --headless --seconds nan)
expect_refusal(2 "--seconds needs a number" --headless --seconds inf)
expect_refusal(2 "--fixed-dt needs seconds" --headless --seconds 1 --fixed-dt nan)
expect_refusal(2 "--fixed-dt needs seconds" --headless --seconds 1 --fixed-dt 1e-50)
expect_refusal(2 "--fixed-dt needs seconds" --headless --seconds 2 --fixed-dt 1e-9)
expect_refusal(2 "--size needs WIDTHxHEIGHT" --size 4294967936x720)
expect_refusal(2 "is a folder, not an input script" --headless --frames 1 --input ${WORK}/folder)
expect_refusal(2 "--content: there is no folder \"${WORK}/missing\"" --headless --frames 1 --content ${WORK}/missing)
expect_refusal(2 "unknown flag" --no-such-flag)

# Content: exit status 1, naming file, object and field. Each case breaks one field of a fresh copy.
function(expect_content_refusal file from to fragment)
  file(REMOVE_RECURSE ${WORK}/content)
  file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
  file(READ ${WORK}/content/${file} text)
  string(FIND "${text}" "${from}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${file} no longer holds ${from}: the test needs a new field to break")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE ${WORK}/content/${file} "${text}")
  expect_refusal(1 "${fragment}" --headless --frames 1 --data-dir ${WORK}/data --content ${WORK}/content)
endfunction()

expect_content_refusal(prefabs/core/GameManagers.json "\"m_MaxBackupCount\": 5" "\"m_MaxBackupCount\": 4294967297"
  "prefabs/core/GameManagers.json: object \"GameManagers\" component SaveManager: field \"m_MaxBackupCount\" must be a whole number")
expect_content_refusal(prefabs/player/Player.json "\"name\": \"Player\"" "\"name\": 3"
  "prefabs/player/Player.json: field \"name\" must be a text")
expect_content_refusal(ui/HintEntry.json "\"alignH\": \"left\"" "\"alignH\": 7"
  "field \"m_HintTemplate\" names a broken layout: ui/HintEntry.json: HintEntry/Text: field \"alignH\" must be one of")
expect_content_refusal(ui/PlayerHUD.json "\"kind\"" "\"kinds\""
  "component PlayerHUD: field \"m_Layout\" names a broken layout: ui/PlayerHUD.json")
expect_content_refusal(characters/pedestrian_animator.json "\"duration\": 3.0" "\"duraton\": 3.0"
  "pedestrian_animator.json: field \"states[0].duraton\" is not a field")
expect_content_refusal(catalogue/levels.json "\"LevelRequirements\"" "\"LevelRequirement\""
  "catalogue/levels.json: field \"LevelRequirements\" is missing")
expect_content_refusal("scenes/Main Scene.json" "\"name\": \"Layout\"" "\"name\": \"Layout\", \"active\": \"yes\""
  "scenes/Main Scene.json: object \"Layout\": field \"active\" must be true or false")
